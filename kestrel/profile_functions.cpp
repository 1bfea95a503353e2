#include "kestrel/method_args.h"
#include "kestrel/methods.h"
#include "platform/files/files.h"
#include "platform/profile/profile.h"

namespace kestrel {

win::HRESULT RemoveINIKey(win::DispatchCall& call) {
  std::string section, key, file;
  for (auto [index, text] : {std::pair{0u, &section}, {1u, &key}, {2u, &file}}) {
    if (const win::HRESULT hr = ArgText(call, index, *text); win::FAILED(hr)) return hr;
  }
  // A null value removes the key. The key is always passed as a text, even an empty one, so that
  // the call can never become the removal of the whole section. Whether anything was removed is
  // not reported: the result stays empty.
  const std::string path = win::ResolveDotComponents(file);
  (void)win::WritePrivateProfileStringA(section.c_str(), key.c_str(), nullptr, path.c_str());
  return win::S_OK;
}

}  // namespace kestrel
