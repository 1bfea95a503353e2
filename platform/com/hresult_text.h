// Result codes in words, for tools and messages ("Class not registered").
#pragma once

#include <string>

#include "platform/com/types.h"

namespace win {

// The text of a known code; "Unknown error 0x8XXXXXXX" otherwise.
std::string DescribeHresult(HRESULT hr);
// "0x80040154" for any code.
std::string HresultHex(HRESULT hr);

}  // namespace win
