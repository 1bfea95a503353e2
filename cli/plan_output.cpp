// The plan as the command line prints it: an aligned table, or one JSON object.
#include <algorithm>

#include "cli/json_text.h"
#include "cli/name_plan.h"
#include "platform/text/utf8.h"

namespace cli {
namespace {

// Beyond this width the old names are not padded further: one long name should not push every
// row of the table off the screen.
constexpr std::size_t kWidestColumn = 48;

// A name as a terminal can show it: bytes that are not UTF-8 and control characters become
// U+FFFD, so that no name can move the cursor or switch the terminal's mode.
std::string Shown(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (std::size_t pos = 0; pos < name.size();) {
    const text::DecodedChar c = text::DecodeAt(name, pos);
    const bool control = c.codePoint < 0x20 || (c.codePoint >= 0x7F && c.codePoint < 0xA0);
    if (!c.valid || control) {
      out += "\xEF\xBF\xBD";
    } else {
      out.append(name.substr(pos, c.length));
    }
    pos += c.length;
  }
  return out;
}

void AppendPadded(std::string& out, const std::string& shown, std::size_t width) {
  out += shown;
  const std::size_t chars = text::CharCount(shown);
  if (chars < width) out.append(width - chars, ' ');
}

std::string Summary(const NamePlan& plan) {
  const int64_t rename = plan.Count(PairStatus::Rename);
  const int64_t total = int64_t(plan.pairs.size());
  std::string text = std::to_string(total) + (total == 1 ? " file: " : " files: ");
  text += std::to_string(rename) + " to rename, " + std::to_string(total - rename) + " kept";
  if (plan.newFolderName) text += "; the folder becomes \"" + Shown(*plan.newFolderName) + "\"";
  return text + ".\n";
}

}  // namespace

std::string PlanTable(const NamePlan& plan) {
  std::vector<std::string> oldShown, newShown;
  oldShown.reserve(plan.pairs.size());
  newShown.reserve(plan.pairs.size());
  std::size_t oldWidth = 8, newWidth = 8;
  for (const NamePair& pair : plan.pairs) {
    oldShown.push_back(Shown(pair.oldName));
    newShown.push_back(Shown(pair.newName));
    oldWidth = std::max(oldWidth, text::CharCount(oldShown.back()));
    newWidth = std::max(newWidth, text::CharCount(newShown.back()));
  }
  oldWidth = std::min(oldWidth, kWidestColumn);
  newWidth = std::min(newWidth, kWidestColumn);

  std::string out;
  AppendPadded(out, "OLD NAME", oldWidth + 2);
  out += "NEW NAME\n";
  for (std::size_t i = 0; i < plan.pairs.size(); ++i) {
    const PairStatus status = plan.pairs[i].status;
    AppendPadded(out, oldShown[i], oldWidth + 2);
    if (status == PairStatus::Rename) {
      out += newShown[i];
    } else {
      AppendPadded(out, newShown[i], newWidth + 2);
      out.append("kept (").append(ReasonText(status)).append(")");
    }
    out += '\n';
  }
  return out + Summary(plan);
}

std::string PlanJson(const NamePlan& plan, const std::vector<std::string>& extra) {
  std::string out = "{\"folder\": " + JsonString(plan.folder);
  out += ", \"newFolderName\": ";
  out += plan.newFolderName ? JsonString(*plan.newFolderName) : std::string("null");
  out += ", \"pairs\": [";
  bool first = true;
  for (const NamePair& pair : plan.pairs) {
    out += first ? "\n  " : ",\n  ";
    first = false;
    out += "{\"old\": " + JsonString(pair.oldName) + ", \"new\": " + JsonString(pair.newName);
    out += ", \"status\": \"" + std::string(StatusWord(pair.status)) + "\"";
    if (pair.status != PairStatus::Rename)
      out += ", \"reason\": \"" + std::string(ReasonText(pair.status)) + "\"";
    out += "}";
  }
  out += "],\n \"counts\": {";
  out += "\"files\": " + std::to_string(plan.pairs.size());
  const PairStatus kinds[] = {PairStatus::Rename, PairStatus::Excluded, PairStatus::Unchanged,
                              PairStatus::Unusable, PairStatus::Failed};
  const char* keys[] = {"rename", "excluded", "unchanged", "unusable", "failed"};
  for (std::size_t k = 0; k < std::size(kinds); ++k)
    out += ", \"" + std::string(keys[k]) + "\": " + std::to_string(plan.Count(kinds[k]));
  out += "}";
  for (const std::string& member : extra) out += ",\n " + member;
  return out + "}\n";
}

}  // namespace cli
