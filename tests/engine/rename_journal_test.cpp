#include "engine/rename_journal.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/engine/version1_journal.h"

namespace engine {
namespace {

Journal SampleJournal() {
  Journal journal;
  journal.kind = Journal::Kind::Rename;
  journal.folder = "c:\\photos\\trip\\";
  journal.renamedFolder = "c:\\photos\\Rome\\";
  journal.backup = true;
  journal.backupEntries = {{"a:b.jpg", false, 12, 133000000000000000},
                           {"sub", true, 0, 0},
                           {"sub\\z.txt", false, 1, -5}};
  journal.produced = {{"Rome1.jpg", false, -1, 0}};
  // Names hold what Linux allows: bytes that are not UTF-8, a colon, a line break, digits and
  // the item separator itself.
  journal.pairs = {{"\xff\xfe.jpg", "Rome1.jpg"},
                   {"a:b.jpg", "Rome2.jpg"},
                   {"line\nbreak", "12:3\n"},
                   {"", "x"},
                   {"swap", ".corvane-swap-1", true, {18446744073709551615ull, 42}},
                   {".corvane-swap-1", "Rome3.jpg"}};
  return journal;
}

void ExpectSame(const Journal& a, const Journal& b) {
  EXPECT_EQ(a.kind, b.kind);
  EXPECT_EQ(a.folder, b.folder);
  EXPECT_EQ(a.renamedFolder, b.renamedFolder);
  EXPECT_EQ(a.backup, b.backup);
  ASSERT_EQ(a.backupEntries.size(), b.backupEntries.size());
  for (std::size_t i = 0; i < a.backupEntries.size(); ++i) {
    EXPECT_EQ(a.backupEntries[i].relativePath, b.backupEntries[i].relativePath);
    EXPECT_EQ(a.backupEntries[i].folder, b.backupEntries[i].folder);
    EXPECT_EQ(a.backupEntries[i].size, b.backupEntries[i].size);
    EXPECT_EQ(a.backupEntries[i].lastWrite, b.backupEntries[i].lastWrite);
  }
  ASSERT_EQ(a.produced.size(), b.produced.size());
  for (std::size_t i = 0; i < a.produced.size(); ++i) {
    EXPECT_EQ(a.produced[i].relativePath, b.produced[i].relativePath);
    EXPECT_EQ(a.produced[i].size, b.produced[i].size);
  }
  ASSERT_EQ(a.pairs.size(), b.pairs.size());
  for (std::size_t i = 0; i < a.pairs.size(); ++i) {
    EXPECT_EQ(a.pairs[i].from, b.pairs[i].from);
    EXPECT_EQ(a.pairs[i].to, b.pairs[i].to);
    EXPECT_EQ(a.pairs[i].parked, b.pairs[i].parked);
    EXPECT_EQ(a.pairs[i].file, b.pairs[i].file);
  }
}

TEST(RenameJournal, KeepsEveryByteOfEveryName) {
  const Journal journal = SampleJournal();
  Journal read;
  ASSERT_TRUE(DecodeJournal(EncodeJournal(journal), read));
  ExpectSame(journal, read);

  Journal undo;
  undo.kind = Journal::Kind::Undo;
  undo.folder = "c:\\x\\";
  ASSERT_TRUE(DecodeJournal(EncodeJournal(undo), read));
  ExpectSame(undo, read);
}

// A journal cut at any length, or with any byte changed, is refused whole: recovery never acts
// on part of a plan.
TEST(RenameJournal, RefusesEveryTruncationAndEveryChangedByte) {
  const std::string bytes = EncodeJournal(SampleJournal());
  Journal read;
  for (std::size_t length = 0; length < bytes.size(); ++length)
    EXPECT_FALSE(DecodeJournal(std::string_view(bytes).substr(0, length), read)) << length;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    std::string changed = bytes;
    changed[i] = static_cast<char>(changed[i] ^ 0x21);
    EXPECT_FALSE(DecodeJournal(changed, read)) << i;
  }
  EXPECT_FALSE(DecodeJournal(bytes + "x", read));
}

TEST(RenameJournal, AJournalOfTheFirstFormatIsStillRead) {
  Journal read;
  ASSERT_TRUE(DecodeJournal(
      engine_test::Version1Journal("c:\\photos\\", {{"a:b.jpg", "x1.jpg"}, {"c.jpg", "x2.jpg"}}),
      read));
  EXPECT_EQ(read.folder, "c:\\photos\\");
  ASSERT_EQ(read.pairs.size(), 2u);
  EXPECT_EQ(read.pairs[0].from, "a:b.jpg");
  EXPECT_EQ(read.pairs[1].to, "x2.jpg");
  EXPECT_FALSE(read.pairs[1].parked);
}

TEST(RenameJournal, RefusesClaimsBeyondItsBytes) {
  const std::string header = "corvane journal 2\n";
  Journal read;
  for (const std::string body : {
           "6:rename\n3:c:\\\n0:\n1:0\n99999999:",        // an item longer than the rest
           "6:rename\n3:c:\\\n0:\n1:0\n10:4294967295\n",  // more entries than bytes
           "6:rename\n3:c:\\\n0:\n1:0\n1:0\n19:9999999999999999999\n",  // a count out of range
           "99999999999:x\n",                                           // a length of eleven digits
           "6:rename\n0:\n0:\n1:0\n1:0\n1:0\n",                         // no folder
           "4:move\n3:c:\\\n0:\n1:0\n1:0\n1:0\n",                       // an unknown kind
       }) {
    EXPECT_FALSE(DecodeJournal(header + body, read)) << body;
  }
  std::mt19937 random(14);
  for (int round = 0; round < 2000; ++round) {
    std::string noise(random() % 200, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    EXPECT_FALSE(DecodeJournal(header + noise, read));
  }
}

}  // namespace
}  // namespace engine
