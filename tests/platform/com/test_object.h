// A small dispatch class for the component layer's tests: a method that shows the order in which
// it received its arguments, a read-write property, a member that raises an error and one that
// wants a number.
#pragma once

#include <string>

#include "platform/com/dispatch_object.h"

namespace com_test {

constexpr win::DISPID kJoin = 1;
constexpr win::DISPID kCount = 2;
constexpr win::DISPID kFail = 3;
constexpr win::DISPID kHalf = 4;

inline constexpr win::IID IID_ITestObject{
    0x1A2B3C4D, 0x0001, 0x0002, {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80}};
inline constexpr win::CLSID CLSID_TestObject{
    0x1A2B3C4D, 0x0003, 0x0004, {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x81}};

class TestObject : public win::DispatchObject {
 public:
  TestObject() : DispatchObject(IID_ITestObject) {
    members_.push_back({"Join",
                        kJoin,
                        3,
                        [](win::DispatchCall& call) {
                          std::string joined;
                          for (std::size_t i = 0; i < call.args.size(); ++i) {
                            std::string part;
                            if (!win::VariantToText(*call.args[i], part)) {
                              return call.Mismatch(static_cast<uint32_t>(i));
                            }
                            joined += (i ? "," : "") + part;
                          }
                          if (call.result) *call.result = win::MakeVariantText(joined);
                          return win::S_OK;
                        },
                        {},
                        {}});
    members_.push_back({"Count",
                        kCount,
                        0,
                        {},
                        [this](win::DispatchCall& call) {
                          if (call.result) *call.result = win::MakeVariantI4(count_);
                          return win::S_OK;
                        },
                        [this](win::DispatchCall& call, const win::VARIANT& value) {
                          int32_t n = 0;
                          if (!win::VariantToI4(value, n)) return call.Mismatch(0);
                          count_ = n;
                          return win::S_OK;
                        }});
    members_.push_back(
        {"Fail",
         kFail,
         0,
         [](win::DispatchCall& call) { return call.Raise(11, "Fail", "Error parsing the file."); },
         {},
         {}});
    members_.push_back({"Half",
                        kHalf,
                        1,
                        [](win::DispatchCall& call) {
                          double n = 0;
                          if (call.args[0]->vt == win::VT_BSTR ||
                              !win::VariantToR8(*call.args[0], n)) {
                            return call.Mismatch(0);
                          }
                          if (call.result) *call.result = win::MakeVariantR8(n / 2);
                          return win::S_OK;
                        },
                        {},
                        {}});
  }

  static win::HRESULT Create(win::REFIID riid, void** object) {
    auto* created = new TestObject();
    const win::HRESULT hr = created->QueryInterface(riid, object);
    created->Release();
    return hr;
  }

 private:
  int32_t count_ = 0;
};

}  // namespace com_test
