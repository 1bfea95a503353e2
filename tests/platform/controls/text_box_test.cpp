#include "platform/controls/controls.h"
#include "tests/case_name.h"
#include "tests/platform/controls/controls_fixture.h"

namespace vb {
namespace {

struct BoxForm : Form {
  BoxForm() : Form("frmBox") {}
  TextBox txt{*this, "txtCustomExtension"};
};

class TextBoxTest : public testing::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    form.Show();
  }
  BoxForm form;
};

TEST_F(TextBoxTest, ChangeRunsOnlyWhenTheTextDiffers) {
  int changes = 0;
  form.txt.Change = [&] { ++changes; };
  form.txt.SetText("jpg");
  form.txt.SetText("jpg");
  EXPECT_EQ(changes, 1);
  form.txt.SetText("");
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(form.txt.Text(), "");
}

// A handler that sets the text again runs again, nested inside its own setter, one leading dot
// per level, until the text no longer starts with one.
TEST_F(TextBoxTest, ChangeNestsWhenTheHandlerSetsTheTextAgain) {
  std::vector<std::string> seen;
  int depth = 0, deepest = 0;
  form.txt.Change = [&] {
    ++depth;
    deepest = std::max(deepest, depth);
    const std::string text = form.txt.Text();
    seen.push_back(text);
    if (!text.empty() && text[0] == '.') form.txt.SetText(text.substr(1));
    if (form.txt.Text().size() > 4) form.txt.SetText(form.txt.Text().substr(0, 4));
    --depth;
  };
  form.txt.SetText("..abcde");
  EXPECT_EQ(form.txt.Text(), "abcd");
  EXPECT_EQ(seen, (std::vector<std::string>{"..abcde", ".abcde", "abcde", "abcd"}));
  EXPECT_EQ(deepest, 4);
}

TEST_F(TextBoxTest, ViewHearsTheTextAfterTheHandlerRan) {
  testing::CountingObserver view;
  form.Attach(&view);
  int seenByView = -1;
  form.txt.Change = [&] { seenByView = view.Count(Aspect::Text); };
  form.txt.SetText("x");
  EXPECT_EQ(seenByView, 0);
  EXPECT_EQ(view.Count(Aspect::Text), 1);
  form.Detach(&view);
}

struct TypingCase {
  const char* name;
  int maxLength;
  std::string typed;
  std::string expected;
  int changes;  // one per accepted character
};

class TextBoxTyping : public TextBoxTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(TextBoxTyping, MaxLengthCountsCharactersAndNeverSplitsOne) {
  const TypingCase& c = GetParam();
  form.txt.SetMaxLength(c.maxLength);
  int changes = 0;
  form.txt.Change = [&] { ++changes; };
  form.txt.UserType(c.typed);
  EXPECT_EQ(form.txt.Text(), c.expected);
  EXPECT_EQ(changes, c.changes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextBoxTyping,
    ::testing::Values(TypingCase{"cut_at_the_limit", 6, "1234567", "123456", 6},
                      TypingCase{"zero_is_no_limit", 0, "no limit", "no limit", 8},
                      TypingCase{"two_byte_letters", 3, "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F",
                                 "\xC3\xA4\xC3\xB6\xC3\xBC", 3},
                      TypingCase{"three_byte_letters", 2, "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC",
                                 "\xE2\x82\xAC\xE2\x82\xAC", 2},
                      TypingCase{"four_byte_letter", 1, "\xF0\x9F\x93\xB7x", "\xF0\x9F\x93\xB7",
                                 1}),
    corvane_test::CaseName());

TEST_F(TextBoxTest, KeyPressMayCancelOrReplaceTheKey) {
  form.txt.KeyPress = [](int& key) {
    if (key == '.') key = 0;
    if (key >= 'a' && key <= 'z') key -= 32;
  };
  form.txt.UserType("a.b");
  EXPECT_EQ(form.txt.Text(), "AB");
}

TEST_F(TextBoxTest, BackspaceRemovesOneWholeCharacter) {
  form.txt.SetText("a\xE2\x82\xAC");
  form.txt.UserKeyPress(8);
  EXPECT_EQ(form.txt.Text(), "a");
  form.txt.UserKeyPress(8);
  form.txt.UserKeyPress(8);
  EXPECT_EQ(form.txt.Text(), "");
}

TEST_F(TextBoxTest, LockedOrDisabledBoxesTakeNoTyping) {
  int keys = 0;
  form.txt.KeyPress = [&](int&) { ++keys; };
  form.txt.SetLocked(true);
  form.txt.UserType("ab");
  EXPECT_EQ(form.txt.Text(), "");
  EXPECT_EQ(keys, 2);
  form.txt.SetLocked(false);
  form.txt.SetEnabled(false);
  form.txt.UserType("ab");
  EXPECT_EQ(form.txt.Text(), "");
  EXPECT_EQ(keys, 2);
}

TEST_F(TextBoxTest, LineBreaksTypeIntoMultiLineBoxesOnly) {
  form.txt.UserType("a\r\nb\nc");
  EXPECT_EQ(form.txt.Text(), "abc");
  form.txt.SetText("");
  form.txt.SetMultiLine(true);
  form.txt.UserType("a\r\nb\nc");
  EXPECT_EQ(form.txt.Text(), "a\r\nb\r\nc");
}

TEST_F(TextBoxTest, CodeMaySetMoreThanMaxLength) {
  form.txt.SetMaxLength(1);
  form.txt.SetText("--");
  EXPECT_EQ(form.txt.Text(), "--");
}

}  // namespace
}  // namespace vb
