#include "platform/windows/window_functions.h"

#include <unordered_map>
#include <vector>

#include "platform/controls/control.h"
#include "platform/controls/ui_services.h"
#include "platform/windows/region_store.h"
#include "platform/windows/region_table.h"

namespace win {
namespace {

// Hosts and stacking flags live on the one user-interface thread, as the windows do.
std::unordered_map<HWND, WindowHost*>& Hosts() {
  static std::unordered_map<HWND, WindowHost*> hosts;
  return hosts;
}

std::unordered_map<HWND, bool>& TopMostFlags() {
  static std::unordered_map<HWND, bool> flags;
  return flags;
}

bool WindowExists(HWND hwnd) {
  return hwnd != 0 && (vb::FormFromHandle(hwnd) != nullptr || FindWindowHost(hwnd) != nullptr);
}

}  // namespace

void RegisterWindowHost(HWND hwnd, WindowHost* host) {
  Hosts()[hwnd] = host;
}

void UnregisterWindowHost(HWND hwnd, WindowHost* host) {
  auto it = Hosts().find(hwnd);
  if (it != Hosts().end() && it->second == host) Hosts().erase(it);
}

WindowHost* FindWindowHost(HWND hwnd) {
  auto it = Hosts().find(hwnd);
  return it == Hosts().end() ? nullptr : it->second;
}

void ForgetWindow(HWND hwnd) {
  TopMostFlags().erase(hwnd);
  auto& table = RegionTable::Get();
  std::lock_guard lock(table.mutex);
  table.windowRegions.erase(hwnd);
}

int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw) {
  if (!WindowExists(hwnd)) return 0;
  {
    auto& table = RegionTable::Get();
    std::lock_guard lock(table.mutex);
    if (region == 0) {
      table.windowRegions.erase(hwnd);
    } else {
      auto it = table.regions.find(region);
      if (it == table.regions.end()) return 0;
      // The window owns the region now: the handle dies, as after DeleteObject.
      table.windowRegions[hwnd] = std::move(it->second);
      table.regions.erase(it);
    }
  }
  if (WindowHost* host = FindWindowHost(hwnd)) host->WindowRegionChanged(redraw != FALSE);
  return 1;
}

bool WindowRegionPixels(HWND hwnd, QRegion* pixels) {
  auto& table = RegionTable::Get();
  std::lock_guard lock(table.mutex);
  auto it = table.windowRegions.find(hwnd);
  if (it == table.windowRegions.end()) return false;
  if (pixels) *pixels = it->second;
  return true;
}

int GetWindowRgn(HWND hwnd, HRGN region) {
  QRegion pixels;
  if (!WindowRegionPixels(hwnd, &pixels)) return ERROR;
  auto& table = RegionTable::Get();
  std::lock_guard lock(table.mutex);
  auto it = table.regions.find(region);
  if (it == table.regions.end()) return ERROR;
  it->second = pixels;
  return RegionType(pixels);
}

BOOL ReleaseCapture() {
  // A host may unregister while releasing; walk a copy.
  std::vector<WindowHost*> hosts;
  for (auto& [hwnd, host] : Hosts()) hosts.push_back(host);
  for (WindowHost* host : hosts) host->ReleaseMouseCapture();
  return TRUE;
}

LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  (void)lParam;
  if (message != WM_NCLBUTTONDOWN || wParam != HTCAPTION) return 0;
  if (WindowHost* host = FindWindowHost(hwnd)) host->StartSystemMove();
  return 0;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  if (!WindowExists(hwnd)) return FALSE;
  vb::Form* form = vb::FormFromHandle(hwnd);
  if (form && (flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) {
    const int tx = vb::Screen::TwipsPerPixelX(), ty = vb::Screen::TwipsPerPixelY();
    const bool move = !(flags & SWP_NOMOVE), size = !(flags & SWP_NOSIZE);
    form->Move(move ? x * tx : form->Left(), move ? y * ty : form->Top(),
               size ? cx * tx : form->Width(), size ? cy * ty : form->Height());
  }
  if (!(flags & SWP_NOZORDER) && (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST)) {
    const bool onTop = insertAfter == HWND_TOPMOST;
    TopMostFlags()[hwnd] = onTop;
    if (WindowHost* host = FindWindowHost(hwnd))
      host->SetStaysOnTop(onTop, !(flags & SWP_NOACTIVATE));
  }
  if (form && form->Loaded() && (flags & SWP_SHOWWINDOW) && !form->Visible()) form->Show();
  if (form && (flags & SWP_HIDEWINDOW) && form->Visible()) form->Hide();
  return TRUE;
}

LONG GetWindowLongA(HWND hwnd, int index) {
  if (index != GWL_EXSTYLE) return 0;
  auto it = TopMostFlags().find(hwnd);
  return it != TopMostFlags().end() && it->second ? WS_EX_TOPMOST : 0;
}

}  // namespace win
