// The count of component objects alive in the process: every object that holds a LiveObject adds
// one while it lives, so tests can show that each reference handed out was released.
#pragma once

#include <cstdint>

namespace win {

int64_t LiveObjectCount();

class LiveObject {
 public:
  LiveObject();
  LiveObject(const LiveObject&);
  LiveObject& operator=(const LiveObject&) = default;
  ~LiveObject();
};

}  // namespace win
