// The update check end to end inside the process: the window's tick handler on the manual clock,
// the real transfer control, and a server on the loopback with one answer per case.
#include "app/frm_update_check.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/frm_splash.h"
#include "app/program.h"
#include "app/title_texts.h"
#include "app/update_answer.h"
#include "app/update_server.h"
#include "platform/com/dispatch_call.h"
#include "platform/com/variant.h"
#include "platform/inet/inet_control.h"
#include "platform/text/utf8.h"
#include "tests/app/app_sandbox.h"
#include "tests/platform/inet/loopback_server.h"

namespace app_test {
namespace {

using inet_test::HttpResponse;
using inet_test::LoopbackServer;

constexpr const char* kIni = "c:\\corvane\\settings.ini";
constexpr const char* kExact = "Corvane v5.5rel.Nov-22-06";
constexpr const char* kInstalled = "Corvane v5.5 rel.Nov-22-06";
constexpr const char* kUpToDate = "Your Corvane is up-to-date!";
constexpr const char* kNotUpToDate =
    "Your Corvane is not up-to-date! You can download the latest version from "
    "https://corvane.example/";
constexpr const char* kCannot = "Corvane Server Cannot Be Accessed!";

class UpdateCheckTest : public ::testing::Test {
 protected:
  UpdateCheckTest() {
    sandbox.MakeFolder("c:\\corvane");
    setenv("no_proxy", "127.0.0.1,localhost", 1);
    // The splash sets the title texts, as at every start of the program.
    app::frmSplash splash({});
    splash.LoadForm();
    splash.Unload();
  }
  ~UpdateCheckTest() override { unsetenv("CORVANE_UPDATE_URL"); }

  void PointAt(const std::string& url) { setenv("CORVANE_UPDATE_URL", url.c_str(), 1); }
  void Tick(int count = 1) { sandbox.ui.Advance(1000 * count); }
  void SetRequestTimeout(int seconds) {
    win::VARIANT value = win::MakeVariantI4(seconds);
    ASSERT_EQ(win::DispatchPut(window->Inet1.Get(), win::DISPID_INET_REQUESTTIMEOUT, value),
              win::S_OK);
  }

  // The window while the check runs, between the first and the tenth tick.
  void ExpectRunning() const {
    EXPECT_EQ(window->lblCorvaneVerOutput.Caption(), "Contacting server...");
    EXPECT_EQ(window->lblCorvaneVerOutput.ForeColor(), app::kUpdateBlue);
    EXPECT_EQ(window->Label2.Caption(), "");
    EXPECT_EQ(window->Label3.Caption(), "");
    EXPECT_FALSE(window->cmdOK.Visible());
    EXPECT_TRUE(window->Picture1.Visible());
  }
  // A failed request: the cannot-be-accessed message at once, the check still running.
  void ExpectFailedAttempt() const {
    EXPECT_EQ(window->UpdateTick, 0);
    EXPECT_EQ(window->lblCorvaneLatVer.Caption(), "???");
    EXPECT_EQ(window->lblCorvaneVerOutput.Caption(), kCannot);
    EXPECT_EQ(window->lblCorvaneVerOutput.ForeColor(), app::kUpdateBlue);
    EXPECT_EQ(window->Label2.Caption(), "");
    EXPECT_FALSE(window->cmdOK.Visible());
    EXPECT_TRUE(window->Picture1.Visible());
  }

  void ExpectNoControlCharacterShown() const {
    for (const vb::Label* label :
         {&window->lblCorvaneVerOutput, &window->Label2, &window->lblCorvaneLatVer, &window->Label3,
          &window->lblCorvaneInstVer}) {
      const std::string& shown = label->Caption();
      EXPECT_TRUE(text::IsValidUtf8(shown)) << label->Name();
      for (std::size_t pos = 0; pos < shown.size();) {
        const text::DecodedChar c = text::DecodeAt(shown, pos);
        EXPECT_FALSE(c.codePoint < 0x20 || (c.codePoint >= 0x7F && c.codePoint <= 0x9F))
            << label->Name() << " shows U+" << std::hex << static_cast<uint32_t>(c.codePoint);
        pos += c.length;
      }
    }
  }

