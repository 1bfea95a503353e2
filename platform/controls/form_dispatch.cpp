#include "platform/controls/form_dispatch.h"

#include "platform/com/dispatch_object.h"
#include "platform/controls/control.h"

namespace vb {

namespace {

using win::DispatchCall;
using win::HRESULT;
using win::VARIANT;

constexpr int kObjectUnloaded = 364;

class FormDispatch : public win::DispatchObject {
 public:
  explicit FormDispatch(Form& form) : hwnd_(form.hWnd()) {
    members_.push_back(
        {"hWnd",
         DISPID_FORM_HWND,
         0,
         {},
         Getter([](Form& f) { return win::MakeVariantI4(static_cast<int32_t>(f.hWnd())); }),
         {}});
    AddGeometry("Left", DISPID_FORM_LEFT, &Form::Left,
                [](Form& f, int v) { f.Move(v, f.Top(), f.Width(), f.Height()); });
    AddGeometry("Top", DISPID_FORM_TOP, &Form::Top,
                [](Form& f, int v) { f.Move(f.Left(), v, f.Width(), f.Height()); });
    AddGeometry("Width", DISPID_FORM_WIDTH, &Form::Width,
                [](Form& f, int v) { f.Move(f.Left(), f.Top(), v, f.Height()); });
    AddGeometry("Height", DISPID_FORM_HEIGHT, &Form::Height,
                [](Form& f, int v) { f.Move(f.Left(), f.Top(), f.Width(), v); });
    members_.push_back(
        {"Visible",
         DISPID_FORM_VISIBLE,
         0,
         {},
         Getter([](Form& f) { return win::MakeVariantBool(f.Visible()); }),
         Putter([](DispatchCall& call, Form& f, const VARIANT& value) {
           VARIANT truth;
           if (win::FAILED(win::VariantChangeType(&truth, &value, 0, win::VT_BOOL))) {
             return call.Mismatch(0);
           }
           if (truth.boolVal != 0) {
             f.Show();
           } else {
             f.Hide();
           }
           return win::S_OK;
         })});
    members_.push_back({"Caption",
                        DISPID_FORM_CAPTION,
                        0,
                        {},
                        Getter([](Form& f) { return win::MakeVariantText(f.Caption()); }),
                        Putter([](DispatchCall& call, Form& f, const VARIANT& value) {
                          std::string text;
                          if (!win::VariantToText(value, text)) return call.Mismatch(0);
                          f.SetCaption(text);
                          return win::S_OK;
                        })});
  }

 private:
  using Get = VARIANT (*)(Form&);
  using Put = HRESULT (*)(DispatchCall&, Form&, const VARIANT&);

  win::DispatchHandler Getter(Get get) {
    return [this, get](DispatchCall& call) {
      Form* form = FormFromHandle(hwnd_);
      if (form == nullptr) return Unloaded(call);
      if (call.result != nullptr) *call.result = get(*form);
      return win::S_OK;
    };
  }

  win::DispatchPutHandler Putter(Put put) {
    return [this, put](DispatchCall& call, const VARIANT& value) {
      Form* form = FormFromHandle(hwnd_);
      if (form == nullptr) return Unloaded(call);
      return put(call, *form, value);
    };
  }

  void AddGeometry(const char* name, win::DISPID id, int (Form::*read)() const,
                   void (*write)(Form&, int)) {
    members_.push_back({name,
                        id,
                        0,
                        {},
                        [this, read](DispatchCall& call) {
                          Form* form = FormFromHandle(hwnd_);
                          if (form == nullptr) return Unloaded(call);
                          if (call.result != nullptr)
                            *call.result = win::MakeVariantI4((form->*read)());
                          return win::S_OK;
                        },
                        [this, write](DispatchCall& call, const VARIANT& value) {
                          Form* form = FormFromHandle(hwnd_);
                          if (form == nullptr) return Unloaded(call);
                          int32_t number = 0;
                          if (!win::VariantToI4(value, number)) return call.Mismatch(0);
                          write(*form, number);
                          return win::S_OK;
                        }});
  }

  static HRESULT Unloaded(DispatchCall& call) {
    return call.Raise(kObjectUnloaded, "Form", "Object was unloaded");
  }

  std::intptr_t hwnd_;
};

}  // namespace

win::IDispatch* NewFormDispatch(Form& form) {
  return new FormDispatch(form);
}

}  // namespace vb
