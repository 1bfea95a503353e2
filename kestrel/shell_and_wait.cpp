#include "kestrel/method_args.h"
#include "kestrel/methods.h"
#include "platform/controls/ui_services.h"
#include "platform/process/process.h"

namespace kestrel {

namespace {

// The automation object-error base plus 300.
constexpr int32_t kErrorStartingTask = static_cast<int32_t>(0x8004012C);

}  // namespace

win::HRESULT ShellAndWait(win::DispatchCall& call) {
  win::IDispatch* frm = nullptr;
  if (const win::HRESULT hr = ArgObject(call, 0, frm); win::FAILED(hr)) return hr;
  std::string programName;
  if (const win::HRESULT hr = ArgText(call, 1, programName); win::FAILED(hr)) return hr;
  win::DWORD processId = 0;
  if (!win::StartCommandLine(programName, &processId)) {
    return call.Raise(kErrorStartingTask, "", "Error starting task");
  }
  // The host's windows are not redrawn while it waits, so its window is hidden first.
  if (const win::HRESULT hr = PutByName(call, frm, "Visible", win::MakeVariantBool(false));
      win::FAILED(hr)) {
    return hr;
  }
  vb::DoEvents();
  if (win::HANDLE process = win::OpenProcess(win::SYNCHRONIZE, false, processId)) {
    (void)win::WaitForSingleObject(process, win::INFINITE);
    win::CloseHandle(process);
  }
  return PutByName(call, frm, "Visible", win::MakeVariantBool(true));
}

}  // namespace kestrel
