// The plan as the command line prints it: an aligned table, or one JSON object.
#include <algorithm>
#include <functional>
#include <string_view>

#include "cli/json_text.h"
#include "cli/name_plan.h"
#include "cli/shown_name.h"
#include "platform/text/utf8.h"

namespace cli {
namespace {

// Beyond this width the old names are not padded further: one long name should not push every
// row of the table off the screen.
constexpr std::size_t kWidestColumn = 48;

// The columns a terminal gives a character: two for the wide scripts of East Asia (and the
// full-width forms), none for a combining mark, one for the rest.
std::size_t ColumnsOf(char32_t c) {
  if ((c >= 0x0300 && c <= 0x036F) || (c >= 0x200B && c <= 0x200F)) return 0;
  const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
                    (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                    (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                    (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
                    (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD);
  return wide ? 2 : 1;
}

std::size_t Columns(std::string_view shown) {
  std::size_t columns = 0;
  for (std::size_t pos = 0; pos < shown.size();) {
    const text::DecodedChar c = text::DecodeAt(shown, pos);
    columns += ColumnsOf(c.codePoint);
    pos += c.length;
  }
  return columns;
}

// Printable ASCII that does not start as quoting does, as most names are: shown as it is, a
// column a byte, told with one comparison per byte.
bool PlainName(std::string_view name) {
  if (name.starts_with('\'') || name.starts_with("$'")) return false;
  // Without an early way out the compiler checks many bytes at once.
  bool outside = false;
  for (const char c : name) outside |= static_cast<unsigned char>(c - 0x20) >= 0x5F;
  return !outside;
}

// A name that needs no quoting is shown as it is, and one of printable ASCII a column a byte:
// only other names are decoded or copied.
std::size_t ShownColumns(std::string_view name) {
  if (PlainName(name)) return name.size();
  const bool ascii =
      std::all_of(name.begin(), name.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
  if (NeedsQuoting(name)) return Columns(ShownName(name));
  return ascii ? name.size() : Columns(name);
}

// Appends the name as shown; returns its columns.
std::size_t AppendShown(std::string& out, std::string_view name) {
  if (PlainName(name)) {
    out.append(name);
    return name.size();
  }
  if (NeedsQuoting(name)) {
    const std::string shown = ShownName(name);
    out.append(shown);
    return Columns(shown);
  }
  out.append(name);
  return ShownColumns(name);
}

// `width` holds the gap of two blanks that ends the column; a longer name keeps that gap too.
void AppendPadded(std::string& out, std::string_view name, std::size_t width) {
  const std::size_t columns = AppendShown(out, name);
  out.append(columns + 2 <= width ? width - columns : 2, ' ');
}

// The table is written in pieces of about this size: a plan of a million files is not made into
// one text first.
constexpr std::size_t kPiece = std::size_t(1) << 16;

// "Kept" is what the window's counts and its final report mean by it: kept against what the
// options asked for. Unchanged and excluded files are counted apart, so the counts add up.
std::string Summary(const NamePlan& plan) {
  const int64_t rename = plan.Count(PairStatus::Rename);
  const int64_t unchanged = plan.Count(PairStatus::Unchanged);
  const int64_t excluded = plan.Count(PairStatus::Excluded);
  const int64_t total = int64_t(plan.pairs.size());
  std::string text = std::to_string(total) + (total == 1 ? " file: " : " files: ");
  text += std::to_string(rename) + " to rename, " +
          std::to_string(total - rename - unchanged - excluded) + " kept";
  if (unchanged > 0) text += ", " + std::to_string(unchanged) + " unchanged";
  if (excluded > 0) text += ", " + std::to_string(excluded) + " excluded";
  if (plan.newFolderName && !plan.folderKept.empty())
    text += "; the folder keeps its name: " + ShownName(plan.folderKept);
  else if (plan.newFolderName)
    text += "; the folder becomes \"" + ShownName(*plan.newFolderName) + "\"";
  return text + ".\n";
}

}  // namespace

void WritePlanTable(const NamePlan& plan, const std::function<void(std::string_view)>& write) {
  std::size_t oldWidth = 8, newWidth = 8;
  for (const NamePair& pair : plan.pairs) {
    oldWidth = std::max(oldWidth, ShownColumns(pair.oldName));
    newWidth = std::max(newWidth, ShownColumns(pair.newName));
  }
  oldWidth = std::min(oldWidth, kWidestColumn);
  newWidth = std::min(newWidth, kWidestColumn);

  std::string out;
  AppendPadded(out, "OLD NAME", oldWidth + 2);
  out += "NEW NAME\n";
  for (const NamePair& pair : plan.pairs) {
    AppendPadded(out, pair.oldName, oldWidth + 2);
    if (pair.status == PairStatus::Rename) {
      AppendShown(out, pair.newName);
    } else if (pair.status == PairStatus::Unchanged || pair.status == PairStatus::Excluded) {
      AppendPadded(out, pair.newName, newWidth + 2);
      out += pair.reason;
    } else {
      AppendPadded(out, pair.newName, newWidth + 2);
      out.append("kept (").append(pair.reason).append(")");
    }
    out += '\n';
    if (out.size() < kPiece) continue;
    write(out);
    out.clear();
  }
  write(out + Summary(plan));
}

std::string PlanTable(const NamePlan& plan) {
  std::string table;
  WritePlanTable(plan, [&table](std::string_view piece) { table.append(piece); });
  return table;
}

std::string PlanJson(const NamePlan& plan, const std::vector<std::string>& extra) {
  std::string out = "{" + JsonNameMembers("folder", plan.folder) + ", ";
  out += plan.newFolderName ? JsonNameMembers("newFolderName", *plan.newFolderName)
                            : std::string("\"newFolderName\": null");
  if (plan.newFolderName) {
    out += std::string(", \"folderStatus\": \"") + (plan.folderKept.empty() ? "rename" : "kept") +
           "\"";
    if (!plan.folderKept.empty()) out += ", \"folderReason\": " + JsonString(plan.folderKept);
  }
  out += ", \"pairs\": [";
  bool first = true;
  for (const NamePair& pair : plan.pairs) {
    out += first ? "\n  " : ",\n  ";
    first = false;
    out += "{" + JsonNameMembers("old", pair.oldName) + ", " + JsonNameMembers("new", pair.newName);
    out += ", \"status\": \"" + std::string(StatusWord(pair.status)) + "\"";
    if (pair.status != PairStatus::Rename) out += ", \"reason\": " + JsonString(pair.reason);
    out += "}";
  }
  out += "],\n \"counts\": {";
  out += "\"files\": " + std::to_string(plan.pairs.size());
  const PairStatus kinds[] = {PairStatus::Rename,   PairStatus::Excluded, PairStatus::Unchanged,
                              PairStatus::Unusable, PairStatus::Taken,    PairStatus::Failed};
  const char* keys[] = {"rename", "excluded", "unchanged", "unusable", "taken", "failed"};
  for (std::size_t k = 0; k < std::size(kinds); ++k)
    out += ", \"" + std::string(keys[k]) + "\": " + std::to_string(plan.Count(kinds[k]));
  out += "}";
  for (const std::string& member : extra) out += ",\n " + member;
  return out + "}\n";
}

}  // namespace cli
