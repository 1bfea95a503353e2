// The error details of the last failed call, for callers that reach a method
// through a dual interface's direct entry rather than through Invoke (which hands them out in its
// EXCEPINFO). A failing direct entry sets them and returns the error as a result code.
#pragma once

#include "platform/com/unknown.h"

namespace win {

// The result code of an error number: a number from 1 to 65535 is a control error
// (0x800A0000 + number, as 53 "File not found" is 0x800A0035); any other number is itself one.
HRESULT HresultOfErrorNumber(int32_t number);

// Replaces the error details with a copy of `info`.
void SetErrorInfo(const EXCEPINFO& info);
// Moves the error details into *info (which the caller clears); false when none are
// set. They are cleared by the read, so each failure is reported once.
bool GetErrorInfo(EXCEPINFO* info);

}  // namespace win
