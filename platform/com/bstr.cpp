#include "platform/com/bstr.h"

#include <cstdlib>
#include <cstring>

namespace win {

namespace {

constexpr std::size_t kPrefix = sizeof(uint32_t);

uint32_t* Header(BSTR text) {
  return reinterpret_cast<uint32_t*>(text - kPrefix);
}

}  // namespace

BSTR SysAllocStringLen(const char* text, uint32_t length) {
  // The prefix keeps the text aligned for the 32-bit length the way the classic allocator does.
  auto* block = static_cast<char*>(std::malloc(kPrefix + std::size_t{length} + 1));
  if (block == nullptr) return nullptr;
  std::memcpy(block, &length, kPrefix);
  BSTR result = block + kPrefix;
  if (text != nullptr) {
    std::memcpy(result, text, length);
  } else {
    std::memset(result, 0, length);
  }
  result[length] = '\0';
  return result;
}

BSTR SysAllocString(const char* text) {
  if (text == nullptr) return nullptr;
  return SysAllocStringLen(text, static_cast<uint32_t>(std::strlen(text)));
}

BSTR SysAllocStringView(std::string_view text) {
  return SysAllocStringLen(text.data(), static_cast<uint32_t>(text.size()));
}

void SysFreeString(BSTR text) {
  if (text == nullptr) return;
  std::free(text - kPrefix);
}

bool SysReAllocString(BSTR* target, const char* text) {
  if (target == nullptr) return false;
  BSTR copy = SysAllocString(text == nullptr ? "" : text);
  if (copy == nullptr) return false;
  SysFreeString(*target);
  *target = copy;
  return true;
}

uint32_t SysStringLen(BSTR text) {
  return text == nullptr ? 0 : *Header(text);
}

uint32_t SysStringByteLen(BSTR text) {
  return SysStringLen(text);
}

std::string BstrToString(BSTR text) {
  if (text == nullptr) return {};
  return std::string(text, SysStringLen(text));
}

}  // namespace win
