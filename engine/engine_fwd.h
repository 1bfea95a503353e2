// The engine context, declared for the headers of single routines.
#pragma once

namespace engine {
struct Engine;
struct MainControls;
}  // namespace engine
