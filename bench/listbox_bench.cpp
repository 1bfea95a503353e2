// Filling a 30,000-entry sorted list and drawing it once in the Qt view (offscreen), beside the
// same work done with Qt's own string list model. The list settles its order when the view
// first reads it, so the sort is part of "draw". Prints times and the growth of resident memory.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <QApplication>
#include <QListView>
#include <QStringListModel>

#include "bench/bench_timing.h"
#include "platform/controls/controls.h"
#include "platform/files/files.h"
#include "platform/qt/qt_ui_services.h"

namespace {

using bench::Clock;
using bench::Ms;

long RssKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

// Names as a camera writes them, in an order that is not the list's own, in mixed case.
std::vector<std::string> Names(int n) {
  std::vector<std::string> names;
  names.reserve(n);
  for (int i = 0; i < n; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, i % 3 ? "IMG_%05d.JPG" : "dsc_%05d.jpg", i);
    names.emplace_back(name);
  }
  std::shuffle(names.begin(), names.end(), std::mt19937(42));
  return names;
}

struct ListForm : vb::Form {
  ListForm() : Form("frmMain") {
    Move(0, 0, 11700, 9900);
    lstCurFileNames.Move(3840, 3480, 3735, 5910);
    lstCurFileNames.SetSorted(true);
    lstCurFileNames.SetMultiSelect(2);
  }
  vb::ListBox lstCurFileNames{*this, "lstCurFileNames"};
  vb::Label lblStatus{*this, "lblStatus"};
};

struct Figures {
  double fill = 0, draw = 0;
  long rssKiB = 0;
};

Figures Toolkit(const std::vector<std::string>& names) {
  ListForm form;
  form.Show();
  QCoreApplication::processEvents();
  const long before = RssKiB();
  Figures f;
  auto t = Clock::now();
  for (const std::string& name : names) form.lstCurFileNames.AddItem(name);
  f.fill = Ms(t);
  t = Clock::now();
  vb::qt::QtUiServices& ui = static_cast<vb::qt::QtUiServices&>(vb::Ui());
  ui.ViewOf(form)->Flush(true);
  f.draw = Ms(t);
  f.rssKiB = RssKiB() - before;
  form.Unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return f;
}

// A pass that asks for a repaint after every entry, as a long handler with a status line does:
// the view paints at most once a frame, so the pass is not slowed by drawing.
double ToolkitWithRefreshes(const std::vector<std::string>& names) {
  ListForm form;
  form.Show();
  QCoreApplication::processEvents();
  const auto t = Clock::now();
  for (const std::string& name : names) {
    form.lstCurFileNames.AddItem(name);
    form.lblStatus.Refresh();
  }
  static_cast<vb::qt::QtUiServices&>(vb::Ui()).ViewOf(form)->Flush(true);
  const double ms = Ms(t);
  form.Unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return ms;
}

Figures QtModel(const std::vector<std::string>& names) {
  QWidget window;
  window.resize(780, 660);
  auto* view = new QListView(&window);
  view->setGeometry(256, 232, 249, 394);
  view->setUniformItemSizes(true);
  QStringListModel model;
  view->setModel(&model);
  window.show();
  QCoreApplication::processEvents();
  const long before = RssKiB();
  Figures f;
  auto t = Clock::now();
  QStringList list;
  list.reserve(static_cast<qsizetype>(names.size()));
  for (const std::string& name : names) list << QString::fromStdString(name);
  list.sort(Qt::CaseInsensitive);
  model.setStringList(list);
  f.fill = Ms(t);
  t = Clock::now();
  view->doItemsLayout();
  window.repaint();
  f.draw = Ms(t);
  f.rssKiB = RssKiB() - before;
  return f;
}

void Print(const char* what, const Figures& f) {
  std::printf("  %-34s fill %8.2f ms  draw %7.2f ms  total %8.2f ms  memory +%ld KiB\n", what,
              f.fill, f.draw, f.fill + f.draw, f.rssKiB);
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  win::SetDriveTable("c:=/tmp/corvane-bench-listbox;c:\\windows=/tmp/corvane-bench-listbox-win");
  vb::qt::QtUiServices services;
  vb::InstallUiServices(&services);
  // Fonts and styles load on first use; a small pass first keeps that out of the figures.
  Toolkit(Names(100));
  QtModel(Names(100));
  for (int n : {1000, 30000}) {
    const std::vector<std::string> names = Names(n);
    const Figures reference = QtModel(names);
    const Figures toolkit = Toolkit(names);
    std::printf("%d entries, sorted list, drawn once (offscreen):\n", n);
    Print("ListBox + its view", toolkit);
    Print("reference: QStringListModel", reference);
    std::printf("  ratio (total) %.2f\n",
                (toolkit.fill + toolkit.draw) / (reference.fill + reference.draw));
    std::printf("  %-34s total %8.2f ms\n", "ListBox, Refresh after every entry",
                ToolkitWithRefreshes(names));
  }
  std::printf("process resident memory: %ld KiB\n", RssKiB());
  vb::InstallUiServices(nullptr);
  return 0;
}
