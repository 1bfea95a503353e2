// The main window's look: sizes, colours and fonts shared by its design and its tests.
#pragma once

#include <cstdint>

namespace app {

// The window holds the 780 x 660 pixel skin whole at 15 twips per pixel.
inline constexpr int kMainWidthTwips = 11700;
inline constexpr int kMainHeightTwips = 9900;

// Windows colour numbers (0x00BBGGRR).
inline constexpr uint32_t kWhite = 0xFFFFFF;
inline constexpr uint32_t kButtonFace = 0x8000000F;
inline constexpr uint32_t kLabelTextColor = 0x3D2D1F;    // #1f2d3d
inline constexpr uint32_t kStatusTextColor = 0xB85F1C;   // #1c5fb8, blue
inline constexpr uint32_t kConfirmTextColor = 0x003A5A;  // #5a3a00

// Liberation Sans keeps the classic sans serif's widths, so every caption fits its twip box;
// Liberation Sans also stands in for Arial. Sizes in points: 8.25 pt is 11 px at 96 dpi.
inline constexpr const char* kUiFontName = "Liberation Sans";
inline constexpr float kUiFontSize = 8.25f;
inline constexpr float kSmallFontSize = 6.0f;
inline constexpr float kConfirmFontSize = 8.25f;
inline constexpr const char* kStatusFontName = "Liberation Sans";
// The three small headings are 135 twips high in the design; their 8 px text needs 10 px.
inline constexpr int kSmallHeadingHeight = 150;

}  // namespace app
