// A component object with a dispatch interface described by a member table: reference counting,
// QueryInterface, name lookup and Invoke with the classic argument rules come from here; a class
// only lists its members and their handlers.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/com/live_objects.h"
#include "platform/com/type_library.h"
#include "platform/com/unknown.h"

namespace win {

// What a member handler sees of one call. `args` are the call's arguments in call order (the
// first argument first), borrowed from the caller.
struct DispatchCall {
  // The positional arguments in call order, borrowed from the caller for the call's length.
  std::span<const VARIANT* const> args;
  VARIANT* result = nullptr;  // null when the caller wants no result

  // Ends the call with DISP_E_EXCEPTION and these details for the caller's EXCEPINFO. A number
  // from 1 to 65535 is the error code (wCode); any other number is a result code (scode).
  HRESULT Raise(int32_t number, const std::string& source, const std::string& description);
  // Ends the call with DISP_E_TYPEMISMATCH, naming the argument (call order) that did not fit.
  HRESULT Mismatch(uint32_t argument);
  // Hands `object` (one reference, or null) to the caller as the result; when the caller wants no
  // result, the reference is released instead.
  HRESULT ReturnObject(IDispatch* object);

  bool raised = false;
  int32_t exceptionNumber = 0;
  std::string exceptionSource;
  std::string exceptionDescription;
  uint32_t badArgument = 0;
};

using DispatchHandler = std::function<HRESULT(DispatchCall& call)>;
// A property put: the value assigned comes separately from the index arguments.
using DispatchPutHandler = std::function<HRESULT(DispatchCall& call, const VARIANT& value)>;

struct DispatchMember {
  std::string name;
  DISPID id = DISPID_UNKNOWN;
  uint32_t argCount = 0;   // arguments of the method / property, the put value not counted
  DispatchHandler method;  // DISPATCH_METHOD
  DispatchHandler get;     // DISPATCH_PROPERTYGET
  DispatchPutHandler put;  // DISPATCH_PROPERTYPUT
};

class DispatchObject : public IDispatch {
 public:
  // `interfaceId` is the class's own dispatch interface, answered besides IUnknown and IDispatch.
  explicit DispatchObject(const IID& interfaceId = IID_IDispatch);
  DispatchObject(const DispatchObject&) = delete;
  DispatchObject& operator=(const DispatchObject&) = delete;

  HRESULT QueryInterface(REFIID riid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT GetTypeInfoCount(uint32_t* count) override;
  HRESULT GetTypeInfo(uint32_t index, LCID locale, ITypeInfo** info) override;
  HRESULT GetIDsOfNames(REFIID riid, const char** names, uint32_t count, LCID locale,
                        DISPID* ids) override;
  HRESULT Invoke(DISPID member, REFIID riid, LCID locale, WORD flags, DISPPARAMS* params,
                 VARIANT* result, EXCEPINFO* exception, uint32_t* argError) override;

 protected:
  virtual ~DispatchObject() = default;
  // The member table; filled by the class's constructor.
  std::vector<DispatchMember> members_;
  // A class made often uses one table for all its objects instead of members_: `table` outlives
  // every object (a static of the class).
  void ShareMembers(const std::vector<DispatchMember>& table) { shared_ = &table; }
  // Describes the object by the type `typeName` of `library`: GetTypeInfo hands out that type and
  // GetIDsOfNames answers from it (member and parameter names).
  void SetTypeInfo(std::shared_ptr<const TypeLibrary> library, std::string typeName);

 private:
  const DispatchMember* FindMember(DISPID id) const;
  const std::vector<DispatchMember>& Members() const {
    return shared_ != nullptr ? *shared_ : members_;
  }
  const std::vector<DispatchMember>* shared_ = nullptr;
  std::atomic<ULONG> references_{1};
  IID interfaceId_;
  std::shared_ptr<const TypeLibrary> typeLibrary_;
  std::string typeName_;
  LiveObject live_;
};

}  // namespace win
