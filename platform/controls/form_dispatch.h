// A form as an automation object, for late-bound callers that are handed a window (a control
// library's method that keeps the window on top, or hides it while it waits). The object names the
// form by its window handle: once the form is gone, every member fails with error 364 "Object was
// unloaded" instead of reaching a dead form.
#pragma once

#include "platform/com/unknown.h"

namespace vb {

class Form;

// Dispatch identifiers of the form's members (each is a property, read and write except hWnd).
constexpr win::DISPID DISPID_FORM_HWND = -515;
constexpr win::DISPID DISPID_FORM_LEFT = 0x68030001;
constexpr win::DISPID DISPID_FORM_TOP = 0x68030002;
constexpr win::DISPID DISPID_FORM_WIDTH = 0x68030003;
constexpr win::DISPID DISPID_FORM_HEIGHT = 0x68030004;
constexpr win::DISPID DISPID_FORM_VISIBLE = 0x68030005;
constexpr win::DISPID DISPID_FORM_CAPTION = 0x68030006;

// A new dispatch object (one reference) for `form`: hWnd (32-bit integer), Left, Top, Width and
// Height (twips, 32-bit integers), Visible (truth value: Show / Hide) and Caption (text).
win::IDispatch* NewFormDispatch(Form& form);

}  // namespace vb
