#include "platform/com/dispatch_object.h"

#include <strings.h>

#include <array>

namespace win {

HRESULT DispatchCall::Raise(int32_t number, const std::string& source,
                            const std::string& description) {
  raised = true;
  exceptionNumber = number;
  exceptionSource = source;
  exceptionDescription = description;
  return DISP_E_EXCEPTION;
}

HRESULT DispatchCall::Mismatch(uint32_t argument) {
  badArgument = argument;
  return DISP_E_TYPEMISMATCH;
}

HRESULT DispatchCall::ReturnObject(IDispatch* object) {
  if (result == nullptr) {
    if (object != nullptr) object->Release();
    return S_OK;
  }
  result->vt = VT_DISPATCH;
  result->pdispVal = object;
  return S_OK;
}

DispatchObject::DispatchObject(const IID& interfaceId) : interfaceId_(interfaceId) {}

HRESULT DispatchObject::QueryInterface(REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (riid == IID_IUnknown) {
    *object = static_cast<IUnknown*>(this);
  } else if (riid == IID_IDispatch || riid == interfaceId_) {
    *object = static_cast<IDispatch*>(this);
  } else {
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG DispatchObject::AddRef() {
  return ++references_;
}

ULONG DispatchObject::Release() {
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

void DispatchObject::SetTypeInfo(std::shared_ptr<const TypeLibrary> library, std::string typeName) {
  typeLibrary_ = std::move(library);
  typeName_ = std::move(typeName);
}

HRESULT DispatchObject::GetTypeInfoCount(uint32_t* count) {
  if (count == nullptr) return E_POINTER;
  *count = typeLibrary_ != nullptr ? 1 : 0;
  return S_OK;
}

HRESULT DispatchObject::GetTypeInfo(uint32_t index, LCID, ITypeInfo** info) {
  if (info == nullptr) return E_POINTER;
  *info = nullptr;
  if (typeLibrary_ == nullptr || index != 0) return DISP_E_BADINDEX;
  return CreateTypeInfo(typeLibrary_, typeName_, info);
}

HRESULT DispatchObject::GetIDsOfNames(REFIID riid, const char** names, uint32_t count, LCID,
                                      DISPID* ids) {
  if (!(riid == IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
  if (names == nullptr || ids == nullptr) return E_POINTER;
  if (count == 0) return S_OK;
  if (typeLibrary_ != nullptr) {
    const TypeDescription* type = typeLibrary_->FindType(typeName_);
    if (type == nullptr) return DISP_E_UNKNOWNNAME;
    return TypeIDsOfNames(*type, names, count, ids);
  }
  for (uint32_t i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
  // Names match without regard to case, as late-bound callers expect.
  for (const DispatchMember& m : Members()) {
    if (names[0] == nullptr || strcasecmp(m.name.c_str(), names[0]) != 0) continue;
    ids[0] = m.id;
    // Argument names are not supported: every further name is unknown.
    return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
  }
  return DISP_E_UNKNOWNNAME;
}

const DispatchMember* DispatchObject::FindMember(DISPID id) const {
  for (const DispatchMember& m : Members()) {
    if (m.id == id) return &m;
  }
  return nullptr;
}

namespace {

// The value of a property put is the one named DISPID_PROPERTYPUT; it sits in rgvarg[0].
bool HasPutValue(const DISPPARAMS& params) {
  return params.cNamedArgs == 1 && params.rgdispidNamedArgs != nullptr &&
         params.rgdispidNamedArgs[0] == DISPID_PROPERTYPUT && params.cArgs >= 1;
}

void FillException(const DispatchCall& call, EXCEPINFO* exception) {
  if (exception == nullptr) return;
  ClearExcepInfo(exception);
  if (call.exceptionNumber > 0 && call.exceptionNumber <= 0xFFFF) {
    exception->wCode = static_cast<WORD>(call.exceptionNumber);
  } else {
    exception->scode = call.exceptionNumber;
  }
  exception->bstrSource = SysAllocStringView(call.exceptionSource);
  exception->bstrDescription = SysAllocStringView(call.exceptionDescription);
}

}  // namespace

HRESULT DispatchObject::Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params,
                               VARIANT* result, EXCEPINFO* exception, uint32_t* argError) {
  if (!(riid == IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
  const DispatchMember* member = FindMember(id);
  if (member == nullptr) return DISP_E_MEMBERNOTFOUND;
  DISPPARAMS none;
  const DISPPARAMS& p = params != nullptr ? *params : none;
  if (p.cArgs > 0 && p.rgvarg == nullptr) return E_POINTER;

  const bool put = (flags & DISPATCH_PROPERTYPUT) != 0;
  const DispatchHandler* handler = nullptr;
  if (put) {
    if (!member->put) return DISP_E_MEMBERNOTFOUND;
    if (!HasPutValue(p)) return DISP_E_PARAMNOTFOUND;
  } else {
    if (p.cNamedArgs != 0) return DISP_E_NONAMEDARGS;
    if ((flags & DISPATCH_METHOD) != 0 && member->method) handler = &member->method;
    if (handler == nullptr && (flags & DISPATCH_PROPERTYGET) != 0 && member->get) {
      handler = &member->get;
    }
    if (handler == nullptr) return DISP_E_MEMBERNOTFOUND;
  }

  const uint32_t named = put ? 1 : 0;
  const uint32_t positional = p.cArgs - named;
  if (positional != member->argCount) return DISP_E_BADPARAMCOUNT;

  DispatchCall call;
  call.result = result;
  // rgvarg holds the last argument first; the handler sees them in call order. The few arguments
  // of a usual call are listed on the stack.
  constexpr uint32_t kOnStack = 8;
  std::array<const VARIANT*, kOnStack> few{};
  std::vector<const VARIANT*> many;
  const VARIANT** args = few.data();
  if (positional > kOnStack) {
    many.resize(positional);
    args = many.data();
  }
  for (uint32_t i = 0; i < positional; ++i) args[i] = &p.rgvarg[p.cArgs - 1 - i];
  call.args = std::span<const VARIANT* const>(args, positional);
  if (result != nullptr) VariantInit(result);

  const HRESULT hr = put ? member->put(call, p.rgvarg[0]) : (*handler)(call);
  if (hr == DISP_E_EXCEPTION && call.raised) FillException(call, exception);
  if (hr == DISP_E_TYPEMISMATCH && argError != nullptr) {
    *argError = p.cArgs - 1 - call.badArgument;
  }
  return hr;
}

}  // namespace win
