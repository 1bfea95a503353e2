// The concrete controls of the classic toolkit.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls/control.h"
#include "platform/controls/picture.h"

namespace vb {

class UiServices;

// Label: plain text, never rich text. Alignment 0 left, 1 right, 2 centre.
class Label : public Control {
 public:
  using Control::Control;
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  int Alignment() const { return alignment_; }
  void SetAlignment(int alignment);
  bool Transparent() const { return transparent_; }  // BackStyle 0
  void SetTransparent(bool transparent);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wrap);

 private:
  std::string caption_;
  int alignment_ = 0;
  bool transparent_ = false;
  bool wordWrap_ = true;
};

// TextBox: setting a different text runs Change at once, nested inside the setter.
class TextBox : public Control {
 public:
  using Control::Control;
  const std::string& Text() const { return text_; }
  void SetText(const std::string& text);
  int MaxLength() const { return maxLength_; }  // 0 = no limit, counted in characters
  void SetMaxLength(int length) { maxLength_ = length; }
  bool Locked() const { return locked_; }
  void SetLocked(bool locked) { locked_ = locked; }
  bool MultiLine() const { return multiLine_; }
  void SetMultiLine(bool multi) { multiLine_ = multi; }

  Handler Change;

  // The user typed: KeyPress may cancel the key (keyAscii 0); MaxLength applies.
  void UserType(const std::string& text);
  void UserKeyPress(int keyAscii) override;

 private:
  std::string text_;
  int maxLength_ = 0;
  bool locked_ = false;
  bool multiLine_ = false;
};

// CheckBox: Value 0 unchecked, 1 checked, 2 grayed. A change of value, by code or by the user,
// runs Click.
class CheckBox : public Control {
 public:
  using Control::Control;
  int Value() const { return value_; }
  void SetValue(int value);
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  // The user's click: MouseDown, then the value toggles (which runs Click), then MouseUp, so
  // that a MouseUp handler that sets the value has the last word (a group of boxes that acts as
  // a radio group keeps the pressed box checked). A view may report the press and the release
  // separately (the release toggles) and then call UserClick, which adds nothing more; a
  // UserClick without them runs all three.
  void UserClick() override;
  void UserMouseDown(int button, int shift, float x, float y) override;
  void UserMouseUp(int button, int shift, float x, float y) override;

 private:
  int value_ = 0;
  std::string caption_;
  bool pressed_ = false;  // a left press on the box awaits its release
  bool toggled_ = false;  // the release toggled; the view's following UserClick adds nothing
};

// The order of a sorted list: texts compared without regard to case (Unicode simple case
// folding of UTF-8, then code point order; bytes that are not UTF-8 compare as themselves).
// Texts that differ only in case are equal here; the list keeps them in the order added.
bool ListOrderLess(const std::string& a, const std::string& b);

// ListBox. A sorted list keeps its entries in its own order, compared without regard to case
// (as the classic list does; equal texts keep the order of their addition). MultiSelect 0 none,
// 1 simple, 2 extended. Adding many entries costs n log n in all: the order is settled lazily,
// on the first read after the additions. The view hears Aspect::Items once per batch of
// changes (the first change after the list was last read), so it should read the list when it
// repaints, not inside the notification. Setting ListIndex to another entry runs Click, as the
// classic list does; SetSelected does not.
class ListBox : public Control {
 public:
  ListBox(Form& form, std::string name, Control* container = nullptr);
  ~ListBox() override;

  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted);
  int MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(int mode);

  void AddItem(std::string_view item);
  // An entry with a note takes no part in what the list is for (a file that keeps its name): it is
  // drawn as disabled text, and the note, which says why, is its tooltip and its accessible
  // description.
  void AddItem(std::string_view item, std::string_view note);
  const std::string& ItemNote(int index) const;  // empty for a plain entry
  void RemoveItem(int index);
  void Clear();
  int ListCount() const;
  // The entry's text, empty outside the range. A copy: the list keeps its texts side by side in
  // one buffer, not as strings of their own.
  std::string List(int index) const;
  bool Selected(int index) const;
  void SetSelected(int index, bool selected);
  int SelCount() const;
  int ListIndex() const;  // -1 = none
  void SetListIndex(int index);
  int TopIndex() const { return topIndex_; }
  void SetTopIndex(int index);

  // The user clicked entry `index` with the shift state: with extended selection a plain click
  // selects that entry alone, Ctrl+click toggles it, Shift+click selects the range from the
  // anchor. Click runs on every click.
  void UserSelect(int index, int shift);
  // The user moved the focus to entry `index` with Ctrl held: with extended selection the
  // selection stays as it is (Ctrl+Space then toggles the entry); otherwise as UserSelect.
  void UserMoveFocus(int index);

  // Runs whenever the first visible entry (TopIndex) changes.
  Handler Scroll;

 private:
  void Settle() const;
  struct Items;
  std::unique_ptr<Items> items_;
  bool sorted_ = false;
  int multiSelect_ = 0;
  int topIndex_ = 0;
};

