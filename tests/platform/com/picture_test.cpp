#include "platform/com/picture.h"

#include <QImage>

#include <gtest/gtest.h>

#include "platform/com/com_ptr.h"
#include "platform/com/dispatch_call.h"

namespace {

using namespace win;

HICON NewIcon(int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::red);
  return CreateIconFromImage(image);
}

int32_t Property(IDispatch* picture, DISPID id) {
  VARIANT value;
  int32_t number = -1;
  if (SUCCEEDED(DispatchGet(picture, id, &value))) VariantToI4(value, number);
  VariantClear(&value);
  return number;
}

TEST(PictureTest, IconPictureDescribesItselfInHimetric) {
  const HICON icon = NewIcon(32);
  PICTDESC desc;
  desc.picType = PICTYPE_ICON;
  desc.hicon = icon;
  ComPtr<IDispatch> picture;
  ASSERT_EQ(OleCreatePictureIndirect(&desc, IID_IPictureDisp, true, picture.PutVoid()), S_OK);
  EXPECT_EQ(Property(picture.Get(), DISPID_PICT_HANDLE), icon);
  EXPECT_EQ(Property(picture.Get(), DISPID_PICT_TYPE), 3);
  EXPECT_EQ(Property(picture.Get(), DISPID_PICT_WIDTH), 847) << "32 pixels at 96 per inch";
  EXPECT_EQ(Property(picture.Get(), DISPID_PICT_HEIGHT), 847);
  EXPECT_EQ(Property(picture.Get(), DISPID_PICT_HPAL), 0);
  DISPID id = 0;
  EXPECT_EQ(DispatchGetIdOfName(picture.Get(), "width", &id), S_OK);
  EXPECT_EQ(id, DISPID_PICT_WIDTH);
}

TEST(PictureTest, OwnedIconGoesWithTheLastReferenceOnly) {
  const int before = LiveIconCount();
  for (bool own : {true, false}) {
    const HICON icon = NewIcon(16);
    PICTDESC desc;
    desc.picType = PICTYPE_ICON;
    desc.hicon = icon;
    IUnknown* unknown = nullptr;
    ASSERT_EQ(
        OleCreatePictureIndirect(&desc, IID_IUnknown, own, reinterpret_cast<void**>(&unknown)),
        S_OK);
    IDispatch* second = nullptr;
    ASSERT_EQ(unknown->QueryInterface(IID_IPictureDisp, reinterpret_cast<void**>(&second)), S_OK);
    unknown->Release();
    EXPECT_TRUE(IconSize(icon, nullptr, nullptr)) << "a reference is left";
    second->Release();
    EXPECT_EQ(IconSize(icon, nullptr, nullptr), !own) << (own ? "owned" : "not owned");
    if (!own) DestroyIcon(icon);
  }
  EXPECT_EQ(LiveIconCount(), before);
}

TEST(PictureTest, DescriptionsThatAreNotAnIconAreRefused) {
  const HICON icon = NewIcon(16);
  PICTDESC wrongSize;
  wrongSize.cbSizeofstruct = 12 + 64;
  wrongSize.picType = PICTYPE_ICON;
  wrongSize.hicon = icon;
  PICTDESC bitmap;
  bitmap.picType = 1;
  bitmap.hicon = icon;
  PICTDESC none;
  for (const PICTDESC* desc : {&wrongSize, &bitmap, &none, static_cast<PICTDESC*>(nullptr)}) {
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(OleCreatePictureIndirect(desc, IID_IUnknown, true, &object), E_INVALIDARG);
    EXPECT_EQ(object, nullptr);
  }
  EXPECT_TRUE(IconSize(icon, nullptr, nullptr)) << "a refused description takes nothing";
  DestroyIcon(icon);

  // An icon handle that names no icon gives a picture of nothing, which destroys nothing.
  PICTDESC gone;
  gone.picType = PICTYPE_ICON;
  gone.hicon = icon;
  ComPtr<IDispatch> empty;
  ASSERT_EQ(OleCreatePictureIndirect(&gone, IID_IDispatch, true, empty.PutVoid()), S_OK);
  EXPECT_EQ(Property(empty.Get(), DISPID_PICT_HANDLE), 0);
  EXPECT_EQ(Property(empty.Get(), DISPID_PICT_WIDTH), 0);
  EXPECT_EQ(OleCreatePictureIndirect(&gone, IID_IUnknown, true, nullptr), E_POINTER);
}

}  // namespace
