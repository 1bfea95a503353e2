// The services that the toolkit asks of a window system: message boxes, the beep, the screen,
// timers and repaints. The program installs the Qt services at start; tests install the
// recorder with its manual clock. Without an installation, the recorder is used.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vb {

class Completion;
class Form;

constexpr int vbOKOnly = 0;
constexpr int vbYesNo = 4;
constexpr int vbQuestion = 32;
constexpr int vbExclamation = 48;
constexpr int vbOK = 1;
constexpr int vbYes = 6;
constexpr int vbNo = 7;

class UiServices {
 public:
  virtual ~UiServices() = default;
  // A modal message box with the given style (vbOKOnly + vbExclamation, ...); returns the
  // button pressed (vbOK).
  virtual int MessageBox(const std::string& prompt, int style, const std::string& title) = 0;
  virtual void Beep() = 0;
  virtual int ScreenWidthTwips() = 0;
  virtual int ScreenHeightTwips() = 0;
  virtual int TwipsPerPixelX() = 0;
  virtual int TwipsPerPixelY() = 0;
  // Starts a repeating timer; returns a ticket for StopTimer.
  virtual int StartTimer(int intervalMs, std::function<void()> tick) = 0;
  virtual void StopTimer(int ticket) = 0;
  // Lets pending repaints reach the screen (a form's Refresh during a long handler).
  virtual void FlushRepaints() = 0;
  // Returns once `work` is finished. Meanwhile a window system keeps running: repaints, the
  // user's input and every timer go on, so a handler of any form may run nested inside the
  // wait. Without a window system this only blocks.
  virtual void WaitFor(Completion& work);
  // Processes the window messages pending now, once (the classic DoEvents); what arrives while
  // they run waits for the next pass. Headless, only the repaints are flushed.
  virtual void DoEvents() { FlushRepaints(); }
  // A form was shown or hidden (the Qt back end creates, shows and hides its window here).
  virtual void FormShown(Form& form) { (void)form; }
  virtual void FormHidden(Form& form) { (void)form; }
  virtual void FormUnloaded(Form& form) { (void)form; }
};

// Installs the services (not owned); nullptr returns to the built-in recorder.
void InstallUiServices(UiServices* services);
UiServices& Ui();

int MsgBox(const std::string& prompt, int style = vbOKOnly, const std::string& title = "");
void Beep();
void DoEvents();

struct Screen {
  static int Width() { return Ui().ScreenWidthTwips(); }
  static int Height() { return Ui().ScreenHeightTwips(); }
  static int TwipsPerPixelX() { return Ui().TwipsPerPixelX(); }
  static int TwipsPerPixelY() { return Ui().TwipsPerPixelY(); }
};

// Headless services for tests: message boxes are recorded and answered (OK, or the next of
// `answers` for a box with a choice), beeps are counted,
// timers run on a manual clock that the test advances.
class RecordingUi : public UiServices {
 public:
  struct Message {
    std::string prompt;
    int style;
    std::string title;
  };

  int MessageBox(const std::string& prompt, int style, const std::string& title) override;
  void Beep() override { ++beeps; }
  int ScreenWidthTwips() override { return screenWidthPixels * twipsPerPixel; }
  int ScreenHeightTwips() override { return screenHeightPixels * twipsPerPixel; }
  int TwipsPerPixelX() override { return twipsPerPixel; }
  int TwipsPerPixelY() override { return twipsPerPixel; }
  int StartTimer(int intervalMs, std::function<void()> tick) override;
  void StopTimer(int ticket) override;
  void FlushRepaints() override { ++flushes; }
  // Counts the wait and runs onWait (the user acting while the work runs), then blocks: the
  // manual clock stands still unless the hook moves it.
  void WaitFor(Completion& work) override;

  // Moves the manual clock forward, running every timer tick that falls due, in time order.
  void Advance(int ms);
  // The manual clock's time in ms since the recorder was made, and the timers now running.
  long long Now() const { return now_; }
  int RunningTimers() const { return static_cast<int>(timers_.size()); }

  std::vector<Message> messages;
  // Answers to boxes that offer a choice (vbYesNo ...), taken in order; with none left such a
  // box is answered No (or Cancel), which changes nothing.
  std::vector<int> answers;
  // Runs inside MessageBox before it returns (a test can act while the box "is open").
  std::function<void(const Message&)> onMessage;
  std::function<void(Completion& work)> onWait;
  int beeps = 0;
  int flushes = 0;
  int waits = 0;
  int screenWidthPixels = 1920, screenHeightPixels = 1080, twipsPerPixel = 15;

 private:
  struct PendingTimer {
    int ticket;
    int interval;
    long long due;
    std::function<void()> tick;
  };
  std::vector<PendingTimer> timers_;
  long long now_ = 0;
  int nextTicket_ = 1;
};

}  // namespace vb
