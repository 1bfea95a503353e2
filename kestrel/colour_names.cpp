#include <string_view>

#include "kestrel/method_args.h"
#include "kestrel/methods.h"

namespace kestrel {

namespace {

struct ColourName {
  std::string_view name;
  int32_t value;
};

// The sixteen colours of the standard palette, as 0x00BBGGRR, in the order they are tested.
constexpr ColourName kColours[] = {
    {"Black", 0x000000},  {"Maroon", 0x000080},  {"Green", 0x008000}, {"Olive", 0x008080},
    {"Navy", 0x800000},   {"Purple", 0x800080},  {"Teal", 0x808000},  {"Grey", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0x0000FF},     {"Lime", 0x00FF00},  {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00},  {"White", 0xFFFFFF},
};

}  // namespace

win::HRESULT ColConv(win::DispatchCall& call) {
  std::string colour;
  if (const win::HRESULT hr = ArgText(call, 0, colour); win::FAILED(hr)) return hr;
  for (const ColourName& c : kColours) {
    // Exact comparison: "black" or "Gray" match nothing and leave the result empty.
    if (c.name != colour) continue;
    if (call.result == nullptr) return win::S_OK;
    // A value that fits 16 bits comes back as a 16-bit integer, as the classic assignment of a
    // literal to a variant makes it.
    *call.result = c.value <= 0x7FFF ? win::MakeVariantI2(static_cast<int16_t>(c.value))
                                     : win::MakeVariantI4(c.value);
    return win::S_OK;
  }
  return win::S_OK;
}

}  // namespace kestrel
