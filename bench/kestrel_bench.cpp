// KestrelOCX as a host uses it: a late-bound call of FExists by name through the control that the
// class registry created, on 10,000 existing and 10,000 missing files, beside stat() of the same
// host paths in the same run; and the creation of the control by its programmatic identifier, the
// first time (the library is loaded) and later; and ShortFile of one file in that folder, whose
// 10,000 names share their first six characters, beside a listing of the folder (the short name
// is numbered among the whole folder). Each figure is the best of a few rounds.
#include <dirent.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_timing.h"
#include "platform/com/class_table.h"
#include "platform/com/com_ptr.h"
#include "platform/com/dispatch_call.h"
#include "platform/com/inproc_server.h"
#include "platform/files/files.h"

namespace {

using bench::Clock;
using bench::TimeMs;
constexpr int kFiles = 10000;
constexpr int kRounds = 3;

double Best(const std::function<void()>& work) {
  double best = 1e300;
  for (int r = 0; r < kRounds; ++r) best = std::min(best, TimeMs(work));
  return best;
}

std::string Name(int i) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "photo_%05d.jpg", i);
  return buf;
}

// FExists(path) by name: the name looked up and the call made each time, as a late-bound caller
// without the control's declarations does.
bool FExists(win::IDispatch* control, const std::string& path) {
  win::DISPID id = 0;
  if (win::FAILED(win::DispatchGetIdOfName(control, "FExists", &id))) std::abort();
  win::VARIANT text = win::MakeVariantText(path);
  win::VARIANT ref;
  ref.vt = win::VT_BSTR | win::VT_BYREF;
  ref.pbstrVal = &text.bstrVal;
  win::VARIANT result;
  if (win::FAILED(win::DispatchInvoke(control, id, win::DISPATCH_METHOD, {ref}, &result))) {
    std::abort();
  }
  win::VariantClear(&text);
  return result.vt == win::VT_BOOL && result.boolVal != 0;
}

// ShortFile(path) by name: the file's short name, or "" on failure.
std::string ShortFile(win::IDispatch* control, const std::string& path) {
  win::DISPID id = 0;
  if (win::FAILED(win::DispatchGetIdOfName(control, "ShortFile", &id))) std::abort();
  win::VARIANT text = win::MakeVariantText(path);
  win::VARIANT ref;
  ref.vt = win::VT_BSTR | win::VT_BYREF;
  ref.pbstrVal = &text.bstrVal;
  win::VARIANT result;
  std::string name;
  if (win::SUCCEEDED(win::DispatchInvoke(control, id, win::DISPATCH_METHOD, {ref}, &result))) {
    win::VariantToText(result, name);
  }
  win::VariantClear(&result);
  win::VariantClear(&text);
  return name;
}

}  // namespace

int main() {
  char pattern[] = "/tmp/corvane-kestrel-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  const std::string root = pattern;
  const std::string c = root + "/c";
  mkdir(c.c_str(), 0755);
  mkdir((c + "/photos").c_str(), 0755);
  setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
  win::SetDriveTable("c:=" + c + ";c:\\windows=" + root + "/win");
  for (int i = 0; i < kFiles; ++i) std::ofstream(c + "/photos/" + Name(i)) << "x";
  if (win::CallRegistrationExport(KESTREL_LIBRARY, "DllRegisterServer") != win::S_OK) return 1;

  win::ComPtr<win::IDispatch> control;
  const double first = TimeMs([&] {
    if (win::FAILED(win::CoCreateInstanceByProgId("KestrelOCX.Kestrel", win::IID_IDispatch,
                                                  control.PutVoid()))) {
      std::abort();
    }
  });
  constexpr int kCreations = 200;
  const double later = Best([&] {
    for (int i = 0; i < kCreations; ++i) {
      win::ComPtr<win::IDispatch> another;
      if (win::FAILED(win::CoCreateInstanceByProgId("KestrelOCX.Kestrel", win::IID_IDispatch,
                                                    another.PutVoid()))) {
        std::abort();
      }
    }
  });
  std::printf("create KestrelOCX.Kestrel by ProgID   first %8.3f ms  later %8.3f ms each\n", first,
              later / kCreations);

  for (const bool existing : {true, false}) {
    std::vector<std::string> winPaths, hostPaths;
    for (int i = 0; i < kFiles; ++i) {
      const std::string name = existing ? Name(i) : "missing_" + Name(i);
      winPaths.push_back("c:\\photos\\" + name);
      hostPaths.push_back(c + "/photos/" + name);
    }
    int found = 0;
    const double layer = Best([&] {
      found = 0;
      for (const std::string& p : winPaths) found += FExists(control.Get(), p) ? 1 : 0;
    });
    if (found != (existing ? kFiles : 0)) std::abort();
    const double raw = Best([&] {
      found = 0;
      struct stat st {};
      for (const std::string& p : hostPaths) found += stat(p.c_str(), &st) == 0 ? 1 : 0;
    });
    // The file layer's own question, to show what the component calls add to it.
    const double files = Best([&] {
      found = 0;
      for (const std::string& p : winPaths) found += win::FileExists(p) ? 1 : 0;
    });
    std::printf(
        "FExists by name, %5d %-8s files: %8.2f ms  stat %8.2f ms  ratio %.2f  (file layer alone "
        "%.2f ms)\n",
        kFiles, existing ? "existing" : "missing", layer, raw, raw > 0 ? layer / raw : 0.0, files);
  }
  std::string shortName;
  const double shortFile =
      Best([&] { shortName = ShortFile(control.Get(), "c:\\photos\\" + Name(kFiles / 2)); });
  if (shortName.empty()) std::abort();
  const double listing = Best([&] {
    DIR* dir = opendir((c + "/photos").c_str());
    if (dir == nullptr) std::abort();
    int entries = 0;
    while (readdir(dir) != nullptr) ++entries;
    closedir(dir);
    if (entries < kFiles) std::abort();
  });
  std::printf(
      "ShortFile in a folder of %d names sharing six characters: %8.2f ms (%s)  listing "
      "%8.2f ms\n",
      kFiles, shortFile, shortName.c_str(), listing);
  control.Reset();
  win::CoFreeUnusedLibraries();
  nftw(
      root.c_str(), [](const char* p, const struct stat*, int, FTW*) { return remove(p); }, 32,
      FTW_DEPTH | FTW_PHYS);
  return 0;
}
