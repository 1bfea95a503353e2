// The classic window toolkit, headless: forms and controls are plain objects with the classic
// properties and events. Geometry is in twips. A view (platform/qt) may attach to a form and
// mirror it; nothing here needs a display.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vb {

class Form;
class Control;

// Mouse buttons and shift state as the classic events pass them.
constexpr int vbLeftButton = 1;
constexpr int vbRightButton = 2;
constexpr int vbShiftMask = 1;
constexpr int vbCtrlMask = 2;
constexpr int vbAltMask = 4;
// What a drop would do, as OLEDragOver answers it.
constexpr int vbDropEffectNone = 0;
constexpr int vbDropEffectCopy = 1;

// Handlers take what the classic events take; unused arguments may be ignored.
using MouseHandler = std::function<void(int button, int shift, float x, float y)>;
using Handler = std::function<void()>;
using KeyPressHandler = std::function<void(int& keyAscii)>;

// What changed on a control, so that a view repaints only what it must.
enum class Aspect {
  Geometry,
  Visible,
  Enabled,
  Text,
  Value,
  Items,
  Selection,
  Picture,
  Style,
  Repaint
};

// A view attached to a form hears of every change of the form and its controls.
class FormObserver {
 public:
  virtual ~FormObserver() = default;
  virtual void ControlChanged(Control& control, Aspect aspect) = 0;
  virtual void FormChanged(Form& form, Aspect aspect) = 0;
};

// Base of every control. Setters share one shape: return if unchanged, assign, run the
// control's own event, ask the view to repaint.
class Control {
 public:
  Control(Form& form, std::string name, Control* container = nullptr);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& Name() const { return name_; }
  Form& Parent() const { return form_; }
  Control* Container() const { return container_; }

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void Move(int left, int top, int width, int height);

  // Visible is the control's own flag; IsShown() also asks its containers and the form.
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool IsShown() const;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  uint32_t BackColor() const { return backColor_; }
  void SetBackColor(uint32_t color);
  uint32_t ForeColor() const { return foreColor_; }
  void SetForeColor(uint32_t color);
  const std::string& FontName() const { return fontName_; }
  float FontSize() const { return fontSize_; }
  bool FontBold() const { return fontBold_; }
  void SetFont(const std::string& name, float size, bool bold = false);
  const std::string& ToolTipText() const { return toolTip_; }
  void SetToolTipText(const std::string& text);
  // The name a screen reader says for the control (an image button's caption, the label beside
  // a text box); reported as Aspect::Style.
  const std::string& AccessibleName() const { return accessibleName_; }
  void SetAccessibleName(const std::string& name);
  int TabIndex() const { return tabIndex_; }
  void SetTabIndex(int index) { tabIndex_ = index; }

  // True when the user's input reaches the control: shown, enabled, and its containers and the
  // form enabled too (a disabled control ignores the pointer and the keys).
  bool AcceptsInput() const;

  // Stacking: ZOrder(0) brings the control to the front, ZOrder(1) sends it to the back.
  // Without a call, a control created later lies in front of one created earlier. A restack is
  // reported to the view as Aspect::Geometry.
  void ZOrder(int position = 0);
  int StackIndex() const;  // 0 = backmost

  // Asks the view to repaint the control (coalesced by the view).
  void Refresh();

  MouseHandler MouseMove, MouseDown, MouseUp;
  Handler Click, DblClick;
  KeyPressHandler KeyPress;

  // Input from the user (the view or a test): runs the events in the classic order.
  virtual void UserMouseMove(int button, int shift, float x, float y);
  virtual void UserMouseDown(int button, int shift, float x, float y);
  virtual void UserMouseUp(int button, int shift, float x, float y);
  virtual void UserClick();
  virtual void UserDblClick();
  virtual void UserKeyPress(int keyAscii);

 protected:
  void Notify(Aspect aspect);
  static void Fire(const Handler& h) {
    if (h) h();
  }
  // The form was loaded or unloaded (timers run only while their form is loaded).
  virtual void FormLoadChanged() {}

 private:
  friend class Form;
  Form& form_;
  std::string name_;
  Control* container_;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true, enabled_ = true;
  uint32_t backColor_ = 0x8000000F, foreColor_ = 0x80000012;
  std::string fontName_ = "MS Sans Serif";
  float fontSize_ = 8.25f;
  bool fontBold_ = false;
  std::string toolTip_;
  std::string accessibleName_;
  int tabIndex_ = 0;
};

// A top-level window. Controls are members of the derived form class and register themselves
// in creation order.
class Form {
 public:
  explicit Form(std::string name);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& Name() const { return name_; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);

  // Outer size in twips; the view sizes the window's inner area to it.
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void Move(int left, int top, int width, int height);
  uint32_t BackColor() const { return backColor_; }
  void SetBackColor(uint32_t color);

