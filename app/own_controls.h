// The controls the program brings with it: KestrelOCX, whose control the picture viewer's panel
// creates by its programmatic identifier.
#pragma once

namespace app {

inline constexpr const char* kKestrelProgId = "KestrelOCX.Kestrel";
inline constexpr const char* kKestrelLibrary = "KestrelOCX.so";

// Registers KestrelOCX for the user when it is not registered yet (the class registry is per
// user): the library beside the program's platform library. Quiet: without the library the
// program starts as before.
void RegisterOwnControls();

}  // namespace app
