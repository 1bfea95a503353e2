// Late-bound calls on an IDispatch by dispatch identifier, as a caller without the callee's
// declarations makes them. Arguments are given in call order; the DISPPARAMS built from them hold
// them in reverse, as the interface requires. On DISP_E_EXCEPTION *exception (when given) holds
// the callee's details and must be cleared by the caller (ClearExcepInfo).
#pragma once

#include <string>
#include <vector>

#include "platform/com/unknown.h"

namespace win {

HRESULT DispatchGetIdOfName(IDispatch* object, const std::string& name, DISPID* id);
// `result` (when given) receives an owning value; the caller clears it.
HRESULT DispatchInvoke(IDispatch* object, DISPID id, WORD flags, const std::vector<VARIANT>& args,
                       VARIANT* result, EXCEPINFO* exception = nullptr);
HRESULT DispatchGet(IDispatch* object, DISPID id, VARIANT* result, EXCEPINFO* exception = nullptr);
HRESULT DispatchPut(IDispatch* object, DISPID id, const VARIANT& value,
                    EXCEPINFO* exception = nullptr);

}  // namespace win
