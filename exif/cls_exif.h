// clsEXIF: reads the EXIF metadata of a picture file and gives it back as text. It reads the
// file's first 4096 bytes, and more only when the walk needs it (see ExifPictureView). One object
// serves many files in turn; each assignment of ImageFile replaces the result.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exif/date_time_original.h"
#include "exif/exif_entry.h"
#include "exif/exif_error.h"
#include "exif/exif_parser.h"
#include "exif/picture_view.h"

// What MetaInfo returns: the entry's value, or the error the call raised instead.
struct MetaInfoResult {
  int32_t Value = 0;
  std::optional<ExifError> Error;
  bool ok() const { return !Error; }
};

class clsEXIF {
 public:
  // The display overrides are read from "exif.ini" in the program's folder.
  clsEXIF();
  // The same with another folder (a Windows path) in place of the program's.
  explicit clsEXIF(const std::string& programFolder);

  // The path last assigned, exactly as given.
  const std::string& ImageFile() const { return imageFile_; }
  // Stores the path and reads the file; never fails towards the caller (see ParseStatus).
  void SetImageFile(const std::string& vNewValue);
  // True when the last file that had an EXIF marker is little-endian ("II").
  bool IntelByteAlignment() const { return intel_; }
  // The first entry with tag `l_ID`: its text into StringData and its value rounded (halves to
  // even). "Tag <n> not found." and 0 when there is none. Errors 10 (no EXIF marker), 11 (file not
  // readable) and 6 (a value outside 32 bits), with source "MetaInfo"; StringData is then
  // untouched.
  MetaInfoResult MetaInfo(int32_t l_ID, std::string& StringData) const;
  std::string GetTagName(int32_t lID) const;
  // One line per entry: name, ": ", text, CR LF; or the status text; "" before any file.
  std::string ListInfo() const;

  // The rename engine's picture date: what the listing of `path` would give its first
  // DateTimeOriginal entry (status kExifUnreadable when the file cannot be read or is empty),
  // with exif.ini as the last ReadOverrides found it (the first call reads it). The result of
  // ImageFile is left as it was.
  ExifDate DateTimeOriginal(const std::string& path);
  // The same for the picture `name` in `folder` (a Windows path ending in its separator), the
  // path built in storage kept from one picture to the next.
  ExifDate DateTimeOriginal(std::string_view folder, std::string_view name);
  // Takes exif.ini as it is now for the DateTimeOriginal calls that follow: a pass over a folder
  // calls it once at its start, so an edited exif.ini counts from the next pass and no picture
  // pays a look at the file.
  void ReadOverrides();

  uint8_t ParseStatus() const { return status_; }
  const std::vector<ExifEntry>& Entries() const { return entries_; }
  const std::string& IniFilePath() const { return iniFilePath_; }

 private:
  std::string imageFile_;
  bool fileSet_ = false;
  bool intel_ = false;
  uint8_t status_ = kExifParsed;
  std::vector<ExifEntry> entries_;
  std::string iniFilePath_;
  ExifPictureView view_;  // the picture's bytes, their storage kept for the next picture
  bool overridesRead_ = false;
  bool iniPresent_ = false;
  std::string iniText_;  // exif.ini as ReadOverrides found it
  std::string path_;     // the last picture's path, for DateTimeOriginal of folder and name
  // The parse of the next picture goes here first; swapped with entries_, both keep their storage.
  ExifParseResult parsed_;
};
