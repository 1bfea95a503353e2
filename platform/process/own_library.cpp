#include "platform/process/own_library.h"

#include <dlfcn.h>

namespace win {

namespace {

// The folder of the shared object that holds this function, with its trailing slash.
std::string OwnFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&OwnFolder), &info) == 0 || info.dli_fname == nullptr) {
    return "";
  }
  const std::string path = info.dli_fname;
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

}  // namespace

void* OwnLibrarySymbol(const std::string& fileName, const char* symbol, std::string& error) {
  const std::string path = OwnFolder() + fileName;
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* why = dlerror();
    error = why != nullptr ? why : path + ": cannot be loaded";
    return nullptr;
  }
  void* address = dlsym(library, symbol);
  if (address == nullptr) {
    const char* why = dlerror();
    error = why != nullptr ? why : path + ": no " + symbol;
  }
  return address;
}

}  // namespace win
