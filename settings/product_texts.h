// The product-and-version text and the release text. The splash sets them as VersionTitle and
// ReleaseText; the About window and the command line's --version show them; the
// product-and-version text also names the section of settings.ini that keeps the last folder. They
// live here, below both faces, so that neither climbs into the other for them.
#pragma once

namespace settings {

inline constexpr const char* kVersionTitle = "Corvane v5.5";
inline constexpr const char* kReleaseText = "rel.Nov-22-06";

}  // namespace settings
