// What kestrel-call turns its command line into, and how it prints what comes back.
#pragma once

#include <string>

#include "platform/com/unknown.h"

namespace kestrel_call {

// "true", "yes", "-1" and "1" are true; "false", "no" and "0" false (any letter case). False
// when the text is none of these.
bool ParseTruth(const std::string& text, bool& value);
// "form" or "form:LEFT,TOP,WIDTH,HEIGHT" (twips): the window argument of TopMost and
// ShellAndWait. False for any other text.
bool ParseFormGeometry(const std::string& text, int& left, int& top, int& width, int& height);

// The value and its type: "8421376 (32-bit integer)", "True (boolean)", "(empty)",
// "2026-12-24 14:32:06 (date)", "C:\PROGRA~1 (string)". An object is described by the caller.
std::string FormatValue(const win::VARIANT& value);
// "error 53: File not found" (the error code, else the result code in hexadecimal).
std::string FormatError(win::HRESULT hr, const win::EXCEPINFO& exception);
// An automation date as "YYYY-MM-DD HH:MM:SS".
std::string FormatDate(win::DATE date);

}  // namespace kestrel_call
