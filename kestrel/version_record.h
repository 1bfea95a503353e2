// The library's version record, what a version resource holds on the classic platform: lines of
// "Key=Value" (FileVersion, FileDescription, ProductName, OLESelfRegister marking a library that
// registers itself), handed out by the export DllGetVersionRecord.
#pragma once

namespace kestrel {

const char* VersionRecord();

}  // namespace kestrel
