// Picture objects (oleaut32's OleCreatePictureIndirect): a picture made from an icon, offered
// through the picture dispatch interface IPictureDisp with the properties Handle, hPal, Type,
// Width and Height (sizes in HIMETRIC, hundredths of a millimetre, at 96 pixels per inch).
#pragma once

#include "platform/com/unknown.h"
#include "platform/windows/icons.h"

namespace win {

constexpr uint32_t PICTYPE_UNINITIALIZED = static_cast<uint32_t>(-1);
constexpr uint32_t PICTYPE_NONE = 0;
constexpr uint32_t PICTYPE_ICON = 3;

constexpr DISPID DISPID_PICT_HANDLE = 0;
constexpr DISPID DISPID_PICT_HPAL = 2;
constexpr DISPID DISPID_PICT_TYPE = 3;
constexpr DISPID DISPID_PICT_WIDTH = 4;
constexpr DISPID DISPID_PICT_HEIGHT = 5;

inline constexpr IID IID_IPictureDisp{
    0x7BF80981, 0xBF32, 0x101A, {0x8B, 0xBB, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB}};

// The picture description: its own size, the picture type and, for an icon, its handle.
struct PICTDESC {
  uint32_t cbSizeofstruct = sizeof(PICTDESC);
  uint32_t picType = PICTYPE_UNINITIALIZED;
  HICON hicon = 0;
};

// A new picture (one reference, interface `riid`: IUnknown, IDispatch or IPictureDisp). With
// `own` the picture destroys its icon when its last reference goes. E_INVALIDARG for a
// description of another size or another type than an icon (or none); a description of an icon
// without a handle gives a picture holding no icon.
HRESULT OleCreatePictureIndirect(const PICTDESC* desc, REFIID riid, bool own, void** object);

}  // namespace win
