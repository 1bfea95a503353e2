// shell32's SHGetFileInfoA with the icon flags: the icon of a file's type from the desktop's icon
// theme. The file's MIME type names the icon; its generic icon stands in when the theme lacks
// that one, and a built-in picture (a page, a folder) when the theme lacks both.
#pragma once

#include <cstdint>
#include <string>

#include "platform/windows/icons.h"

namespace win {

constexpr uint32_t SHGFI_LARGEICON = 0x000;
constexpr uint32_t SHGFI_SMALLICON = 0x001;
constexpr uint32_t SHGFI_USEFILEATTRIBUTES = 0x010;
constexpr uint32_t SHGFI_ICON = 0x100;

// The shell's file-information record in its narrow form. Only the icon is filled here.
struct SHFILEINFOA {
  HICON hIcon = 0;
  int iIcon = 0;
  uint32_t dwAttributes = 0;
  char szDisplayName[260] = {};
  char szTypeName[80] = {};
};

// With SHGFI_ICON, info->hIcon receives a new icon (the caller destroys it): 16 x 16 pixels with
// SHGFI_SMALLICON, else 32 x 32. The Windows path must name an existing file or folder, unless
// SHGFI_USEFILEATTRIBUTES asks for the icon of its name alone. Returns 1 on success, 0 (and no
// icon) otherwise.
uintptr_t SHGetFileInfoA(const char* path, uint32_t fileAttributes, SHFILEINFOA* info,
                         uint32_t infoSize, uint32_t flags);

// The theme lookup on its own: the icon of that name at `size` pixels from the themes' folders
// (PNG pictures), or a null image when no theme has it.
QImage ThemeIcon(const std::string& name, int size);

}  // namespace win