// Image: shows a picture; Stretch scales it to the control, otherwise the control takes the
// picture's natural size.
class Image : public Control {
 public:
  using Control::Control;
  const Picture& GetPicture() const { return picture_; }
  void SetPicture(const Picture& picture);
  bool Stretch() const { return stretch_; }
  void SetStretch(bool stretch);

 protected:
  // Whether the control takes the picture's natural size (an image without stretch does; a
  // picture box keeps its own size).
  virtual bool FitsToPicture() const { return !stretch_; }

 private:
  void FitToPicture();
  Picture picture_;
  bool stretch_ = false;
};

// PictureBox: a picture with a border, able to hold other controls.
class PictureBox : public Image {
 public:
  using Image::Image;
  bool AutoRedraw() const { return autoRedraw_; }
  void SetAutoRedraw(bool on) { autoRedraw_ = on; }
  void Cls();

 protected:
  bool FitsToPicture() const override { return false; }

 private:
  bool autoRedraw_ = false;
};

// Frame: a container; its children are hidden while it is.
class Frame : public Control {
 public:
  using Control::Control;
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  bool BorderStyle() const { return border_; }
  void SetBorderStyle(bool border);

 private:
  std::string caption_;
  bool border_ = true;
};

class CommandButton : public Control {
 public:
  using Control::Control;
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  // The button that Escape clicks anywhere on its form.
  bool Cancel() const { return cancel_; }
  void SetCancel(bool cancel) { cancel_ = cancel; }

 private:
  std::string caption_;
  bool cancel_ = false;
};

// ProgressBar: Min 0, Max 100, a single-precision value. A value outside the range is refused
// (SetValue returns false) and the bar keeps its last value.
class ProgressBar : public Control {
 public:
  using Control::Control;
  float Value() const { return value_; }
  [[nodiscard]] bool SetValue(float value);
  float Min() const { return min_; }
  float Max() const { return max_; }

 private:
  float value_ = 0, min_ = 0, max_ = 100;
};

// DriveListBox: Drive is a drive in list form ("c:", or "d: [label]"). Setting it runs Change.
// Entries are the drives of the drive table; a new list shows the current folder's drive.
class DriveListBox : public Control {
 public:
  DriveListBox(Form& form, std::string name, Control* container = nullptr);
  const std::string& Drive() const { return drive_; }
  void SetDrive(const std::string& drive);
  std::vector<std::string> Entries() const;
  void Rescan();

  Handler Change;

 private:
  std::string drive_;
};

// DirListBox: Path is a full folder path. Setting a different path runs Change; setting a path
// that cannot be read (a drive that is not ready, a missing folder) fails and returns false,
// leaving Path as it was. A drive text ("d:" or "d: [label]") takes the drive's current folder.
// Entries are the folder's ancestors from the root down, then its subfolders sorted without
// regard to case (hidden folders left out, links to folders listed); ListIndex is the entry of Path
// itself. Each drive keeps the folder its list showed last (until then the program's current folder
// on its drive, the root on the others); a new list starts at the current drive's.
class DirListBox : public Control {
 public:
  struct Entry {
    std::string label;  // what the list shows
    std::string path;   // full path that opening the entry sets
    int depth = 0;      // indentation level
    bool open = false;  // an ancestor or the current folder
  };

  DirListBox(Form& form, std::string name, Control* container = nullptr);
  const std::string& Path() const { return Listed().path_; }
  [[nodiscard]] bool SetPath(const std::string& path);
  const std::vector<Entry>& Entries() const { return Listed().entries_; }
  int ListIndex() const { return Listed().listIndex_; }
  void Refresh();

  Handler Change;

  // The user clicked entry `index` (Click runs); opening it (double-click or Enter) sets Path.
  void UserSelect(int index);
  void UserOpen(int index);

 private:
  void Reread();
  bool WasListed(const std::string& path) const;
  // A form that is never shown (the command line's) never reads its list: the starting folder is
  // listed on the first question asked of the list, from the folders known when it was made.
  const DirListBox& Listed() const;
  mutable std::vector<std::string> starts_;
  mutable std::string path_;
  mutable std::vector<Entry> entries_;
  mutable int listIndex_ = -1;
};

// Timer: while Enabled with a positive Interval (ms) and its form loaded, Timer runs every
// Interval on the clock installed in the UI services (a real clock in the program, a manual one
// in tests). Setting Interval or Enabled restarts the count.
class Timer : public Control {
 public:
  Timer(Form& form, std::string name);
  ~Timer() override;
  int Interval() const { return interval_; }
  void SetInterval(int ms);
  bool TimerEnabled() const { return timerEnabled_; }
  void SetTimerEnabled(bool enabled);

  Handler Timer_;

 protected:
  void FormLoadChanged() override { Reschedule(); }

 private:
  void Reschedule();
  int interval_ = 0;
  bool timerEnabled_ = true;
  int ticket_ = 0;
  UiServices* clock_ = nullptr;  // the services that hold ticket_
  // Ticks reach the timer through this, so that a clock that outlives the timer calls nothing.
  std::shared_ptr<Timer*> self_;
};

}  // namespace vb
