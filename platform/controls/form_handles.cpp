#include "platform/controls/form_handles.h"

#include <unordered_map>

#include "platform/controls/control.h"

namespace vb {

namespace {

struct HandleTable {
  std::unordered_map<std::intptr_t, Form*> forms;
  // Handles are never reused, so a stale handle names no form rather than a newer one.
  std::intptr_t next = 0x10010;
};

HandleTable& Table() {
  static HandleTable table;
  return table;
}

}  // namespace

namespace detail {

std::intptr_t RegisterFormHandle(Form* form) {
  HandleTable& t = Table();
  const std::intptr_t handle = t.next;
  t.next += 4;
  t.forms[handle] = form;
  return handle;
}

void UnregisterFormHandle(std::intptr_t handle) {
  Table().forms.erase(handle);
}

}  // namespace detail

Form* FormFromHandle(std::intptr_t handle) {
  const auto& forms = Table().forms;
  const auto it = forms.find(handle);
  return it == forms.end() ? nullptr : it->second;
}

}  // namespace vb
