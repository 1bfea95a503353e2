// The class factory of Kestrel, as DllGetClassObject hands it out.
#pragma once

#include "platform/com/unknown.h"

namespace kestrel {

// A new factory (one reference); it counts as an object of the library while it lives.
win::IClassFactory* NewKestrelFactory();

}  // namespace kestrel
