// What keeps the library loaded: its living objects (controls and class factories) and the locks
// on its class factory. DllCanUnloadNow answers yes only when both are zero.
#pragma once

namespace kestrel {

void ObjectCreated();
void ObjectDestroyed();
void LockModule();
void UnlockModule();
bool ModuleInUse();

// Held by every object of the library for its lifetime.
class ModuleObject {
 public:
  ModuleObject() { ObjectCreated(); }
  ModuleObject(const ModuleObject&) = delete;
  ModuleObject& operator=(const ModuleObject&) = delete;
  ~ModuleObject() { ObjectDestroyed(); }
};

}  // namespace kestrel
