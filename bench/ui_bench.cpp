// Opening a folder of 30,000 files through txtPath in the running main window under Xvfb: the
// time from the last keystroke until the list of current names is filled and painted, beside
// the headless LoadFileList of the same folder and a raw readdir of it, in the same run; then
// scrolling the painted list to its end, and the program's resident memory with the list.
// Without a display the benchmark runs itself again under xvfb-run.
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include "app/artwork.h"
#include "app/frm_main.h"
#include "bench/bench_timing.h"
#include "engine/file_list.h"
#include "platform/files/files.h"
#include "platform/qt/qt_ui_services.h"
#include "settings/app_settings.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::Median;
using bench::Ms;

constexpr int kFiles = 30000;

long RssKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

double RawReaddirMs(const fs::path& folder, int* count) {
  const auto t = Clock::now();
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* e = readdir(dir)) {
      if (e->d_name[0] != '.') names.emplace_back(e->d_name);
    }
    closedir(dir);
  }
  std::sort(names.begin(), names.end());
  *count = static_cast<int>(names.size());
  return Ms(t);
}

// Notes the paints of one widget.
class PaintWatch : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
  int paints = 0;
};

int ReRunUnderXvfb(char* self) {
  setenv("CORVANE_BENCH_UI_INNER", "1", 1);
  execlp("xvfb-run", "xvfb-run", "-a", "-s", "-screen 0 1280x800x24", self,
         static_cast<char*>(nullptr));
  std::printf("bench_ui: no display and no xvfb-run; nothing measured\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const char* display = std::getenv("DISPLAY");
  if ((display == nullptr || *display == '\0') &&
      std::getenv("CORVANE_BENCH_UI_INNER") == nullptr) {
    return ReRunUnderXvfb(argv[0]);
  }
  const fs::path root =
      fs::temp_directory_path() / ("corvane-bench-ui-" + std::to_string(getpid()));
  const fs::path folder = root / "c" / "photos" / "big";
  fs::create_directories(folder);
  fs::create_directories(root / "c" / "corvane");
  fs::create_directories(root / "win");
  for (int i = 0; i < kFiles; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "IMG_%05d.JPG", (i * 7919) % kFiles);
    std::ofstream(folder / name);
  }
  win::SetDriveTable("c:=" + (root / "c").string() + ";c:\\windows=" + (root / "win").string());
  app::VersionTitle = "Corvane v5.5";
  const std::string path = "c:\\photos\\big";

  QApplication application(argc, argv);
  auto services = std::make_unique<vb::qt::QtUiServices>();
  vb::InstallUiServices(services.get());
  AppSettings settings;
  const long rssBefore = RssKiB();
  app::frmMain main(settings, app::MainWindowLinks{}, "c:\\corvane\\settings.ini");
  main.Show();
  vb::qt::FormView* view = services->ViewOf(main);
  if (view == nullptr || !QTest::qWaitForWindowExposed(view)) {
    std::printf("bench_ui: the main window did not appear\n");
    return 1;
  }
  auto* list = qobject_cast<QAbstractScrollArea*>(view->WidgetOf(main.lstCurFileNames));
  PaintWatch watch;
  list->viewport()->installEventFilter(&watch);

  constexpr int kRounds = 5;
  std::vector<double> filled, painted, headless, raw;
  int rawCount = 0;
  long rssWithList = 0;
  // A second main window that is never shown: the same lists, read headless by the engine. The
  // first read of a sorted list settles its order, so the reference reads it once as the view
  // does. It is made after the memory of the program with its one list is taken.
  std::unique_ptr<app::frmMain> reference;
  for (int round = 0; round < kRounds; ++round) {
    // Everything but the last keystroke: the folder "c:\photos\bi" does not exist.
    main.txtPath.SetText(path.substr(0, path.size() - 1));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const int paintsBefore = watch.paints;
    const auto typed = Clock::now();
    main.txtPath.UserKeyPress(path.back());
    filled.push_back(Ms(typed));
    while (watch.paints == paintsBefore) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    painted.push_back(Ms(typed));
    if (!reference) {
      rssWithList = RssKiB();
      reference = std::make_unique<app::frmMain>(settings, app::MainWindowLinks{},
                                                 "c:\\corvane\\settings.ini");
      reference->txtPath.SetText(path);
    }

    const auto start = Clock::now();
    engine::LoadFileList(reference->Engine());
    (void)reference->lstCurFileNames.List(0);
    headless.push_back(Ms(start));
    raw.push_back(RawReaddirMs(folder, &rawCount));
  }

  // Scrolling to the end in steps of 20 pages; the slowest step is what a user would feel.
  QScrollBar* bar = list->verticalScrollBar();
  double slowestStepMs = 0;
  int steps = 0;
  const auto scrollStart = Clock::now();
  while (bar->value() < bar->maximum()) {
    const int paints = watch.paints;
    const auto step = Clock::now();
    bar->setValue(std::min(bar->maximum(), bar->value() + 20 * bar->pageStep()));
    while (watch.paints == paints) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    slowestStepMs = std::max(slowestStepMs, Ms(step));
    ++steps;
  }
  const double scrollMs = Ms(scrollStart);
  const double filledMs = Median(filled), paintedMs = Median(painted);
  const double headlessMs = Median(headless), rawMs = Median(raw);

  std::printf("folder of %d files (%d by readdir), %d listed; medians of %d rounds\n", kFiles,
              rawCount, main.lstCurFileNames.ListCount(), kRounds);
  std::printf("last keystroke to list filled        %8.1f ms\n", filledMs);
  std::printf("last keystroke to list painted       %8.1f ms\n", paintedMs);
  std::printf("headless LoadFileList (reference)    %8.1f ms   ratio %.2f (target <= 2)\n",
              headlessMs, paintedMs / headlessMs);
  std::printf("raw readdir + sort (reference)       %8.1f ms\n", rawMs);
  std::printf("scroll to the end: %d steps in       %8.1f ms, slowest step %.1f ms\n", steps,
              scrollMs, slowestStepMs);
  std::printf(
      "resident memory with the list        %8.1f MB   (before the window %.1f MB; target < 150)\n",
      rssWithList / 1024.0, rssBefore / 1024.0);

  reference->Unload();
  main.Unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  vb::InstallUiServices(nullptr);
  std::error_code ec;
  fs::remove_all(root, ec);
  return 0;
}
