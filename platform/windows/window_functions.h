// user32's window functions on the toolkit's window handles (vb::Form::hWnd): the window region,
// the system move, the mouse capture and the stays-on-top state. A window system (the Qt view)
// registers a WindowHost per shown window and carries out what these functions ask; without one
// the calls still update the platform's tables, so they can be checked headless.
#pragma once

#include <cstdint>

#include "platform/windows/regions.h"

namespace win {

using HWND = std::intptr_t;
using UINT = unsigned int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using LONG = std::int32_t;

constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
constexpr WPARAM HTCAPTION = 2;

constexpr HWND HWND_TOP = 0;
constexpr HWND HWND_BOTTOM = 1;
constexpr HWND HWND_TOPMOST = -1;
constexpr HWND HWND_NOTOPMOST = -2;

constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;

constexpr int GWL_EXSTYLE = -20;
constexpr LONG WS_EX_TOPMOST = 0x00000008;

// What a window system does for one window on these functions' behalf.
class WindowHost {
 public:
  virtual ~WindowHost() = default;
  // The window's region changed (WindowRegionOf tells the new one).
  virtual void WindowRegionChanged(bool redraw) = 0;
  // Lets the system move the window with the pointer until the button is released.
  virtual void StartSystemMove() = 0;
  // Gives up a mouse grab the window holds.
  virtual void ReleaseMouseCapture() = 0;
  virtual void SetStaysOnTop(bool onTop, bool activate) = 0;
};

// The view of a window registers itself while it exists; unregistering a host that is no
// longer the registered one does nothing.
void RegisterWindowHost(HWND hwnd, WindowHost* host);
void UnregisterWindowHost(HWND hwnd, WindowHost* host);
WindowHost* FindWindowHost(HWND hwnd);
// The window was destroyed (its form unloaded): its region and stacking state go with it.
void ForgetWindow(HWND hwnd);

// Sets the window's region; the window owns `region` from now on (its handle is no longer
// valid), and a former region is freed. Region 0 removes the region. Returns 0 for a window
// that does not exist or a region that is not live.
int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw);
// Copies the window's region into `region`; returns its type, ERROR when the window has none.
int GetWindowRgn(HWND hwnd, HRGN region);

// Releases the mouse capture held by any window.
BOOL ReleaseCapture();

// WM_NCLBUTTONDOWN with HTCAPTION starts the system move of the window; other messages are not
// handled and return 0.
LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Moves and sizes the window (pixels, unless SWP_NOMOVE / SWP_NOSIZE) and sets its stacking:
// HWND_TOPMOST keeps it above the windows that are not topmost, HWND_NOTOPMOST undoes that.
// SWP_SHOWWINDOW shows a loaded window, SWP_HIDEWINDOW hides it. FALSE for an unknown window.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
// GWL_EXSTYLE holds WS_EX_TOPMOST while the window stays on top; other indexes give 0.
LONG GetWindowLongA(HWND hwnd, int index);

}  // namespace win
