#include "exif/display_text.h"

#include <algorithm>

#include "platform/text/replace_all.h"

std::string DisplayText(std::string text, const std::string& tagName,
                        const ExifOverrideLookup& overrides) {
  std::erase(text, '\0');
  if (!overrides) return text;
  const std::string translated = overrides(tagName, text);
  const std::string format = overrides(tagName, "Format");
  if (!translated.empty()) text = translated;
  if (format.empty()) return text;
  std::string shown = format;
  text::ReplaceAll(shown, "@X", text);
  return shown;
}
