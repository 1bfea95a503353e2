#include "engine/engine.h"
#include "engine/filtering.h"
#include "settings/app_settings.h"

namespace engine {
namespace {

constexpr std::string_view kStoredBlank = "\xC2\xA6";  // "¦", how the settings file keeps blanks

}  // namespace

void ApplyFilteringRules(Engine& e) {
  AppSettings& s = e.settings;
  std::string& name = e.state.WorkName;
  // Tested before decoding, so a stored "¦" alone still switches the replacement on.
  if (!s.StringReplacePart_old.empty()) {
    ReplaceInPlace(s.StringReplacePart_old, kStoredBlank, " ");
    ReplaceInPlace(s.StringReplacePart_new, kStoredBlank, " ");
    ReplaceInPlace(name, s.StringReplacePart_old, s.StringReplacePart_new);
  }
  if (s.FirstLetterUpperCase == "Yes") name = ProperCase(name);
}

}  // namespace engine
