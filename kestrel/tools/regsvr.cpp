// regsvr LIBRARY registers an in-process server library (DllRegisterServer), regsvr /u LIBRARY
// unregisters it (DllUnregisterServer); /s prints nothing; /? prints the usage. It says what it
// did and exits non-zero with the failing result code in words.
#include <cctype>
#include <cstdio>
#include <string>

#include "platform/com/hresult_text.h"
#include "platform/com/inproc_server.h"

namespace {

constexpr const char* kUsage =
    "Usage: regsvr [/u] [/s] LIBRARY\n"
    "Registers the in-process server LIBRARY (a shared library such as KestrelOCX.so) in the\n"
    "class registry of this user, by calling its DllRegisterServer.\n"
    "  /u   unregister it instead (DllUnregisterServer)\n"
    "  /s   print nothing\n"
    "  /?   show this help and exit (also -h, --help)\n"
    "The switches take \"/\" or \"-\" and either case. Exit status: 0 done, 1 the call failed,\n"
    "2 bad usage.\n";

struct Options {
  bool help = false;
  bool unregister = false;
  bool silent = false;
  std::string library;
};

// "/u", "-u", "/U": the classic switches take either sign and either case.
bool IsFlag(const std::string& arg, char flag) {
  return arg.size() == 2 && (arg[0] == '/' || arg[0] == '-') &&
         std::tolower(static_cast<unsigned char>(arg[1])) == flag;
}

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (IsFlag(arg, '?') || IsFlag(arg, 'h') || arg == "--help") {
      options.help = true;
      return true;
    }
    if (IsFlag(argv[i], 'u')) {
      options.unregister = true;
    } else if (IsFlag(argv[i], 's')) {
      options.silent = true;
    } else if (options.library.empty() && argv[i][0] != '\0') {
      options.library = argv[i];
    } else {
      return false;
    }
  }
  return !options.library.empty();
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: regsvr [/u] [/s] LIBRARY (regsvr /? for more)\n");
    return 2;
  }
  if (options.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  const char* entry = options.unregister ? "DllUnregisterServer" : "DllRegisterServer";
  std::string loadError;
  const win::HRESULT hr = win::CallRegistrationExport(options.library, entry, &loadError);
  if (win::SUCCEEDED(hr)) {
    if (!options.silent) std::printf("%s in %s succeeded.\n", entry, options.library.c_str());
    return 0;
  }
  if (!options.silent) {
    std::fprintf(stderr, "%s in %s failed: %s (%s).\n", entry, options.library.c_str(),
                 win::DescribeHresult(hr).c_str(), win::HresultHex(hr).c_str());
    if (!loadError.empty()) std::fprintf(stderr, "%s\n", loadError.c_str());
  }
  return 1;
}
