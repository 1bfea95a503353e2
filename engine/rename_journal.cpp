#include "engine/rename_journal.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/files/state_files.h"

namespace engine {
namespace {

// Every field is an item "<length>:<bytes>\n", so names keep every byte they hold; the last item
// is a check sum of all bytes before it, so that a torn or altered journal is never trusted.
constexpr std::string_view kHeader = "corvane journal 2\n";
constexpr std::string_view kHeaderVersion1 = "corvane journal 1\n";
// The longest length an item may claim: more than any journal of a million files needs.
constexpr std::size_t kMaxDigits = 10;

uint64_t CheckSum(std::string_view bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

// Counts the bytes that would be appended: the journal is measured first and then written into
// a text of its exact size, not one that doubled its way there.
struct Measure {
  std::size_t size = 0;
  Measure& append(std::string_view bytes) {
    size += bytes.size();
    return *this;
  }
  Measure& append(std::size_t count, char) {
    size += count;
    return *this;
  }
};

// A number's digits, written in place: a journal of many thousand items makes no string per
// length or number.
struct Decimal {
  char digits[24];
  std::size_t size;
  explicit Decimal(long long value)
      : size(std::size_t(std::to_chars(digits, digits + sizeof digits, value).ptr - digits)) {}
  explicit Decimal(uint64_t value)
      : size(std::size_t(std::to_chars(digits, digits + sizeof digits, value).ptr - digits)) {}
  std::string_view View() const { return {digits, size}; }
};

// Writes what Measure counted into the room it made.
struct Writer {
  char* at;
  Writer& append(std::string_view bytes) {
    if (!bytes.empty()) std::memcpy(at, bytes.data(), bytes.size());
    at += bytes.size();
    return *this;
  }
  Writer& append(std::size_t count, char c) {
    std::memset(at, c, count);
    at += count;
    return *this;
  }
};

template <typename Out>
void Put(Out& out, std::string_view item) {
  out.append(Decimal(uint64_t(item.size())).View()).append(1, ':').append(item).append(1, '\n');
}

template <typename Out>
void PutNumber(Out& out, uint64_t value) {
  Put(out, Decimal(value).View());
}

std::string HexOf(uint64_t value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(16, '0');
  for (int i = 15; i >= 0; --i, value >>= 4)
    text[static_cast<std::size_t>(i)] = kDigits[value & 15];
  return text;
}

// Reads items from the front of the journal; every read checks what remains first.
class Cursor {
 public:
  explicit Cursor(std::string_view bytes) : rest_(bytes) {}

  bool Item(std::string_view& item) {
    std::size_t digits = 0;
    while (digits < rest_.size() && digits <= kMaxDigits && rest_[digits] >= '0' &&
           rest_[digits] <= '9')
      ++digits;
    if (digits == 0 || digits > kMaxDigits || digits >= rest_.size() || rest_[digits] != ':')
      return false;
    uint64_t length = 0;
    std::from_chars(rest_.data(), rest_.data() + digits, length);
    rest_.remove_prefix(digits + 1);
    if (length >= rest_.size() || rest_[length] != '\n') return false;
    item = rest_.substr(0, length);
    rest_.remove_prefix(length + 1);
    return true;
  }

  bool Text(std::string& text) {
    std::string_view item;
    if (!Item(item)) return false;
    text.assign(item);
    return true;
  }

  bool Number(uint64_t& value) {
    std::string_view item;
    if (!Item(item) || item.empty() || item.size() > 20) return false;
    const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
    return error == std::errc() && end == item.data() + item.size();
  }

  bool Signed(long long& value) {
    std::string_view item;
    if (!Item(item) || item.empty() || item.size() > 20) return false;
    const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
    return error == std::errc() && end == item.data() + item.size();
  }

  // A count of records of `items` items each, never more than the bytes left can hold.
  bool Count(uint64_t& count, uint64_t items) {
    return Number(count) && count <= rest_.size() / (3 * items);
  }

  std::size_t Left() const { return rest_.size(); }

 private:
  std::string_view rest_;
};

template <typename Out>
void PutEntries(Out& out, const std::vector<BackupEntry>& entries) {
  PutNumber(out, entries.size());
  for (const BackupEntry& entry : entries) {
    Put(out, entry.relativePath);
    Put(out, entry.folder ? "d" : "f");
    Put(out, Decimal(entry.size).View());
    Put(out, Decimal(entry.lastWrite).View());
  }
}

bool Entries(Cursor& in, std::vector<BackupEntry>& entries) {
  uint64_t count = 0;
  if (!in.Count(count, 4)) return false;
  entries.assign(static_cast<std::size_t>(count), {});
  for (BackupEntry& entry : entries) {
    std::string kindOf;
    if (!in.Text(entry.relativePath) || !in.Text(kindOf) || !in.Signed(entry.size) ||
        !in.Signed(entry.lastWrite))
      return false;
    if (kindOf != "d" && kindOf != "f") return false;
    entry.folder = kindOf == "d";
  }
  return true;
}

// Format 2 gives each rename its kind ("m" a move, "p" a parked one) and, for a parked one, the
// file's volume and number; format 1 has the two names alone.
bool Pairs(Cursor& in, std::vector<RenamePair>& pairs, bool version1) {
  uint64_t count = 0;
  if (!in.Count(count, version1 ? 2 : 5)) return false;
  pairs.assign(static_cast<std::size_t>(count), {});
  for (RenamePair& pair : pairs) {
    if (!in.Text(pair.from) || !in.Text(pair.to)) return false;
    if (version1) continue;
    std::string kind;
    if (!in.Text(kind) || !in.Number(pair.file.volume) || !in.Number(pair.file.file)) return false;
    if (kind != "m" && kind != "p") return false;
    pair.parked = kind == "p";
  }
  return true;
}

bool DecodeBody(Cursor& in, Journal& journal, bool version1) {
  std::string kind;
  std::string backup;
  if (!in.Text(kind) || !in.Text(journal.folder) || !in.Text(journal.renamedFolder) ||
      !in.Text(backup))
    return false;
  if (kind != "rename" && kind != "undo") return false;
  if (backup != "0" && backup != "1") return false;
  journal.kind = kind == "rename" ? Journal::Kind::Rename : Journal::Kind::Undo;
  journal.backup = backup == "1";
  if (journal.folder.empty()) return false;

  if (!Entries(in, journal.backupEntries)) return false;
  if (!Pairs(in, journal.pairs, version1)) return false;
  return Entries(in, journal.produced);
}

template <typename Out>
void PutBody(Out& out, const Journal& journal, const JournalPairs& pairs) {
  out.append(kHeader);
  Put(out, journal.kind == Journal::Kind::Rename ? "rename" : "undo");
  Put(out, journal.folder);
  Put(out, journal.renamedFolder);
  Put(out, journal.backup ? "1" : "0");
  PutEntries(out, journal.backupEntries);
  PutNumber(out, pairs.count);
  for (std::size_t i = 0; i < pairs.count; ++i) {
    const RenamePairView pair = pairs.at(i);
    Put(out, pair.from);
    Put(out, pair.to);
    Put(out, pair.parked ? "p" : "m");
    PutNumber(out, pair.file.volume);
    PutNumber(out, pair.file.file);
  }
  PutEntries(out, journal.produced);
}

std::string Encode(const Journal& journal, const JournalPairs& pairs) {
  Measure measure;
  PutBody(measure, journal, pairs);
  std::string out(measure.size, '\0');
  Writer writer{out.data()};
  PutBody(writer, journal, pairs);
  out.reserve(measure.size + 20);  // the check sum's item: "16:" and 16 digits and "\n"
  Put(out, HexOf(CheckSum(out)));
  return out;
}

JournalPairs PairsOf(const Journal& journal) {
  return {journal.pairs.size(), [&journal](std::size_t i) {
            const RenamePair& pair = journal.pairs[i];
            return RenamePairView{pair.from, pair.to, pair.parked, pair.file};
          }};
}

}  // namespace

std::string EncodeJournal(const Journal& journal) {
  return Encode(journal, PairsOf(journal));
}

bool DecodeJournal(std::string_view bytes, Journal& journal) {
  const bool version1 = bytes.substr(0, kHeaderVersion1.size()) == kHeaderVersion1;
  if (!version1 && bytes.substr(0, kHeader.size()) != kHeader) return false;
  Cursor in(bytes.substr(kHeader.size()));
  journal = Journal{};
  if (!DecodeBody(in, journal, version1)) return false;
  const std::size_t body = bytes.size() - in.Left();
  std::string sum;
  return in.Text(sum) && in.Left() == 0 && sum == HexOf(CheckSum(bytes.substr(0, body)));
}

win::FileStatus WriteJournal(const Journal& journal) {
  return win::WriteStateFile(kJournalName, EncodeJournal(journal));
}

win::FileStatus WriteJournal(const Journal& journal, const JournalPairs& pairs) {
  return win::WriteStateFile(kJournalName, Encode(journal, pairs));
}

JournalFound ReadJournal(Journal& journal) {
  std::string bytes;
  if (!win::ReadStateFile(kJournalName, bytes))
    return win::StateFileExists(kJournalName) ? JournalFound::Damaged : JournalFound::None;
  return DecodeJournal(bytes, journal) ? JournalFound::Whole : JournalFound::Damaged;
}

void RemoveJournal() {
  (void)win::RemoveStateFile(kJournalName);
}

}  // namespace engine
