#include "kestrel/version_record.h"

#include <string>

#include "kestrel/kestrel_identity.h"

namespace kestrel {

const char* VersionRecord() {
  static const std::string record =
      std::string("FileVersion=") + kFileVersion + "\nFileDescription=" + kFileDescription +
      "\nProductName=" + kLibraryName + "\nOriginalFilename=" + kLibraryName + ".so" +
      "\nOLESelfRegister=\n";
  return record.c_str();
}

}  // namespace kestrel
