// Reading a method's arguments and passing on the failures of what it calls.
#pragma once

#include <string>
#include <vector>

#include "platform/com/dispatch_object.h"

namespace kestrel {

// The argument as text (a string, by reference or not, or anything that converts to one).
// DISP_E_TYPEMISMATCH (through call.Mismatch) otherwise.
win::HRESULT ArgText(win::DispatchCall& call, uint32_t index, std::string& text);
// The argument as an object: a dispatch pointer, by reference or not, or inside a variant passed
// by reference. A null object raises error 91, as a late-bound call on Nothing does.
win::HRESULT ArgObject(win::DispatchCall& call, uint32_t index, win::IDispatch*& object);
// True only for the truth value true (a boolean -1, or a value that converts to it).
win::HRESULT ArgIsTrue(win::DispatchCall& call, uint32_t index, bool& isTrue);

// Ends the method with the failure `hr` of a call it made: the callee's error number and
// description when it raised one (exception is then cleared), else the code in words.
win::HRESULT PassOn(win::DispatchCall& call, win::HRESULT hr, win::EXCEPINFO& exception);

// Late-bound reads and writes by member name, failing as PassOn does. An unknown name is error
// 438, "Object doesn't support this property or method".
win::HRESULT GetByName(win::DispatchCall& call, win::IDispatch* object, const char* name,
                       win::VARIANT& value);
win::HRESULT PutByName(win::DispatchCall& call, win::IDispatch* object, const char* name,
                       const win::VARIANT& value);

// A late-bound call of a member by name with arguments (call order), method or property read.
win::HRESULT CallByName(win::DispatchCall& call, win::IDispatch* object, const char* name,
                        const std::vector<win::VARIANT>& args, win::VARIANT& result);

inline constexpr char kSource[] = "KestrelOCX";

}  // namespace kestrel
