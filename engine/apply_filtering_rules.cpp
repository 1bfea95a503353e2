#include "engine/engine.h"
#include "engine/filtering.h"
#include "platform/text/replace_all.h"
#include "settings/app_settings.h"

namespace engine {

void ApplyFilteringRules(Engine& e) {
  AppSettings& s = e.settings;
  std::string& name = e.state.WorkName;
  // Tested before decoding, so a stored "¦" alone still switches the replacement on.
  if (!s.StringReplacePart_old.empty()) {
    text::ReplaceAll(s.StringReplacePart_old, settings::kBlankStandIn, " ");
    text::ReplaceAll(s.StringReplacePart_new, settings::kBlankStandIn, " ");
    text::ReplaceAll(name, s.StringReplacePart_old, s.StringReplacePart_new);
  }
  if (s.FirstLetterUpperCase == "Yes") name = ProperCase(name);
}

}  // namespace engine
