// The type library of KestrelOCX: the class Kestrel, its dual interface _Kestrel with every
// method (names, dispatch identifiers, parameter names, types and passing, result types) and the
// event interface __Kestrel. The library file carries it encoded; the control reads its own
// members back from those bytes, so names and identifiers can never disagree.
#pragma once

#include <memory>
#include <string>

#include "platform/com/type_library.h"

namespace kestrel {

// The encoded bytes, as DllGetTypeLibrary hands them out.
const std::string& EncodedTypeLibrary();
// The library read back from those bytes.
std::shared_ptr<const win::TypeLibrary> KestrelTypeLibrary();

}  // namespace kestrel
