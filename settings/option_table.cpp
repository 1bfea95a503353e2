#include "settings/option_table.h"

#include "settings/app_settings.h"

namespace settings {

std::span<const OptionRow> OptionTable() {
  using enum ValueForm;
  using enum OptionGroup;
#define CORVANE_OPTION_ROW(name, value, ...) \
  OptionRow{.field = &AppSettings::name, .key = #name ":", .defaultValue = value, __VA_ARGS__},
  static const OptionRow rows[] = {CORVANE_OPTIONS(CORVANE_OPTION_ROW)};
#undef CORVANE_OPTION_ROW
  return rows;
}

const OptionRow* FindOption(std::span<const OptionRow> table, std::string AppSettings::*field) {
  for (const OptionRow& row : table) {
    if (row.field == field) return &row;
  }
  return nullptr;
}

}  // namespace settings
