#include <string>
#include <utility>

#include "engine/compose_name.h"
#include "engine/engine.h"
#include "engine/filtering.h"
#include "engine/metadata.h"
#include "platform/com/class_table.h"
#include "platform/com/dispatch_call.h"
#include "platform/mp3tag/mp3tag_ocx.h"
#include "platform/text/replace_all.h"
#include "settings/app_settings.h"

namespace engine {

namespace {

enum HelpText { kArtistText = 0, kAlbumText = 1, kTrackText = 2, kTitleText = 3 };

// The main window's control, created by programmatic identifier when the window holds none.
win::ComPtr<win::IDispatch> TagControl(Engine& e) {
  win::ComPtr<win::IDispatch>& held = e.ui.PanthersMp3TagOCX1;
  if (!held) {
    win::RegisterPanthersMp3TagOCX();
    (void)win::CoCreateInstanceByProgId(win::kMp3TagProgId, win::IID_IDispatch, held.PutVoid());
  }
  win::ComPtr<win::IDispatch> reference;
  if (held) (void)held->QueryInterface(win::IID_IDispatch, reference.PutVoid());
  return reference;
}

bool GetText(win::IDispatch* control, win::DISPID id, std::string& text) {
  win::VARIANT value;
  if (win::FAILED(win::DispatchGet(control, id, &value))) return false;
  const bool ok = win::VariantToText(value, text);
  win::VariantClear(&value);
  return ok;
}

// Each field passes through its hidden text box; what comes back ends at the first NUL.
std::string ThroughTextBox(Engine& e, HelpText index, const std::string& text) {
  const std::string* back = &text;
  if (vb::TextBox* box = e.ui.txtHelpMP3Text[index]) {
    box->SetText(text);
    back = &box->Text();
  }
  return back->substr(0, back->find('\0'));
}

// Only "m", "p" and "3" themselves lower to those letters, so the last three bytes are compared
// as they are.
bool EndsInMp3(const std::string& path) {
  if (path.size() < 3) return false;
  const char* end = path.data() + path.size() - 3;
  return (end[0] | 0x20) == 'm' && (end[1] | 0x20) == 'p' && end[2] == '3';
}

}  // namespace

void ComposeSongTagName(Engine& e, const std::string& fullPath) {
  AppSettings& options = e.settings;
  RenameState& st = e.state;
  if (options.MP3IDV1Tag != "Yes" || !EndsInMp3(fullPath)) return;
  // A failing call of the control abandons the song part where it fails; the reference is
  // released on every way out.
  const win::ComPtr<win::IDispatch> control = TagControl(e);
  if (!control) return;
  // The fallback is set for every file, so a change in the settings window counts at once; a
  // control without it reads ID3v1 only.
  win::VARIANT fallback = win::MakeVariantBool(options.MP3IDV2Fallback == "Yes");
  (void)win::DispatchPut(control.Get(), win::DISPID_MP3_ID3V2FALLBACK, fallback);
  win::VARIANT path = win::MakeVariantText(fullPath);
  const win::HRESULT put = win::DispatchPut(control.Get(), win::DISPID_MP3_FILEPATH, path);
  win::VariantClear(&path);
  if (win::FAILED(put)) return;
  win::VARIANT present;
  if (win::FAILED(win::DispatchGet(control.Get(), win::DISPID_MP3_HASTAG, &present)) ||
      win::FAILED(win::VariantChangeType(&present, &present, 0, win::VT_I2))) {
    win::VariantClear(&present);
    return;
  }
  if (present.iVal == 0) {
    st.SongNameOnly = false;
    return;
  }
  st.SongNameOnly = true;
  text::ReplaceAll(options.ID3V1SeparChar, settings::kBlankStandIn, " ");
  const std::string separator = NamePartOf(options.ID3V1SeparChar);

  std::string artist, album, track, title, text;
  if (options.MP3Artist == "Yes") {
    if (!GetText(control.Get(), win::DISPID_MP3_ARTIST, text)) return;
    artist = ThroughTextBox(e, kArtistText, text);
    if (artist.empty()) st.SongNameOnly = false;
  }
  if (options.MP3Album == "Yes") {
    if (!GetText(control.Get(), win::DISPID_MP3_ALBUM, text)) return;
    album = ThroughTextBox(e, kAlbumText, text);
  }
  if (options.MP3Track == "Yes") {
    if (!GetText(control.Get(), win::DISPID_MP3_TRACK, text)) return;
    track = ThroughTextBox(e, kTrackText, text);
    if (!track.empty() && LeadingNumber(track) < 10) track = "0" + track;
  }
  if (options.MP3Title == "Yes") {
    if (!GetText(control.Get(), win::DISPID_MP3_TITLE, text)) return;
    title = ThroughTextBox(e, kTitleText, text);
    if (title.empty()) st.SongNameOnly = false;
  }
  for (std::string* part : {&artist, &album, &track, &title}) *part = NamePartOf(*part);
  // Each part that is there is followed by the separator; the title ends the name.
  std::string name;
  name.reserve(artist.size() + album.size() + track.size() + title.size() + 3 * separator.size());
  for (const std::string* part : {&artist, &album, &track}) {
    if (part->empty()) continue;
    name += *part;
    name += separator;
  }
  name += title;
  st.WorkName = std::move(name);
}

}  // namespace engine
