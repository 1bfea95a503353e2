// The control class Kestrel: a dispatch object whose members are the functions of _Kestrel in
// the library's own type library, each bound by its dispatch identifier to one method. The
// control keeps no state between calls.
#pragma once

#include "platform/com/unknown.h"

namespace kestrel {

// A new control, handing out its `riid` interface (IUnknown, IDispatch or _Kestrel).
win::HRESULT CreateKestrel(win::REFIID riid, void** object);

}  // namespace kestrel