  Sandbox sandbox;
  LoopbackServer server;
  std::unique_ptr<app::frmUpdateCheck> window = std::make_unique<app::frmUpdateCheck>(kIni);
};

TEST_F(UpdateCheckTest, AnAnswerIsJudgedOnTheTenthTick) {
  const std::string mebibyte(1 << 20, 'x');
  struct Case {
    const char* name;
    std::string response;
    std::string latest;
    const char* verdict;
    uint32_t color;
  } cases[] = {
      {"the exact version file", HttpResponse(200, kExact), kInstalled, kUpToDate,
       app::kUpdateGreen},
      {"version 5.6", HttpResponse(200, "Corvane v5.6rel.Nov-22-06"), "Corvane v5.6 rel.Nov-22-06",
       kNotUpToDate, app::kUpdateRed},
      {"another release text", HttpResponse(200, "Corvane v5.5rel.Jan-09-07"),
       "Corvane v5.5 rel.Jan-09-07", kNotUpToDate, app::kUpdateRed},
      {"longer than 25 characters", HttpResponse(200, std::string(kExact) + "-beta\r\n"),
       kInstalled, kUpToDate, app::kUpdateGreen},
      {"shorter", HttpResponse(200, "Corvane v5.5rel.Nov"), "Corvane v5.5 rel.Nov      ",
       kNotUpToDate, app::kUpdateRed},
      {"a version file with a line break", HttpResponse(200, std::string(kExact) + "\n"),
       kInstalled, kUpToDate, app::kUpdateGreen},
      {"the product name in lower case", HttpResponse(200, "corvane v5.5rel.Nov-22-06"), "???",
       kCannot, app::kUpdateBlue},
      {"an error page", HttpResponse(404, std::string(kExact) + " was not found"), "???", kCannot,
       app::kUpdateBlue},
      {"an empty body", HttpResponse(200, ""), "???", kCannot, app::kUpdateBlue},
      {"a body of 1 MiB", HttpResponse(200, kExact + mebibyte), kInstalled, kUpToDate,
       app::kUpdateGreen},
      {"a redirect to a second path",
       HttpResponse(302, "", {"Location: /releases/CorvaneVersion.log"}), kInstalled, kUpToDate,
       app::kUpdateGreen},
      // Not valid UTF-8: every byte is its Windows-1252 character.
      {"a Windows-1252 answer", HttpResponse(200, "Corvane v5.5rel.N\xF6v-22-06"),
       "Corvane v5.5 rel.N\xC3\xB6v-22-06", kNotUpToDate, app::kUpdateRed},
      // Counted in characters, not bytes: the 26th character is cut, not the 25th byte.
      {"a UTF-8 answer", HttpResponse(200, "Corvane v5.5rel.N\xC3\xB6v-22-06!"),
       "Corvane v5.5 rel.N\xC3\xB6v-22-06", kNotUpToDate, app::kUpdateRed},
      // Byte 0x81 has no Windows-1252 character and would be a C1 control; ESC starts a terminal
      // sequence: both are shown as U+FFFD.
      {"an undefined Windows-1252 byte", HttpResponse(200, "Corvane v5.5rel.N\x80v-22-0\x81"),
       "Corvane v5.5 rel.N\xE2\x82\xACv-22-0\xEF\xBF\xBD", kNotUpToDate, app::kUpdateRed},
      {"an escape sequence", HttpResponse(200, "Corvane\x1B[31mv5.5rel.Nov"),
       "Corvane\xEF\xBF\xBD[31m v5.5rel.Nov  ", kNotUpToDate, app::kUpdateRed},
  };
  server.Answer("/releases/CorvaneVersion.log", HttpResponse(200, kExact));
  PointAt(server.Url("/CorvaneVersion.log"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.Answer("/CorvaneVersion.log", c.response);
    window->OpenCheck();
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(window->Caption(), "Corvane Update Check");
    EXPECT_EQ(window->UpdateTick, 0);
    EXPECT_FALSE(window->cmdOK.Visible());
    EXPECT_TRUE(window->Picture1.Visible());
    std::string shownDuringRequest;
    sandbox.ui.onWait = [&](vb::Completion&) {
      shownDuringRequest = window->lblCorvaneVerOutput.Caption();
    };
    const int waits = sandbox.ui.waits;
    Tick();
    EXPECT_EQ(shownDuringRequest, "Contacting server...");
    EXPECT_EQ(window->UpdateTick, 1);
    EXPECT_EQ(text::CharCount(window->ServerVersionText), 25u);
    ExpectRunning();
    Tick(8);
    EXPECT_EQ(window->UpdateTick, 9);
    ExpectRunning();
    EXPECT_EQ(window->lblCorvaneInstVer.Caption(), "");
    Tick();
    EXPECT_EQ(window->UpdateTick, 11);
    EXPECT_FALSE(window->UpdateDue);
    EXPECT_EQ(window->Label2.Caption(), "Latest Software On Server:");
    EXPECT_EQ(window->Label3.Caption(), "Installed Software On Your PC:");
    EXPECT_TRUE(window->cmdOK.Visible());
    EXPECT_FALSE(window->Picture1.Visible());
    EXPECT_EQ(window->lblCorvaneInstVer.Caption(), kInstalled);
    EXPECT_EQ(window->lblCorvaneLatVer.Caption(), c.latest);
    EXPECT_EQ(window->lblCorvaneVerOutput.Caption(), c.verdict);
    EXPECT_EQ(window->lblCorvaneVerOutput.ForeColor(), c.color);
    ExpectNoControlCharacterShown();
    // Later ticks do nothing: one request, one verdict.
    Tick(5);
    EXPECT_EQ(sandbox.ui.waits, waits + 1);
    EXPECT_EQ(window->lblCorvaneVerOutput.Caption(), c.verdict);
    window->cmdOK.UserClick();
    EXPECT_FALSE(window->Loaded());
  }
}

TEST_F(UpdateCheckTest, AFailedRequestIsRepeatedOnEveryTickUntilTheWindowCloses) {
  server.Answer("/to-file", HttpResponse(301, "", {"Location: file:///etc/passwd"}));
  const std::string closed =
      "http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()) + "/CorvaneVersion.log";
  for (const std::string& url : {server.Url("/to-file"), closed}) {
    SCOPED_TRACE(url);
    PointAt(url);
    window->OpenCheck();
    const int waits = sandbox.ui.waits;
    std::string shownDuringRequest;
    sandbox.ui.onWait = [&](vb::Completion&) {
      shownDuringRequest = window->lblCorvaneVerOutput.Caption();
    };
    for (int tick = 1; tick <= 12; ++tick) {
      shownDuringRequest.clear();
      Tick();
      EXPECT_EQ(shownDuringRequest, "Contacting server...");
      ExpectFailedAttempt();
      EXPECT_EQ(window->lblCorvaneInstVer.Caption(), "");
    }
    EXPECT_EQ(sandbox.ui.waits, waits + 12);
    window->UserClose();
    EXPECT_FALSE(window->Loaded());
    Tick(3);
    EXPECT_EQ(sandbox.ui.waits, waits + 12);
  }
}

TEST_F(UpdateCheckTest, AServerThatNeverAnswersTimesOutAndTheWindowClosesAtAnyMoment) {
  server.Hang("/CorvaneVersion.log");
  PointAt(server.Url("/CorvaneVersion.log"));
  window->OpenCheck();
  SetRequestTimeout(1);
  const auto start = std::chrono::steady_clock::now();
  Tick();
  // Given up at the control's limit, not before and not long after.
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_GE(took, std::chrono::milliseconds(900));
  EXPECT_LT(took, std::chrono::seconds(5));
  ExpectFailedAttempt();

  // Closed while the next request waits: the request ends at once and nothing more is shown.
  SetRequestTimeout(10);
  sandbox.ui.onWait = [&](vb::Completion&) {
    window->lblCorvaneLatVer.SetCaption("");
    window->UserClose();
  };
  const auto closing = std::chrono::steady_clock::now();
  Tick();
  EXPECT_LT(std::chrono::steady_clock::now() - closing, std::chrono::seconds(3));
  EXPECT_FALSE(window->Loaded());
  EXPECT_EQ(window->lblCorvaneLatVer.Caption(), "");
  EXPECT_EQ(window->lblCorvaneVerOutput.Caption(), "Contacting server...");

  // Opened again from the About window while a request waits: that request ends at once too.
  window->OpenCheck();
  sandbox.ui.onWait = [&](vb::Completion&) {
    sandbox.ui.onWait = {};
    window->OpenCheck();
  };
  const auto reopening = std::chrono::steady_clock::now();
  Tick();
  EXPECT_LT(std::chrono::steady_clock::now() - reopening, std::chrono::seconds(3));
  EXPECT_TRUE(window->Visible());
  EXPECT_EQ(window->UpdateTick, 0);
  EXPECT_EQ(window->lblCorvaneLatVer.Caption(), "");
}

TEST_F(UpdateCheckTest, TicksDueWhileTheRequestRunsWaitForItAndAReopeningDropsItsAnswer) {
  server.Answer("/CorvaneVersion.log", HttpResponse(200, "Corvane v5.6rel.Nov-22-06"));
  PointAt(server.Url("/CorvaneVersion.log"));
  window->OpenCheck();
  // The request takes three seconds of the clock: the ticks due meanwhile do nothing.
  sandbox.ui.onWait = [&](vb::Completion&) {
    sandbox.ui.onWait = {};
    sandbox.ui.Advance(3000);
  };
  Tick();
  EXPECT_EQ(window->UpdateTick, 1);
  EXPECT_EQ(sandbox.ui.waits, 1);
  Tick(8);
  EXPECT_EQ(window->UpdateTick, 9);
  Tick();
  EXPECT_EQ(window->lblCorvaneLatVer.Caption(), "Corvane v5.6 rel.Nov-22-06");

  // The window is closed and opened again while a request runs: that request's answer belongs to
  // the earlier opening and is dropped; the next tick asks again.
  server.Answer("/CorvaneVersion.log", HttpResponse(200, kExact));
  window->OpenCheck();
  sandbox.ui.onWait = [&](vb::Completion&) {
    sandbox.ui.onWait = {};
    window->Unload();
    window->OpenCheck();
  };
  Tick();
  EXPECT_EQ(window->UpdateTick, 0);
  Tick(10);
  EXPECT_EQ(window->UpdateTick, 11);
  EXPECT_EQ(window->lblCorvaneVerOutput.Caption(), kUpToDate);
}

TEST_F(UpdateCheckTest, TheAboutWindowOpensTheCheckAndTheMainWindowClosesIt) {
  server.Answer("/CorvaneVersion.log", HttpResponse(200, kExact));
  PointAt(server.Url("/CorvaneVersion.log"));
  AppSettings settings;
  app::Program program(settings, kIni);
  program.Start();
  sandbox.ui.Advance(2000);
  program.ShowAbout();
  app::frmAbt& about = *program.About();
  ASSERT_TRUE(about.cmdUpdateCheck.Enabled());
  about.cmdUpdateCheck.UserClick();
  EXPECT_FALSE(about.Loaded());
  app::frmUpdateCheck* check = program.UpdateCheck();
  ASSERT_NE(check, nullptr);
  EXPECT_TRUE(check->Visible());
  EXPECT_EQ(check->UpdateTick, 0);
  EXPECT_TRUE(check->Picture1.Visible());
  Tick(10);
  EXPECT_EQ(check->lblCorvaneVerOutput.Caption(), kUpToDate);
  program.Main()->UserClose();
  EXPECT_FALSE(check->Loaded());
}

TEST(UpdateServerTest, TheEnvironmentComesBeforeSettingsIniAndAServerIsAPlainHost) {
  Sandbox sandbox;
  sandbox.MakeFolder("c:\\corvane");
  unsetenv("CORVANE_UPDATE_URL");
  EXPECT_EQ(app::UpdateCheckUrl(kIni), "https://update.corvane.example/CorvaneVersion.log");
  struct Case {
    const char* server;
    const char* url;
  } cases[] = {
      {"127.0.0.1:8765", "https://127.0.0.1:8765/CorvaneVersion.log"},
      {"http://127.0.0.1:8765", "http://127.0.0.1:8765/CorvaneVersion.log"},
      {"https://updates.corvane.example", "https://updates.corvane.example/CorvaneVersion.log"},
      {"[::1]:8080", "https://[::1]:8080/CorvaneVersion.log"},
      {"evil.example/other?", ""},
      {"user@host.example", ""},
      {"ftp://host.example", ""},
      {"host.example#", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.server);
    sandbox.MakeFile(kIni, std::string("[Update]\nServer: =") + c.server + "\n");
    EXPECT_EQ(app::UpdateCheckUrl(kIni), c.url);
  }
  setenv("CORVANE_UPDATE_URL", "http://127.0.0.1:9/CorvaneVersion.log", 1);
  EXPECT_EQ(app::UpdateCheckUrl(kIni), "http://127.0.0.1:9/CorvaneVersion.log");
  unsetenv("CORVANE_UPDATE_URL");
}

TEST(UpdateAnswerTest, TheAnswerIsCutOrPaddedToTwentyFiveCharactersAndShownPlain) {
  struct Case {
    std::string answer;
    std::string field;
    std::string display;
  } cases[] = {
      {kExact, kExact, kInstalled},
      {"Corvane v5.5rel.Nov-22-06 and more", kExact, kInstalled},
      {"Corvane", "Corvane                  ",
       "Corvane      "
       "             "},
      {"", std::string(25, ' '), std::string(12, ' ') + " " + std::string(13, ' ')},
      // Counted in characters: "é" is one, however many bytes it takes.
      {"Corvane v5.5r\xC3\xA9l.Nov-22-06!", "Corvane v5.5r\xC3\xA9l.Nov-22-06",
       "Corvane v5.5 r\xC3\xA9l.Nov-22-06"},
      // Controls, direction overrides and stray bytes show as U+FFFD, one character each.
      {"Corvane\tv5.5rel.Nov-22-06", "Corvane\xEF\xBF\xBDv5.5rel.Nov-22-06",
       "Corvane\xEF\xBF\xBDv5.5 rel.Nov-22-06"},
      {"Corvane v5.5\xE2\x80\xAErel.Nov-22-0", "Corvane v5.5\xEF\xBF\xBDrel.Nov-22-0",
       "Corvane v5.5 \xEF\xBF\xBDrel.Nov-22-0"},
      {std::string("Corvane\0\xFF", 9), "Corvane\xEF\xBF\xBD\xEF\xBF\xBD" + std::string(16, ' '),
       "Corvane\xEF\xBF\xBD\xEF\xBF\xBD   " + std::string(" ") + std::string(13, ' ')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    const std::string field = app::ServerVersionField(c.answer);
    EXPECT_EQ(field, c.field);
    EXPECT_EQ(app::ServerDisplayText(field), c.display);
  }
}

TEST(VersionFileTest, TheRepositorysVersionFileIsThisRelease) {
  std::ifstream in(std::string(CORVANE_SOURCE_DIR) + "/docs/CorvaneVersion.log", std::ios::binary);
  ASSERT_TRUE(in) << "docs/CorvaneVersion.log is missing";
  std::stringstream bytes;
  bytes << in.rdbuf();
  app::frmSplash splash({});
  splash.LoadForm();
  splash.Unload();
  EXPECT_EQ(bytes.str(), app::VersionTitle + app::ReleaseText);
  EXPECT_EQ(bytes.str().size(), app::kServerVersionWidth);
}

}  // namespace
}  // namespace app_test
