// A sandbox with KestrelOCX registered in it: drives c: and c:\windows in a temporary folder, the
// class registry in a configuration folder of the test's own, and one control created by its
// programmatic identifier. Calls go late-bound through IDispatch::Invoke, strings by reference as
// the type library says.
#pragma once

#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/com/class_table.h"
#include "platform/com/com_ptr.h"
#include "platform/com/dispatch_call.h"
#include "platform/com/inproc_server.h"
#include "tests/platform/files/sandbox.h"
#include "tests/scoped_env.h"

struct KestrelCall {
  win::HRESULT hr = win::S_OK;
  win::VARIANT value;
  int32_t number = 0;  // the error's code, else its result code
  std::string description;
  KestrelCall() = default;
  KestrelCall(const KestrelCall&) = delete;
  KestrelCall& operator=(const KestrelCall&) = delete;
  KestrelCall(KestrelCall&& other) noexcept
      : hr(other.hr),
        value(other.value),
        number(other.number),
        description(std::move(other.description)) {
    other.value = win::VARIANT();
  }
  ~KestrelCall() { win::VariantClear(&value); }
};

// A property of an object the control handed out (a picture's "Width"), read late-bound by name
// as a number; -1 when the object has no such property.
inline int32_t Property(win::IDispatch* object, const char* name) {
  win::DISPID id = 0;
  win::VARIANT value;
  int32_t number = -1;
  if (win::SUCCEEDED(win::DispatchGetIdOfName(object, name, &id)) &&
      win::SUCCEEDED(win::DispatchGet(object, id, &value))) {
    win::VariantToI4(value, number);
  }
  win::VariantClear(&value);
  return number;
}

class KestrelFixture : public Sandbox {
 protected:
  void SetUp() override {
    Sandbox::SetUp();
    config_ = root_ + "/config";
    configHome_.emplace("XDG_CONFIG_HOME", config_);
    ASSERT_EQ(win::CallRegistrationExport(KESTREL_LIBRARY, "DllRegisterServer"), win::S_OK);
    ASSERT_EQ(
        win::CoCreateInstanceByProgId("KestrelOCX.Kestrel", win::IID_IDispatch, control_.PutVoid()),
        win::S_OK);
  }
  void TearDown() override {
    control_.Reset();
    for (auto& held : held_) win::VariantClear(held.get());
    held_.clear();
    configHome_.reset();
    Sandbox::TearDown();
  }

  // The long names the file methods are tried on: c:\Program.txt beside c:\Program Files, which
  // holds readme.txt and Common Stuff\Long Report.doc.
  void MakeProgramFiles() const {
    MakeFile("Program.txt");
    MakeDir("Program Files");
    MakeDir("Program Files/Common Stuff");
    MakeFile("Program Files/Common Stuff/Long Report.doc");
    MakeFile("Program Files/readme.txt", "plain text\n");
  }

  // A string passed by reference; the text lives until the test ends.
  win::VARIANT Text(const std::string& text) { return ByRef(win::MakeVariantText(text)); }
  win::VARIANT Truth(bool value) { return ByRef(win::MakeVariantBool(value)); }
  // An object passed by reference; the fixture holds a reference of its own.
  win::VARIANT Object(win::IDispatch* object) { return ByRef(win::MakeVariantDispatch(object)); }

  KestrelCall CallId(win::DISPID id, const std::vector<win::VARIANT>& args) {
    KestrelCall call;
    win::EXCEPINFO exception;
    call.hr = win::DispatchInvoke(control_.Get(), id, win::DISPATCH_METHOD, args, &call.value,
                                  &exception);
    if (call.hr == win::DISP_E_EXCEPTION) {
      call.number = exception.wCode != 0 ? exception.wCode : exception.scode;
      call.description = win::BstrToString(exception.bstrDescription);
    }
    win::ClearExcepInfo(&exception);
    return call;
  }
  KestrelCall Call(const std::string& name, const std::vector<win::VARIANT>& args) {
    win::DISPID id = win::DISPID_UNKNOWN;
    EXPECT_EQ(win::DispatchGetIdOfName(control_.Get(), name, &id), win::S_OK) << name;
    return CallId(id, args);
  }

  win::ComPtr<win::IDispatch> control_;
  std::string config_;

 private:
  win::VARIANT ByRef(win::VARIANT value) {
    auto& held = held_.emplace_back(std::make_unique<win::VARIANT>(value));
    win::VARIANT ref;
    ref.vt = static_cast<win::VARTYPE>(held->vt | win::VT_BYREF);
    ref.byref = &held->bVal;
    return ref;
  }
  std::deque<std::unique_ptr<win::VARIANT>> held_;
  std::optional<corvane_test::ScopedEnv> configHome_;
};
