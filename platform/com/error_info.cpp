#include "platform/com/error_info.h"

#include <mutex>

namespace win {

namespace {

// One record for the process: the components are called from the user-interface thread only.
// (Thread-local storage would make the shared platform library need the dynamic loader by name.)
std::mutex errorLock;
EXCEPINFO lastError;
bool hasError = false;

}  // namespace

HRESULT HresultOfErrorNumber(int32_t number) {
  if (number > 0 && number <= 0xFFFF)
    return MakeHresult(0x800A0000u | static_cast<uint32_t>(number));
  return number;
}

void SetErrorInfo(const EXCEPINFO& info) {
  std::lock_guard guard(errorLock);
  ClearExcepInfo(&lastError);
  lastError.wCode = info.wCode;
  lastError.scode = info.scode;
  lastError.dwHelpContext = info.dwHelpContext;
  lastError.bstrSource = SysAllocStringView(BstrToString(info.bstrSource));
  lastError.bstrDescription = SysAllocStringView(BstrToString(info.bstrDescription));
  lastError.bstrHelpFile = SysAllocStringView(BstrToString(info.bstrHelpFile));
  hasError = true;
}

bool GetErrorInfo(EXCEPINFO* info) {
  std::lock_guard guard(errorLock);
  if (!hasError || info == nullptr) return false;
  ClearExcepInfo(info);
  *info = lastError;
  lastError = EXCEPINFO();
  hasError = false;
  return true;
}

}  // namespace win
