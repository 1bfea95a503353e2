// Files dropped on a form from another program (a file manager).
#include "platform/controls/control.h"

namespace vb {

void Form::SetOLEDropMode(int mode) {
  if (mode < 0 || mode > 1 || mode == oleDropMode_) return;
  oleDropMode_ = mode;
  NotifyForm(Aspect::Style);
}

bool Form::UserDragOver(const std::vector<std::string>& files) {
  if (oleDropMode_ != 1 || !enabled_ || !loaded_ || files.empty()) return false;
  int effect = vbDropEffectCopy;
  if (OLEDragOver) OLEDragOver(files, effect);
  return effect != vbDropEffectNone;
}

bool Form::UserDragDrop(const std::vector<std::string>& files) {
  if (!UserDragOver(files)) return false;
  if (OLEDragDrop) OLEDragDrop(files);
  return true;
}

}  // namespace vb
