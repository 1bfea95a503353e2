// Names as the command line prints them: the table shows every name so that a terminal can
// neither be steered by it nor show two names alike, and a shell reads the spelling back to the
// name's bytes; --json keeps the bytes of a name that is not UTF-8 beside its text.

#include <string>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcess>

#include "cli/json_text.h"
#include "cli/shown_name.h"
#include "tests/case_name.h"

namespace cli_test {
namespace {

struct ShownCase {
  const char* title;
  std::string file;
  std::string shown;
};

class ShownNameTest : public ::testing::TestWithParam<ShownCase> {};

// What bash makes of `shown` as one word: the bytes that printf %s writes.
std::string ReadByShell(const std::string& shown) {
  QProcess bash;
  bash.start("bash", {"-c", QString::fromStdString("printf %s " + shown)});
  if (!bash.waitForFinished(10000)) return "(no shell)";
  return bash.readAllStandardOutput().toStdString();
}

TEST_P(ShownNameTest, ShowsTheNameSafelyAndTheShellReadsItBack) {
  const ShownCase& c = GetParam();
  EXPECT_EQ(cli::ShownName(c.file), c.shown);
  EXPECT_EQ(ReadByShell(cli::ShellQuoted(c.file)), c.file);
  EXPECT_EQ(cli::NeedsQuoting(c.file), c.shown != c.file);
}

const ShownCase kShownCases[] = {
    {"plain ASCII", "holiday_01.jpg", "holiday_01.jpg"},
    {"blanks and punctuation", "my trip (1) & more!.jpg", "my trip (1) & more!.jpg"},
    {"a quote inside", "it's.jpg", "it's.jpg"},
    {"accents", "caf\xC3\xA9.jpg", "caf\xC3\xA9.jpg"},
    {"wide characters", "\xE6\x97\xA5\xE6\x9C\xAC.jpg", "\xE6\x97\xA5\xE6\x9C\xAC.jpg"},
    {"the replacement character itself", "bad\xEF\xBF\xBD.txt", "bad\xEF\xBF\xBD.txt"},
    {"bytes that are not UTF-8", "bad\xff\xfename.txt", "'bad'$'\\377\\376''name.txt'"},
    {"the same bytes the other way", "bad\xfe\xffname.txt", "'bad'$'\\376\\377''name.txt'"},
    {"Latin-1", "caf\xe9.jpg", "'caf'$'\\351''.jpg'"},
    {"a cut sequence at the end", "a.jpg\xE6\x97", "'a.jpg'$'\\346\\227'"},
    {"a newline that would fake a line", "a\nb.jpg     T_0.jpg", "'a'$'\\n''b.jpg     T_0.jpg'"},
    {"a tab", "a\tb.jpg", "'a'$'\\t''b.jpg'"},
    {"an escape that would clear the screen", "x\x1b[2J.jpg", "'x'$'\\033''[2J.jpg'"},
    {"a carriage return at the start", "\rfake.jpg", "$'\\r''fake.jpg'"},
    {"DEL", "a\x7f.jpg", "'a'$'\\177''.jpg'"},
    {"a C1 control",
     "a\xC2\x9B"
     "31m.jpg",
     "'a'$'\\302\\233''31m.jpg'"},
    {"a quote in a name that needs quoting", "it's\n.jpg", "'it'$'\\'''s'$'\\n''.jpg'"},
    {"a name that looks quoted", "'x'.jpg", "$'\\'''x'$'\\'''.jpg'"},
    {"a name that starts like $'", "$'\\n'", "'$'$'\\'''\\n'$'\\''"},
    {"a dollar elsewhere", "price$5.jpg", "price$5.jpg"},
};

INSTANTIATE_TEST_SUITE_P(Tables, ShownNameTest, ::testing::ValuesIn(kShownCases),
                         corvane_test::CaseName());

// A report keeps its own line breaks; only the names it is given that a terminal cannot show
// are quoted, a longer one whole even when a shorter one lies inside it.
TEST(WithNamesShown, QuotesOnlyTheNamesThatNeedItInsideAReport) {
  const std::string report =
      "No Files Renamed! 3 Files Kept Their Names.\nKept: \x1b, a\x1b, b.jpg";
  EXPECT_EQ(cli::WithNamesShown(report, {"\x1b", "b.jpg", "a\x1b"}),
            "No Files Renamed! 3 Files Kept Their Names.\nKept: $'\\033', 'a'$'\\033', b.jpg");
  EXPECT_EQ(cli::WithNamesShown(report, {}), report);
  EXPECT_EQ(cli::WithNamesShown("Kept: 'x", {"'x"}), "Kept: 'x");
}

struct JsonNameCase {
  const char* title;
  std::string file;
  bool withBytes;
};

class JsonNameTest : public ::testing::TestWithParam<JsonNameCase> {};

// A name that JSON text holds stays one member; one that it cannot hold gets its bytes too,
// and the bytes decode to the name whatever their number.
TEST_P(JsonNameTest, AddsTheBytesOnlyWhereTheTextLosesThem) {
  const JsonNameCase& c = GetParam();
  const std::string members = cli::JsonNameMembers("old", c.file);
  const std::string text = "\"old\": " + cli::JsonString(c.file);
  if (!c.withBytes) {
    EXPECT_EQ(members, text);
    return;
  }
  const std::string prefix = text + ", \"oldBytes\": \"";
  ASSERT_EQ(members.rfind(prefix, 0), 0u) << members;
  const std::string encoded = members.substr(prefix.size(), members.size() - prefix.size() - 1);
  EXPECT_EQ(members.back(), '"');
  EXPECT_EQ(QByteArray::fromBase64(QByteArray::fromStdString(encoded),
                                   QByteArray::AbortOnBase64DecodingErrors)
                .toStdString(),
            c.file);
  EXPECT_EQ(encoded.size() % 4, 0u);
}

const JsonNameCase kJsonNameCases[] = {
    {"plain", "a.jpg", false},
    {"accents", "caf\xC3\xA9.jpg", false},
    {"controls are JSON escapes", "a\n\x1b.jpg", false},
    {"one byte", "\xff", true},
    {"two bytes", "\xff\xfe", true},
    {"three bytes", "\xff\xfe\xfd", true},
    {"not UTF-8", "bad\xff\xfename.txt", true},
    {"Latin-1 with every bit", "\xe9\x80\x7f\x01.jpg", true},
};

INSTANTIATE_TEST_SUITE_P(Tables, JsonNameTest, ::testing::ValuesIn(kJsonNameCases),
                         corvane_test::CaseName());

}  // namespace
}  // namespace cli_test