  // Show runs Load the first time; Unload runs Unload and hides the form. A form exists once.
  // LoadForm loads it without showing it (the classic Load statement); Hide on a form that is
  // not loaded loads it too. After Unload, the next Show or LoadForm runs Load again.
  void Show();
  void LoadForm();
  void Hide();
  void Unload();
  bool Visible() const { return visible_; }
  bool Loaded() const { return loaded_; }
  // A disabled form ignores the user's input on itself and on its controls.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // 0 normal, 1 minimised, 2 maximised; a change is reported as Aspect::Geometry.
  int WindowState() const { return windowState_; }
  void SetWindowState(int state);
  // 0 none (no title bar, no frame), 1 fixed single, 2 sizable (the default), 3 fixed dialog,
  // 4 fixed tool window, 5 sizable tool window; a change is reported as Aspect::Style.
  int BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(int style) {
    if (style < 0 || style > 5 || style == borderStyle_) return;
    borderStyle_ = style;
    NotifyForm(Aspect::Style);
  }
  void Refresh();
  // The form that owns this one (0: none), as a window handle. An owned window stays above its
  // owner, also above an owner that covers the whole screen; a change is reported as
  // Aspect::Style.
  std::intptr_t OwnerHandle() const { return owner_; }
  void SetOwner(const Form* owner) {
    const std::intptr_t handle = owner ? owner->hWnd() : 0;
    if (handle == owner_) return;
    owner_ = handle;
    NotifyForm(Aspect::Style);
  }

  // Where the window opens each time it is shown after loading (vbStartUpManual ..., see
  // start_up_position.h): where Left and Top say (the default), centred over the form `over`
  // (the screen when that form shows no window), centred on the screen, or where the window
  // system puts it. A centred window is kept inside the screen's work area.
  int StartUpPosition() const { return startUpPosition_; }
  std::intptr_t StartUpOver() const { return startUpOver_; }
  void SetStartUpPosition(int position, const Form* over = nullptr) {
    startUpPosition_ = position;
    startUpOver_ = over ? over->hWnd() : 0;
  }

  // Files dragged from another program (a file manager) onto the window, on its surface or on
  // any of its controls, as Windows paths (entries outside every drive are left out): with
  // OLEDropMode 1 OLEDragOver may refuse them (effect = vbDropEffectNone) and OLEDragDrop takes
  // them; with 0, the default, every drop is refused. A change is reported as Aspect::Style.
  int OLEDropMode() const { return oleDropMode_; }
  void SetOLEDropMode(int mode);
  std::function<void(const std::vector<std::string>& files, int& effect)> OLEDragOver;
  std::function<void(const std::vector<std::string>& files)> OLEDragDrop;
  // Input from the view: whether the form takes these files now, and the drop itself (false
  // when refused).
  bool UserDragOver(const std::vector<std::string>& files);
  bool UserDragDrop(const std::vector<std::string>& files);

  // The window handle the platform/windows functions take (region, move, stacking).
  std::intptr_t hWnd() const { return hwnd_; }

  const std::vector<Control*>& Controls() const { return controls_; }
  Control* FindControl(const std::string& name) const;

  void Attach(FormObserver* observer);
  void Detach(FormObserver* observer);

  Handler Load, Unload_, Activate;
  MouseHandler MouseMove, MouseDown, MouseUp;
  KeyPressHandler KeyPress;
  std::function<void(int& cancel)> QueryUnload;

  // Input from the user on the form's own surface.
  void UserMouseMove(int button, int shift, float x, float y);
  void UserMouseDown(int button, int shift, float x, float y);
  void UserMouseUp(int button, int shift, float x, float y);
  void UserKeyPress(int keyAscii);
  void UserClose();  // the window system's close: QueryUnload, then Unload
  // Escape on the form or any of its controls: clicks the command button whose Cancel is set,
  // when it takes input. False when there is none (the key then goes on as usual).
  bool UserCancel();

 private:
  friend class Control;
  void Register(Control* control);
  void Unregister(Control* control);
  void NotifyControl(Control& control, Aspect aspect);
  void NotifyForm(Aspect aspect);
  void Restack(Control* control, int position);

  std::string name_;
  std::string caption_;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  uint32_t backColor_ = 0x8000000F;
  bool visible_ = false, loaded_ = false, enabled_ = true, unloading_ = false;
  int windowState_ = 0;
  int borderStyle_ = 2;
  std::intptr_t owner_ = 0;
  int startUpPosition_ = 0;
  int oleDropMode_ = 0;
  std::intptr_t startUpOver_ = 0;
  std::intptr_t hwnd_;
  std::vector<Control*> controls_;  // stacking order, backmost first
  std::vector<FormObserver*> observers_;
};

// The form whose hWnd() is `handle`; nullptr for a handle that names no living form.
Form* FormFromHandle(std::intptr_t handle);

}  // namespace vb
