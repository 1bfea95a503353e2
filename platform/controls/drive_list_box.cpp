#include "platform/controls/controls.h"
#include "platform/controls/drive_paths.h"
#include "platform/files/files.h"

namespace vb {

namespace {

bool Known(const std::string& drive) {
  for (const std::string& d : win::DriveList()) {
    if (d == drive) return true;
  }
  return false;
}

}  // namespace

DriveListBox::DriveListBox(Form& form, std::string name, Control* container)
    : Control(form, std::move(name), container) {
  const std::vector<std::string> drives = win::DriveList();
  if (drives.empty()) return;
  const std::string current = detail::CurrentDrive();
  drive_ = detail::DriveListText(Known(current) ? current : drives.front());
}

// A drive that is not ready is still taken, as the classic list does: the directory list that
// follows it is the one that fails.
void DriveListBox::SetDrive(const std::string& drive) {
  const std::string letter = detail::DriveOfListText(drive);
  if (letter.empty() || !Known(letter)) return;
  const std::string text = detail::DriveListText(letter);
  if (text == drive_) return;
  drive_ = text;
  Fire(Change);
  Notify(Aspect::Value);
}

std::vector<std::string> DriveListBox::Entries() const {
  std::vector<std::string> entries;
  for (const std::string& d : win::DriveList()) entries.push_back(detail::DriveListText(d));
  return entries;
}

void DriveListBox::Rescan() {
  if (!drive_.empty()) {
    const std::string letter = detail::DriveOfListText(drive_);
    if (Known(letter)) drive_ = detail::DriveListText(letter);
  }
  Notify(Aspect::Items);
}

}  // namespace vb
