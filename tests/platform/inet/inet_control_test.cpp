// The transfer control the way the update check reaches it: created by programmatic identifier,
// OpenURL called late-bound by dispatch identifier against a server on the loopback.
#include "platform/inet/inet_control.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "platform/com/class_table.h"
#include "platform/com/com_ptr.h"
#include "platform/com/dispatch_call.h"
#include "platform/com/live_objects.h"
#include "platform/controls/completion.h"
#include "platform/controls/ui_services.h"
#include "platform/inet/answer_text.h"
#include "platform/inet/http_get.h"
#include "tests/platform/inet/loopback_server.h"

namespace {

using namespace win;
using inet_test::HttpResponse;
using inet_test::LoopbackServer;

// What one OpenURL gave: the text, or the error's number and description.
struct Outcome {
  HRESULT hr = S_OK;
  std::string text;
  int code = 0;
  std::string description;
};

class InetControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A proxy of the machine must not stand between the control and the loopback.
    setenv("no_proxy", "127.0.0.1,localhost", 1);
    vb::InstallUiServices(&ui);
    RegisterInetControl();
    before_ = LiveObjectCount();
    ASSERT_EQ(CoCreateInstanceByProgId(kInetProgId, IID_IDispatch, control_.PutVoid()), S_OK);
  }
  void TearDown() override {
    control_.Reset();
    EXPECT_EQ(LiveObjectCount(), before_);
    vb::InstallUiServices(nullptr);
  }

  Outcome Open(const std::string& url) {
    Outcome outcome;
    VARIANT result;
    EXCEPINFO error;
    VARIANT argument = MakeVariantText(url);
    outcome.hr = DispatchInvoke(control_.Get(), DISPID_INET_OPENURL, DISPATCH_METHOD, {argument},
                                &result, &error);
    VariantClear(&argument);
    if (outcome.hr == S_OK) {
      EXPECT_EQ(result.vt, VT_BSTR);
      outcome.text = BstrToString(result.bstrVal);
    } else if (outcome.hr == DISP_E_EXCEPTION) {
      outcome.code = error.wCode;
      outcome.description = BstrToString(error.bstrDescription);
      EXPECT_EQ(BstrToString(error.bstrSource), "OpenURL");
    }
    VariantClear(&result);
    ClearExcepInfo(&error);
    return outcome;
  }
  void SetTimeout(int seconds) {
    VARIANT value = MakeVariantI4(seconds);
    ASSERT_EQ(DispatchPut(control_.Get(), DISPID_INET_REQUESTTIMEOUT, value), S_OK);
  }
  bool StillExecuting() {
    VARIANT v;
    EXPECT_EQ(DispatchGet(control_.Get(), DISPID_INET_STILLEXECUTING, &v), S_OK);
    return v.vt == VT_BOOL && v.boolVal != 0;
  }

  vb::RecordingUi ui;
  LoopbackServer server;
  ComPtr<IDispatch> control_;

 private:
  long before_ = 0;
};

