#include <cmath>

#include "kestrel/method_args.h"
#include "kestrel/methods.h"
#include "platform/windows/window_functions.h"

namespace kestrel {

namespace {

// Twips per pixel at the reference resolution; the screen's own ratio is not consulted.
constexpr double kTwipsPerPixel = 15;
constexpr win::UINT kShowNoActivate = win::SWP_SHOWWINDOW | win::SWP_NOACTIVATE;

// Reads a number property of `frm` by name.
win::HRESULT ReadNumber(win::DispatchCall& call, win::IDispatch* frm, const char* name,
                        double& number) {
  win::VARIANT value;
  if (const win::HRESULT hr = GetByName(call, frm, name, value); win::FAILED(hr)) return hr;
  const bool converted = win::VariantToR8(value, number);
  win::VariantClear(&value);
  if (!converted) return call.Raise(13, kSource, "Type mismatch");
  return win::S_OK;
}

// Rounds to the nearest pixel, halves to the even neighbour (the default rounding mode).
int ToPixels(double twips) {
  return static_cast<int>(std::nearbyint(twips / kTwipsPerPixel));
}

}  // namespace

win::HRESULT TopMost(win::DispatchCall& call) {
  win::IDispatch* frm = nullptr;
  if (const win::HRESULT hr = ArgObject(call, 0, frm); win::FAILED(hr)) return hr;
  bool onTop = false;
  if (const win::HRESULT hr = ArgIsTrue(call, 1, onTop); win::FAILED(hr)) return hr;
  double hwnd = 0, left = 0, top = 0, width = 0, height = 0;
  const struct {
    const char* name;
    double* value;
  } reads[] = {
      {"hWnd", &hwnd}, {"Left", &left}, {"Top", &top}, {"Width", &width}, {"Height", &height}};
  for (const auto& read : reads) {
    if (const win::HRESULT hr = ReadNumber(call, frm, read.name, *read.value); win::FAILED(hr))
      return hr;
  }
  (void)win::SetWindowPos(static_cast<win::HWND>(hwnd),
                          onTop ? win::HWND_TOPMOST : win::HWND_NOTOPMOST, ToPixels(left),
                          ToPixels(top), ToPixels(width), ToPixels(height), kShowNoActivate);
  return win::S_OK;
}

}  // namespace kestrel
