// The handlers of the settings window's boxes. Each writes the record at once, so the rename
// engine sees a choice before the window is closed. The linked boxes rely on the toolkit running a
// box's Click only when its value changes: a partner's handler then confirms the same record
// values and the two never call each other in a loop.
#include "platform/text/utf8.h"
#include "settings/frm_settings.h"

void frmSettings::frmSettings_chkOption_Click(const settings::OptionRow& row) {
  const Box* box = BoxOf(row.field);
  const bool on = box->check->Value() == 1;
  const Box* partner = row.partner ? BoxOf(row.partner) : nullptr;
  // One box of a linked pair was clicked: a checked box unchecks its partner, an unchecked one
  // checks it, so that after a click exactly one of the two is checked.
  if (partner) partner->check->SetValue(on ? 0 : 1);
  if (partner) SetOption(*partner->row, on ? "No" : "Yes");
  SetOption(row, on ? "Yes" : "No");
  EnableDependents(row, on);
  // The engine's note of an ID3v1 tag means nothing once tags are not read.
  if (row.field == &AppSettings::MP3IDV1Tag && !on) settings_.MP3HasIDV1Tag = false;
}

void frmSettings::frmSettings_txtOption_Change(const settings::OptionRow& row) {
  vb::TextBox& box = *BoxOf(row.field)->text;
  if (row.form == settings::ValueForm::Character) {
    // Characters, not bytes: a separator such as "é" is kept whole.
    const std::string first(text::LeftChars(box.Text(), 1));
    if (first != box.Text()) box.SetText(first);
  }
  SetOption(row, box.Text());
}
