// Text form of identifiers: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", hexadecimal digits.
#pragma once

#include <string>
#include <string_view>

#include "platform/com/types.h"

namespace win {

std::string GuidToString(const GUID& guid);
// False (and `guid` unchanged) when the text is not exactly that form.
bool GuidFromString(std::string_view text, GUID& guid);

}  // namespace win
