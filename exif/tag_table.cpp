#include "exif/tag_table.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

constexpr ExifTagRow kRows[kExifTagRows] = {
    {270, "ImageDescription"},
    {271, "Make"},
    {272, "Model"},
    {274, "Orientation"},
    {282, "XResolution"},
    {283, "YResolution"},
    {296, "ResolutionUnit"},
    {305, "Software"},
    {306, "DateTime"},
    {318, "WhitePoint"},
    {319, "PrimaryChromaticities"},
    {529, "YCbCrCoefficients"},
    {531, "YCbCrPositioning"},
    {532, "ReferenceBlackWhite"},
    {33432, "Copyright"},
    {34665, "ExifOffset"},
    {33434, "ExposureTime"},
    {33437, "FNumber"},
    {34850, "ExposureProgram"},
    {34855, "ISOSpeedRatings"},
    {36864, "ExifVersion"},
    {36867, "DateTimeOriginal"},
    {36868, "DateTimeDigitized"},
    {37121, "ComponentsConfiguration"},
    {37122, "CompressedBitsPerPixel"},
    {37377, "ShutterSpeedValue"},
    {37378, "ApertureValue"},
    {37379, "BrightnessValue"},
    {37380, "ExposureBiasValue"},
    {37381, "MaxApertureValue"},
    {37382, "SubjectDistance"},
    {37383, "MeteringMode"},
    {37384, "LightSource"},
    {37385, "Flash"},
    {37386, "FocalLength"},
    {37500, "MakerNote"},
    {37510, "UserComment"},
    {37520, "SubsecTime"},
    {37521, "SubsecTimeOriginal"},
    {37522, "SubsecTimeDigitized"},
    {40960, "FlashPixVersion"},
    {40961, "ColorSpace"},
    {40962, "ExifImageWidth"},
    {40963, "ExifImageHeight"},
    {40964, "RelatedSoundFile"},
    {40965, "ExifInteroperabilityOffset"},
    {41486, "FocalPlaneXResolution"},
    {41487, "FocalPlaneYResolution"},
    {41488, "FocalPlaneResolutionUnit"},
    {41493, "ExposureIndex"},
    {41495, "SensingMethod"},
    {41728, "FileSource"},
    {41729, "SceneType"},
    {41730, "CFAPattern"},
};

}  // namespace

const ExifTagRow* ExifTagTable() {
  return kRows;
}

std::string LookUpTagName(int32_t tagNumber) {
  std::string name;
  AssignTagName(tagNumber, name);
  return name;
}

void AssignTagName(int32_t tagNumber, std::string& name) {
  // Every entry of every picture is named, so the rows are searched by number; the stable sort
  // keeps the first row of a number ahead of any later one.
  struct Named {
    int32_t number;
    std::string_view name;
  };
  static const std::array<Named, kExifTagRows> byNumber = [] {
    std::array<Named, kExifTagRows> rows{};
    for (int i = 0; i < kExifTagRows; ++i) rows[i] = {kRows[i].number, kRows[i].name};
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Named& a, const Named& b) { return a.number < b.number; });
    return rows;
  }();
  const auto found =
      std::lower_bound(byNumber.begin(), byNumber.end(), tagNumber,
                       [](const Named& row, int32_t number) { return row.number < number; });
  if (found != byNumber.end() && found->number == tagNumber) {
    name.assign(found->name);
    return;
  }
  name = "Tag #" + std::to_string(tagNumber);
}
