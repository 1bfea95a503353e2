// The table that maps window handles to living forms.
#pragma once

#include <cstdint>

namespace vb {
class Form;
}

namespace vb::detail {

std::intptr_t RegisterFormHandle(Form* form);
void UnregisterFormHandle(std::intptr_t handle);

}  // namespace vb::detail
