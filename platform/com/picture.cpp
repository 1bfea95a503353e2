#include "platform/com/picture.h"

#include "platform/com/dispatch_object.h"

namespace win {

namespace {

int32_t Himetric(int pixels) {
  return static_cast<int32_t>((static_cast<int64_t>(pixels) * 2540 + 48) / 96);
}

class Picture final : public DispatchObject {
 public:
  Picture(uint32_t type, HICON icon, bool own)
      : DispatchObject(IID_IPictureDisp), type_(type), icon_(icon), own_(own) {
    int width = 0, height = 0;
    if (icon_ != 0 && IconSize(icon_, &width, &height)) {
      width_ = Himetric(width);
      height_ = Himetric(height);
    }
    Add("Handle", DISPID_PICT_HANDLE,
        [this] { return MakeVariantI4(static_cast<int32_t>(icon_)); });
    Add("hPal", DISPID_PICT_HPAL, [] { return MakeVariantI4(0); });
    Add("Type", DISPID_PICT_TYPE, [this] { return MakeVariantI2(static_cast<int16_t>(type_)); });
    Add("Width", DISPID_PICT_WIDTH, [this] { return MakeVariantI4(width_); });
    Add("Height", DISPID_PICT_HEIGHT, [this] { return MakeVariantI4(height_); });
  }

 protected:
  ~Picture() override {
    if (own_ && icon_ != 0) DestroyIcon(icon_);
  }

 private:
  template <typename Get>
  void Add(const char* name, DISPID id, Get get) {
    members_.push_back({name,
                        id,
                        0,
                        {},
                        [get](DispatchCall& call) {
                          if (call.result != nullptr) *call.result = get();
                          return S_OK;
                        },
                        {}});
  }

  uint32_t type_;
  HICON icon_;
  bool own_;
  int32_t width_ = 0, height_ = 0;
};

}  // namespace

HRESULT OleCreatePictureIndirect(const PICTDESC* desc, REFIID riid, bool own, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (desc == nullptr || desc->cbSizeofstruct != sizeof(PICTDESC)) return E_INVALIDARG;
  if (desc->picType != PICTYPE_ICON) return E_INVALIDARG;
  // A handle that names no icon gives a picture of nothing, which owns nothing.
  const HICON icon = IconSize(desc->hicon, nullptr, nullptr) ? desc->hicon : 0;
  auto* picture = new Picture(desc->picType, icon, own);
  const HRESULT hr = picture->QueryInterface(riid, object);
  picture->Release();
  return hr;
}

}  // namespace win
