#include "kestrel/method_args.h"

#include "platform/com/dispatch_call.h"
#include "platform/com/hresult_text.h"

namespace kestrel {

namespace {

constexpr int kObjectNotSet = 91;
constexpr int kNotSupported = 438;

// A variant passed by reference to a variant: the inner one.
const win::VARIANT& Unwrap(const win::VARIANT& v) {
  if (v.vt == (win::VT_VARIANT | win::VT_BYREF) && v.pvarVal != nullptr) return *v.pvarVal;
  return v;
}

win::HRESULT Lookup(win::DispatchCall& call, win::IDispatch* object, const char* name,
                    win::DISPID& id) {
  const win::HRESULT hr = win::DispatchGetIdOfName(object, name, &id);
  if (hr == win::DISP_E_UNKNOWNNAME) {
    return call.Raise(kNotSupported, kSource, "Object doesn't support this property or method");
  }
  win::EXCEPINFO none;
  return win::FAILED(hr) ? PassOn(call, hr, none) : win::S_OK;
}

}  // namespace

win::HRESULT ArgText(win::DispatchCall& call, uint32_t index, std::string& text) {
  if (!win::VariantToText(Unwrap(*call.args[index]), text)) return call.Mismatch(index);
  return win::S_OK;
}

win::HRESULT ArgObject(win::DispatchCall& call, uint32_t index, win::IDispatch*& object) {
  const win::VARIANT& v = Unwrap(*call.args[index]);
  object = nullptr;
  if (v.vt == win::VT_DISPATCH) {
    object = v.pdispVal;
  } else if (v.vt == (win::VT_DISPATCH | win::VT_BYREF) && v.ppdispVal != nullptr) {
    object = *v.ppdispVal;
  } else if (v.vt != win::VT_EMPTY) {
    return call.Mismatch(index);
  }
  if (object == nullptr) {
    return call.Raise(kObjectNotSet, kSource, "Object variable or With block variable not set");
  }
  return win::S_OK;
}

win::HRESULT ArgIsTrue(win::DispatchCall& call, uint32_t index, bool& isTrue) {
  const win::VARIANT& v = Unwrap(*call.args[index]);
  // A truth value is compared as it is: only -1 is true, as "= True" compares it.
  if (v.vt == win::VT_BOOL || (v.vt == (win::VT_BOOL | win::VT_BYREF) && v.pboolVal != nullptr)) {
    isTrue = (v.vt == win::VT_BOOL ? v.boolVal : *v.pboolVal) == win::VARIANT_TRUE;
    return win::S_OK;
  }
  win::VARIANT truth;
  if (win::FAILED(win::VariantChangeType(&truth, &v, 0, win::VT_BOOL))) {
    return call.Mismatch(index);
  }
  isTrue = truth.boolVal == win::VARIANT_TRUE;
  return win::S_OK;
}

win::HRESULT PassOn(win::DispatchCall& call, win::HRESULT hr, win::EXCEPINFO& exception) {
  if (hr == win::DISP_E_EXCEPTION) {
    const int32_t number = exception.wCode != 0 ? exception.wCode : exception.scode;
    const std::string source = win::BstrToString(exception.bstrSource);
    const std::string description = win::BstrToString(exception.bstrDescription);
    win::ClearExcepInfo(&exception);
    return call.Raise(number, source.empty() ? kSource : source, description);
  }
  return call.Raise(hr, kSource, win::DescribeHresult(hr));
}

win::HRESULT GetByName(win::DispatchCall& call, win::IDispatch* object, const char* name,
                       win::VARIANT& value) {
  win::DISPID id = win::DISPID_UNKNOWN;
  if (const win::HRESULT hr = Lookup(call, object, name, id); win::FAILED(hr)) return hr;
  win::EXCEPINFO exception;
  const win::HRESULT hr = win::DispatchGet(object, id, &value, &exception);
  return win::FAILED(hr) ? PassOn(call, hr, exception) : win::S_OK;
}

win::HRESULT CallByName(win::DispatchCall& call, win::IDispatch* object, const char* name,
                        const std::vector<win::VARIANT>& args, win::VARIANT& result) {
  win::DISPID id = win::DISPID_UNKNOWN;
  if (const win::HRESULT hr = Lookup(call, object, name, id); win::FAILED(hr)) return hr;
  win::EXCEPINFO exception;
  const win::HRESULT hr = win::DispatchInvoke(
      object, id, win::DISPATCH_METHOD | win::DISPATCH_PROPERTYGET, args, &result, &exception);
  return win::FAILED(hr) ? PassOn(call, hr, exception) : win::S_OK;
}

win::HRESULT PutByName(win::DispatchCall& call, win::IDispatch* object, const char* name,
                       const win::VARIANT& value) {
  win::DISPID id = win::DISPID_UNKNOWN;
  if (const win::HRESULT hr = Lookup(call, object, name, id); win::FAILED(hr)) return hr;
  win::EXCEPINFO exception;
  const win::HRESULT hr = win::DispatchPut(object, id, value, &exception);
  return win::FAILED(hr) ? PassOn(call, hr, exception) : win::S_OK;
}

}  // namespace kestrel
