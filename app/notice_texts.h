// The notice, liability, warranty and licence texts of the splash and About windows. Plain text.
#pragma once

namespace app {

inline constexpr const char* kSplashNotice =
    "Corvane, a batch file renamer, made by the Corvane project.\n"
    "Check the preview before you confirm: renaming changes the names of your files on disk.";

inline constexpr const char* kAboutNotice =
    "Corvane is made by the Corvane project. It renames the files of one folder at a time, by "
    "the rules you choose, and shows every new name before anything changes.";
inline constexpr const char* kAboutAddress =
    "Help: press the Help button in the main window, or open CorvaneHelp/index.html beside the "
    "program.";
inline constexpr const char* kAboutCredit =
    "Program, help pages and artwork by the Corvane project. Fonts: Liberation Sans and DejaVu "
    "Sans.";
inline constexpr const char* kLiabilityHeading = "Limitation of Liability: ";
inline constexpr const char* kLiabilityText =
    "The Corvane project and its contributors are not liable for any loss or damage that comes "
    "from using this program, including files that were renamed, overwritten or lost. Turn on "
    "\"Backup files\" in the settings and check the list of new names before you press Yes.";
inline constexpr const char* kWarrantyText =
    "Corvane is provided \"as is\", without warranty of any kind, express or implied, including "
    "the implied warranties of merchantability and fitness for a particular purpose. You use it "
    "at your own risk.";
inline constexpr const char* kLicenceText =
    "Corvane is free software: you may share and change it under the terms of the GNU General "
    "Public License, version 3 or any later version (GPL-3.0-or-later).";

}  // namespace app
