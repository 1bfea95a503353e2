// The toolkit's services on Qt: message boxes, the beep, the screen, QTimer-backed timers, and
// one FormView per shown form.
#pragma once

#include <map>
#include <memory>

#include <QObject>
#include <QPointer>

#include "platform/controls/ui_services.h"
#include "platform/qt/form_view.h"

class QTimer;

namespace vb::qt {

class QtUiServices : public UiServices {
 public:
  QtUiServices();
  ~QtUiServices() override;

  int MessageBox(const std::string& prompt, int style, const std::string& title) override;
  void Beep() override;
  int ScreenWidthTwips() override;
  int ScreenHeightTwips() override;
  int TwipsPerPixelX() override;
  int TwipsPerPixelY() override;
  int StartTimer(int intervalMs, std::function<void()> tick) override;
  void StopTimer(int ticket) override;
  void FlushRepaints() override;
  // Runs a local event loop until the work is finished or the application quits.
  void WaitFor(Completion& work) override;
  void DoEvents() override;
  void FormShown(Form& form) override;
  void FormHidden(Form& form) override;
  void FormUnloaded(Form& form) override;

  // The window of a form (nullptr when it has none now).
  FormView* ViewOf(const Form& form) const;
  // Quit the event loop once every form that had a window is unloaded (the program's rule).
  void SetQuitWhenAllUnloaded(bool quit) { quitWhenAllUnloaded_ = quit; }

 private:
  class DeadFormGuard;
  void DropDeadViews();

  std::map<std::intptr_t, QPointer<FormView>> views_;
  std::map<int, QPointer<QTimer>> timers_;
  int nextTicket_ = 1;
  bool quitWhenAllUnloaded_ = false;
  std::unique_ptr<DeadFormGuard> guard_;
};

}  // namespace vb::qt
