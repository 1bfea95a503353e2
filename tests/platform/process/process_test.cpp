#include "platform/process/process.h"

#include <signal.h>
#include <unistd.h>

#include "tests/platform/files/sandbox.h"

namespace {

using namespace win;

TEST(CommandLineTest, ClassicSplittingRules) {
  const struct {
    const char* line;
    std::vector<std::string> args;
  } cases[] = {
      {"notepad.exe readme.txt", {"notepad.exe", "readme.txt"}},
      {"  a \t b  ", {"a", "b"}},
      {R"("c:\Program Files\viewer" "my photo.jpg")",
       {R"(c:\Program Files\viewer)", "my photo.jpg"}},
      {R"(a\\b c\d)", {R"(a\\b)", R"(c\d)"}},  // backslashes before no quote are literal
      {R"(a\"b)", {R"(a"b)"}},                 // 2n+1 backslashes: a literal quote
      {R"(a\\"b c")", {R"(a\b c)"}},           // 2n backslashes: n, and the quote groups
      {R"("say ""hi""")", {R"(say "hi")"}},    // "" inside quotes is a quote
      {R"(x"y z"w)", {"xy zw"}},
      {R"("")", {""}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.args) << c.line;
}

class ProcessTest : public Sandbox {};

TEST_F(ProcessTest, StartsWithoutAShellAndWaitsForTheEnd) {
  // The argument reaches the program as one argument, untouched by any shell.
  const std::string marker = root_ + "/done marker";
  DWORD pid = 0;
  ASSERT_TRUE(
      StartCommandLine("/bin/sh -c \"sleep 0.2; echo > \\\"$0\\\"\" \"" + marker + "\"", &pid));
  EXPECT_NE(pid, 0u);
  HANDLE process = OpenProcess(SYNCHRONIZE, false, pid);
  ASSERT_NE(process, nullptr);
  EXPECT_EQ(WaitForSingleObject(process, INFINITE), WAIT_OBJECT_0);
  EXPECT_EQ(access(marker.c_str(), F_OK), 0) << "the wait lasted until the program ended";
  EXPECT_TRUE(CloseHandle(process));
  EXPECT_FALSE(CloseHandle(process)) << "a closed handle is refused";
  EXPECT_EQ(WaitForSingleObject(process, 0), WAIT_FAILED);
}

TEST_F(ProcessTest, ProgramsByWindowsPathAndFailures) {
  MakeDir("tools");
  MakeFile("tools/run.sh", "#!/bin/sh\nexit 0\n");
  ASSERT_EQ(chmod(Host("tools/run.sh").c_str(), 0755), 0);
  DWORD pid = 0;
  EXPECT_TRUE(StartCommandLine("c:\\Tools\\run.sh", &pid));
  HANDLE process = OpenProcess(SYNCHRONIZE, false, pid);
  EXPECT_EQ(WaitForSingleObject(process, INFINITE), WAIT_OBJECT_0);
  CloseHandle(process);

  for (const char* bad :
       {"", "   ", "corvane-no-such-program", "c:\\tools\\missing.sh", "c:\\tools"}) {
    EXPECT_FALSE(StartCommandLine(bad, &pid)) << bad;
  }
  EXPECT_EQ(OpenProcess(0x1F0FFF, false, static_cast<DWORD>(getpid())), nullptr)
      << "only the synchronise right";
  HANDLE sleeper = nullptr;
  ASSERT_TRUE(StartCommandLine("sleep 5", &pid));
  sleeper = OpenProcess(SYNCHRONIZE, false, pid);
  EXPECT_EQ(WaitForSingleObject(sleeper, 10), WAIT_TIMEOUT);
  kill(static_cast<pid_t>(pid), SIGKILL);
  EXPECT_EQ(WaitForSingleObject(sleeper, INFINITE), WAIT_OBJECT_0);
  CloseHandle(sleeper);
}

}  // namespace
