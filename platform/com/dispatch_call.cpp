#include "platform/com/dispatch_call.h"

#include <algorithm>
#include <array>

namespace win {

HRESULT DispatchGetIdOfName(IDispatch* object, const std::string& name, DISPID* id) {
  if (object == nullptr || id == nullptr) return E_POINTER;
  const char* names[] = {name.c_str()};
  return object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, id);
}

HRESULT DispatchInvoke(IDispatch* object, DISPID id, WORD flags, const std::vector<VARIANT>& args,
                       VARIANT* result, EXCEPINFO* exception) {
  if (object == nullptr) return E_POINTER;
  // The arguments are borrowed: the callee does not own them and neither does this copy. A call
  // of a few arguments, the usual late-bound call, reverses them on the stack.
  constexpr std::size_t kOnStack = 8;
  std::array<VARIANT, kOnStack> few;
  std::vector<VARIANT> many;
  VARIANT* reversed = few.data();
  if (args.size() > kOnStack) {
    many.resize(args.size());
    reversed = many.data();
  }
  std::reverse_copy(args.begin(), args.end(), reversed);
  DISPPARAMS params;
  params.rgvarg = args.empty() ? nullptr : reversed;
  params.cArgs = static_cast<uint32_t>(args.size());
  uint32_t argError = 0;
  return object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result, exception,
                        &argError);
}

HRESULT DispatchGet(IDispatch* object, DISPID id, VARIANT* result, EXCEPINFO* exception) {
  return DispatchInvoke(object, id, DISPATCH_PROPERTYGET, {}, result, exception);
}

HRESULT DispatchPut(IDispatch* object, DISPID id, const VARIANT& value, EXCEPINFO* exception) {
  if (object == nullptr) return E_POINTER;
  VARIANT arg = value;
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params;
  params.rgvarg = &arg;
  params.cArgs = 1;
  params.rgdispidNamedArgs = &named;
  params.cNamedArgs = 1;
  uint32_t argError = 0;
  return object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &params, nullptr,
                        exception, &argError);
}

}  // namespace win
