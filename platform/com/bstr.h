// BSTR: a counted text whose pointer addresses the first character. The 32-bit byte length sits
// just before the text and a NUL just after it, so a BSTR passes where a C text is expected. Texts
// are UTF-8 inside, so lengths count bytes. A null BSTR is the empty text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace win {

using BSTR = char*;

// A new BSTR holding a copy of `text` (up to its NUL); nullptr for a null `text`.
BSTR SysAllocString(const char* text);
// A new BSTR of `length` bytes copied from `text` (zero-filled when `text` is null).
BSTR SysAllocStringLen(const char* text, uint32_t length);
BSTR SysAllocStringView(std::string_view text);
void SysFreeString(BSTR text);
// Replaces *target with a copy of `text`, freeing the old one; false when out of memory.
bool SysReAllocString(BSTR* target, const char* text);
uint32_t SysStringLen(BSTR text);
uint32_t SysStringByteLen(BSTR text);

// The BSTR's bytes as a standard text (embedded NULs kept).
std::string BstrToString(BSTR text);

}  // namespace win
