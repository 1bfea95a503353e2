#include "kestrel/kestrel_identity.h"
#include "kestrel/methods.h"

namespace kestrel {

namespace {

struct Binding {
  win::DISPID id;
  Method method;
};

constexpr Binding kBindings[] = {
    {DISPID_ColConv, &ColConv},
    {DISPID_TopMost, &TopMost},
};

}  // namespace

Method MethodOf(win::DISPID id) {
  for (const Binding& b : kBindings) {
    if (b.id == id) return b.method;
  }
  return nullptr;
}

}  // namespace kestrel
