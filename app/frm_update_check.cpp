#include "app/frm_update_check.h"

#include "app/artwork.h"
#include "app/look.h"
#include "app/title_texts.h"
#include "app/update_answer.h"
#include "app/update_server.h"
#include "platform/com/class_table.h"
#include "platform/com/dispatch_call.h"
#include "platform/com/variant.h"
#include "platform/inet/inet_control.h"

namespace app {

namespace {

constexpr int kWidthTwips = 6900;  // 460 x 196 pixels
constexpr int kHeightTwips = 2940;
constexpr int kTickMs = 1000;
constexpr int16_t kVerdictTick = 10;
constexpr int16_t kDoneTick = 11;

void Text(vb::Label& label, int left, int top, int width, int height, bool bold = false) {
  label.SetTransparent(true);
  label.SetWordWrap(true);
  label.SetForeColor(kLabelTextColor);
  label.SetFont(kUiFontName, kUiFontSize, bold);
  label.Move(left, top, width, height);
}

std::string InstalledVersionText() {
  return VersionTitle + " " + ReleaseText;
}

}  // namespace

frmUpdateCheck::frmUpdateCheck(std::string settingsFile)
    : vb::Form("frmUpdateCheck"), settingsFile_(std::move(settingsFile)) {
  Move(0, 0, kWidthTwips, kHeightTwips);
  SetBorderStyle(3);
  SetBackColor(0xFAF7F4);
  // The busy picture sits at the top right, so that the texts keep their place when it goes.
  Picture1.Move(6180, 240, 480, 480);
  Picture1.SetStretch(true);
  Picture1.SetPicture(ArtPicture("frmUpdateCheck_Picture1"));
  Picture1.SetAccessibleName("Checking for update");
  Text(lblCorvaneVerOutput, 240, 240, 5760, 660, true);
  Text(Label2, 240, 1140, 2760, 255);
  Text(lblCorvaneLatVer, 3060, 1140, 3600, 255);
  Text(Label3, 240, 1440, 2760, 255);
  Text(lblCorvaneInstVer, 3060, 1440, 3600, 255);
  cmdOK.SetCaption("OK");
  cmdOK.Move(5220, 2280, 1440, 420);
  cmdOK.SetFont(kUiFontName, kUiFontSize);
  Timer1.SetInterval(kTickMs);
  Timer1.SetTimerEnabled(true);
  win::RegisterInetControl();
  (void)win::CoCreateInstanceByProgId(win::kInetProgId, win::IID_IDispatch, Inet1.PutVoid());
  Load = [this] { frmUpdateCheck_Form_Load(); };
  Unload_ = [this] { frmUpdateCheck_Form_Unload(); };
  Timer1.Timer_ = [this] { frmUpdateCheck_Timer1_Timer(); };
  cmdOK.Click = [this] { frmUpdateCheck_cmdOK_Click(); };
}

void frmUpdateCheck::OpenCheck() {
  ++openings_;
  CancelRequest();
  Show();
  UpdateTick = 0;
  Picture1.SetVisible(true);
}

// Every opening starts from the window's first look: no texts yet, no OK while the check runs.
void frmUpdateCheck::frmUpdateCheck_Form_Load() {
  SetCaption("Corvane Update Check");
  for (vb::Label* label :
       {&lblCorvaneVerOutput, &Label2, &lblCorvaneLatVer, &Label3, &lblCorvaneInstVer}) {
    label->SetCaption("");
  }
  cmdOK.SetVisible(false);
  UpdateTick = 0;
  UpdateDue = false;
  ServerVersionText = ServerVersionField("");
}

void frmUpdateCheck::frmUpdateCheck_Form_Unload() {
  ++openings_;
  CancelRequest();
}

void frmUpdateCheck::frmUpdateCheck_Timer1_Timer() {
  // A tick that falls due while an earlier tick's request runs waits for it by doing nothing, so
  // that the count of ticks starts when the answer is in.
  if (requesting_) return;
  if (UpdateTick == 0) {
    const Request request = RequestVersionFile();
    if (request == Request::Dropped) return;
    if (request == Request::Failed) {
      ShowCannotBeAccessed();
      return;
    }
  }
  if (UpdateTick < kVerdictTick) ++UpdateTick;
  if (UpdateTick == kVerdictTick) {
    UpdateTick = kDoneTick;
    UpdateDue = true;
    Label2.SetCaption("Latest Software On Server:");
    Label3.SetCaption("Installed Software On Your PC:");
    cmdOK.SetVisible(true);
    Picture1.SetVisible(false);
  }
  if (!UpdateDue) return;
  JudgeAnswer();
}

void frmUpdateCheck::frmUpdateCheck_cmdOK_Click() {
  Unload();
}

frmUpdateCheck::Request frmUpdateCheck::RequestVersionFile() {
  SetOutput("Contacting server...", kUpdateBlue);
  Label2.SetCaption("");
  Label3.SetCaption("");
  cmdOK.SetVisible(false);
  const unsigned opening = openings_;
  std::string answer;
  requesting_ = true;
  const bool answered = OpenUrl(UpdateCheckUrl(settingsFile_), answer);
  requesting_ = false;
  if (opening != openings_ || !Loaded()) return Request::Dropped;
  if (!answered) return Request::Failed;
  ServerVersionText = ServerVersionField(answer);
  return Request::Answered;
}

// A request still running belongs to an earlier opening: it ends at once, and its answer is
// dropped when it returns.
void frmUpdateCheck::CancelRequest() {
  if (!requesting_ || !Inet1) return;
  (void)win::DispatchInvoke(Inet1.Get(), win::DISPID_INET_CANCEL, win::DISPATCH_METHOD, {},
                            nullptr);
}

bool frmUpdateCheck::OpenUrl(const std::string& url, std::string& answer) {
  // The window may drop its control while the request runs (it never does today); the call
  // holds its own reference.
  const win::ComPtr<win::IDispatch> inet = Inet1;
  if (!inet) return false;
  win::VARIANT argument = win::MakeVariantText(url);
  win::VARIANT result;
  win::EXCEPINFO error;
  const win::HRESULT hr = win::DispatchInvoke(inet.Get(), win::DISPID_INET_OPENURL,
                                              win::DISPATCH_METHOD, {argument}, &result, &error);
  win::VariantClear(&argument);
  win::ClearExcepInfo(&error);
  const bool answered = hr == win::S_OK && win::VariantToText(result, answer);
  win::VariantClear(&result);
  return answered;
}

void frmUpdateCheck::JudgeAnswer() {
  UpdateDue = false;
  lblCorvaneInstVer.SetCaption(InstalledVersionText());
  if (!ServerVersionText.starts_with("Corvane")) {
    ShowCannotBeAccessed();
    return;
  }
  const std::string server = ServerDisplayText(ServerVersionText);
  lblCorvaneLatVer.SetCaption(server);
  if (server != InstalledVersionText()) {
    SetOutput(
        std::string("Your Corvane is not up-to-date! You can download the latest version from ") +
            kWebSiteAddress,
        kUpdateRed);
    return;
  }
  SetOutput("Your Corvane is up-to-date!", kUpdateGreen);
}

void frmUpdateCheck::ShowCannotBeAccessed() {
  lblCorvaneLatVer.SetCaption("???");
  SetOutput("Corvane Server Cannot Be Accessed!", kUpdateBlue);
}

void frmUpdateCheck::SetOutput(const std::string& text, uint32_t color) {
  lblCorvaneVerOutput.SetCaption(text);
  lblCorvaneVerOutput.SetForeColor(color);
}

}  // namespace app
