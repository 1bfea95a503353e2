// The icon methods and their two private routines: the shell's icon of a file, as a picture.
#include "kestrel/method_args.h"
#include "kestrel/methods.h"
#include "platform/com/picture.h"
#include "platform/shell/file_info.h"

namespace kestrel {

namespace {

// A picture of the icon, which the picture destroys when released; none when the factory fails.
win::IDispatch* IconToPicture(win::HICON icon) {
  win::PICTDESC desc;
  desc.picType = win::PICTYPE_ICON;
  desc.hicon = icon;
  win::IUnknown* unknown = nullptr;
  if (win::OleCreatePictureIndirect(&desc, win::IID_IUnknown, true,
                                    reinterpret_cast<void**>(&unknown)) != win::S_OK) {
    win::DestroyIcon(icon);
    return nullptr;
  }
  win::IDispatch* picture = nullptr;
  (void)unknown->QueryInterface(win::IID_IPictureDisp, reinterpret_cast<void**>(&picture));
  unknown->Release();
  return picture;
}

// `small` 1 asks for the small icon, 0 for the large one. SHGetFileInfoA's answer is not
// examined: a file without an icon still gives a picture, one that holds no icon.
win::IDispatch* FileIconPicture(const std::string& fileName, int32_t small) {
  win::SHFILEINFOA info;
  const uint32_t flags = win::SHGFI_ICON + static_cast<uint32_t>(small);
  (void)win::SHGetFileInfoA(fileName.c_str(), 0, &info, sizeof info, flags);
  return IconToPicture(info.hIcon);
}

win::HRESULT IconMethod(win::DispatchCall& call, int32_t small) {
  std::string fileName;
  if (const win::HRESULT hr = ArgText(call, 0, fileName); win::FAILED(hr)) return hr;
  return call.ReturnObject(FileIconPicture(fileName, small));
}

}  // namespace

win::HRESULT GetSmallIcon(win::DispatchCall& call) {
  return IconMethod(call, 1);
}

win::HRESULT GetBigIcon(win::DispatchCall& call) {
  return IconMethod(call, 0);
}

}  // namespace kestrel