TEST_F(InetControlTest, AnswersAreTheBodyOfASuccessfulAnswerAndNothingElse) {
  const std::string mebibyte(1 << 20, 'x');
  server.Answer("/ok", HttpResponse(200, "Corvane v5.5rel.Nov-22-06"));
  server.Answer("/error", HttpResponse(500, "Corvane had an internal error"));
  server.Answer("/empty", HttpResponse(200, ""));
  server.Answer("/big", HttpResponse(200, "Corvane" + mebibyte));
  server.Answer("/moved", HttpResponse(302, "", {"Location: /ok"}));
  server.Answer("/latin", HttpResponse(200, "Corvane v5.5rel.N\xF6v-22-06"));
  struct Case {
    const char* path;
    std::string text;
  } cases[] = {
      {"/ok", "Corvane v5.5rel.Nov-22-06"},
      {"/missing", ""},  // the server's 404 page
      {"/error", ""},
      {"/empty", ""},
      {"/big", ("Corvane" + mebibyte).substr(0, kMaxBodyBytes)},
      {"/moved", "Corvane v5.5rel.Nov-22-06"},
      {"/latin", "Corvane v5.5rel.N\xC3\xB6v-22-06"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const Outcome outcome = Open(server.Url(c.path));
    ASSERT_EQ(outcome.hr, S_OK) << outcome.description;
    EXPECT_EQ(outcome.text, c.text);
  }
  EXPECT_EQ(ui.waits, 7);
  EXPECT_FALSE(StillExecuting());
}

TEST_F(InetControlTest, FailedRequestsRaiseAnErrorThatSaysWhy) {
  server.Answer("/to-file", HttpResponse(301, "", {"Location: file:///etc/passwd"}));
  for (int i = 0; i < 7; ++i) {
    server.Answer("/loop" + std::to_string(i),
                  HttpResponse(302, "", {"Location: /loop" + std::to_string(i + 1)}));
  }
  const std::string closed = "http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort());
  const std::string secure = "https://127.0.0.1:" + std::to_string(server.Port()) + "/ok";
  struct Case {
    std::string url;
    int code;
    const char* description;
  } cases[] = {
      {server.Url("/to-file"), kInetRedirectRefused,
       "The server redirected the request to an address that is not http or https."},
      {server.Url("/loop0"), kInetTooManyRedirects,
       "The server redirected the request more than 5 times."},
      {closed + "/CorvaneVersion.log", kInetRefused, "The server refused the connection."},
      {secure, kInetSecureChannel, "The secure connection to the server could not be made."},
      {"file:///etc/passwd", kInetBadAddress, "The address is not an http or https URL."},
      {"ftp://127.0.0.1/CorvaneVersion.log", kInetBadAddress,
       "The address is not an http or https URL."},
      {"http://[not a url", kInetBadAddress, "The address is not an http or https URL."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    const Outcome outcome = Open(c.url);
    EXPECT_EQ(outcome.hr, DISP_E_EXCEPTION);
    EXPECT_EQ(outcome.code, c.code);
    EXPECT_EQ(outcome.description, c.description);
  }
}

TEST_F(InetControlTest, TheRequestNamesCorvaneAndItsVersion) {
  server.Answer("/ok", HttpResponse(200, "x"));
  ASSERT_EQ(Open(server.Url("/ok")).hr, S_OK);
  ASSERT_EQ(server.Requests().size(), 1u);
  const std::string head = server.Requests()[0];
  EXPECT_TRUE(head.starts_with("GET /ok HTTP/1.1\r\n")) << head;
  EXPECT_NE(head.find("\r\nUser-Agent: Corvane/5.5 (update check)"), std::string::npos) << head;
}

TEST_F(InetControlTest, AServerThatNeverAnswersTimesOutAtTheRequestTimeout) {
  server.Hang("/slow");
  SetTimeout(1);
  const auto start = std::chrono::steady_clock::now();
  const Outcome outcome = Open(server.Url("/slow"));
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(outcome.code, kInetTimedOut);
  EXPECT_EQ(outcome.description, "The server did not answer in time.");
  EXPECT_GE(took, std::chrono::milliseconds(900));
  EXPECT_LT(took, std::chrono::seconds(5));
}

TEST_F(InetControlTest, WhileTheRequestRunsTheControlIsBusyAndCancelEndsIt) {
  server.Hang("/slow");
  bool busy = false;
  Outcome second;
  ui.onWait = [&](vb::Completion& work) {
    busy = StillExecuting();
    second = Open(server.Url("/slow"));
    EXPECT_FALSE(work.Finished());
    ASSERT_EQ(DispatchInvoke(control_.Get(), DISPID_INET_CANCEL, DISPATCH_METHOD, {}, nullptr),
              S_OK);
  };
  const auto start = std::chrono::steady_clock::now();
  const Outcome outcome = Open(server.Url("/slow"));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_TRUE(busy);
  EXPECT_EQ(second.code, kInetStillExecuting);
  EXPECT_EQ(outcome.code, kInetCancelled);
  EXPECT_EQ(outcome.description, "The request was cancelled.");
  EXPECT_FALSE(StillExecuting());
}

TEST_F(InetControlTest, TheRequestTimeoutTakesWholeSecondsFromOneToSixHundred) {
  VARIANT v;
  ASSERT_EQ(DispatchGet(control_.Get(), DISPID_INET_REQUESTTIMEOUT, &v), S_OK);
  EXPECT_EQ(v.lVal, 10);
  for (int bad : {0, -1, 601}) {
    VARIANT value = MakeVariantI4(bad);
    EXPECT_EQ(DispatchPut(control_.Get(), DISPID_INET_REQUESTTIMEOUT, value), DISP_E_EXCEPTION);
  }
}

TEST(AnswerTextTest, UnicodeWhereValidWindows1252OtherwiseWithoutTheByteOrderMark) {
  struct Case {
    std::string bytes;
    bool cut;
    std::string text;
  } cases[] = {
      {"Corvane v5.5", false, "Corvane v5.5"},
      {"\xEF\xBB\xBF"
       "Corvane",
       false, "Corvane"},
      {"caf\xC3\xA9", false, "caf\xC3\xA9"},
      {"caf\xE9 \x80", false, "caf\xC3\xA9 \xE2\x82\xAC"},
      // Cut inside a character: the unfinished end is the limit's doing, not the server's.
      {"caf\xC3\xA9 \xE2\x82", true, "caf\xC3\xA9 "},
      {"caf\xC3\xA9 \xE2\x82", false, "caf\xC3\x83\xC2\xA9 \xC3\xA2\xE2\x80\x9A"},
      {"ok \xF0\x9F\x98", true, "ok "},
      {"ok \xF0\x9F\x98\x80", true, "ok \xF0\x9F\x98\x80"},
      {std::string("a\0b", 3), false, std::string("a\0b", 3)},
      {"", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(AnswerText(c.bytes, c.cut), c.text);
  }
}

}  // namespace
