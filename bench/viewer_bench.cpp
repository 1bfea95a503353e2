// The thumbnail and the picture viewer on a 24-megapixel photograph, in the running program's
// windows under Xvfb (1920 x 1080): the time from the click to the painted picture, beside a raw
// libjpeg decode of the same file at the scale shown, in the same run; the viewer's step without
// and with the picture decoded ahead; and the resident memory while viewing. Without the inner
// flag the benchmark runs itself again under xvfb-run.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include "app/frm_main.h"
#include "app/frm_pic_control.h"
#include "app/frm_show_pic.h"
#include "bench/bench_timing.h"
#include "platform/files/files.h"
#include "platform/qt/qt_ui_services.h"
#include "settings/app_settings.h"

// Last: it defines TRUE and FALSE as macros.
#include <jpeglib.h>

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::Median;
using bench::Ms;

constexpr int kWidth = 6000, kHeight = 4000;
constexpr int kRounds = 5;

// A field of /proc/self/status in KiB: VmRSS (resident now) or VmHWM (the peak since the last
// reset).
long StatusKiB(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field, 0) == 0) return std::strtol(line.c_str() + field.size(), nullptr, 10);
  }
  return -1;
}

long RssKiB() {
  return StatusKiB("VmRSS:");
}

// The peak is counted from here on: the photographs drawn for the benchmark are not the viewer's.
void ResetPeak() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

// A photograph-like picture: a sky gradient, shapes and a fine grain, so that the entropy coder
// has as much to do as with a camera's picture.
void WritePhotograph(const fs::path& file, unsigned seed) {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  QPainter painter(&image);
  QLinearGradient sky(0, 0, 0, kHeight);
  sky.setColorAt(0, QColor(246, 178, 107));
  sky.setColorAt(1, QColor(45, 74, 105));
  painter.fillRect(image.rect(), sky);
  std::mt19937 random(seed);
  for (int i = 0; i < 400; ++i) {
    painter.setBrush(QColor::fromHsv(static_cast<int>(random() % 360), 120, 200, 160));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(static_cast<int>(random() % kWidth), static_cast<int>(random() % kHeight),
                        static_cast<int>(80 + random() % 600),
                        static_cast<int>(80 + random() % 600));
  }
  painter.end();
  for (int y = 0; y < kHeight; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < kWidth; ++x) {
      const int grain = static_cast<int>(random() % 17) - 8;
      const QRgb p = line[x];
      line[x] = qRgb(std::clamp(qRed(p) + grain, 0, 255), std::clamp(qGreen(p) + grain, 0, 255),
                     std::clamp(qBlue(p) + grain, 0, 255));
    }
  }
  image.save(QString::fromStdString(file.string()), "JPEG", 90);
}

struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

// libjpeg alone: the file decoded at scale_num / 8, every scanline read. Returns the time in ms
// and the decoded size.
double RawDecodeMs(const fs::path& file, int eighths, int* width, int* height) {
  const auto t = Clock::now();
  FILE* in = std::fopen(file.c_str(), "rb");
  if (in == nullptr) return -1;
  jpeg_decompress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = [](j_common_ptr common) {
    std::longjmp(reinterpret_cast<JpegError*>(common->err)->jump, 1);
  };
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    std::fclose(in);
    return -1;
  }
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, in);
  jpeg_read_header(&info, TRUE);
  info.scale_num = static_cast<unsigned>(eighths);
  info.scale_denom = 8;
  jpeg_start_decompress(&info);
  std::vector<unsigned char> row(info.output_width * info.output_components);
  while (info.output_scanline < info.output_height) {
    JSAMPROW rows[] = {row.data()};
    jpeg_read_scanlines(&info, rows, 1);
  }
  *width = static_cast<int>(info.output_width);
  *height = static_cast<int>(info.output_height);
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  std::fclose(in);
  return Ms(t);
}

// The smallest decode that libjpeg can make of the file that still covers `width` x `height`.
int EighthsFor(int width, int height) {
  for (int m = 1; m <= 8; ++m)
    if (kWidth * m / 8 >= width && kHeight * m / 8 >= height) return m;
  return 8;
}

void Settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

int ReRunUnderXvfb(char* self) {
  setenv("CORVANE_BENCH_VIEWER_INNER", "1", 1);
  execlp("xvfb-run", "xvfb-run", "-a", "-s", "-screen 0 1920x1080x24", self,
         static_cast<char*>(nullptr));
  std::printf("bench_viewer: no xvfb-run; nothing measured\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("CORVANE_BENCH_VIEWER_INNER") == nullptr) return ReRunUnderXvfb(argv[0]);
  const fs::path root =
      fs::temp_directory_path() / ("corvane-bench-viewer-" + std::to_string(getpid()));
  const fs::path folder = root / "c" / "photos" / "big";
  fs::create_directories(folder);
  fs::create_directories(root / "c" / "corvane");
  fs::create_directories(root / "win");
  fs::create_directories(root / "config");
  setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);

  QApplication application(argc, argv);
  // Three photographs, so that a step never returns to the picture it leaves.
  const char* names[] = {"DSC_0001.jpg", "DSC_0002.jpg", "DSC_0003.jpg"};
  for (unsigned i = 0; i < 3; ++i) WritePhotograph(folder / names[i], 7 + i);
  std::ofstream(folder / "notes.txt") << "notes";
  std::printf("photographs: %d x %d, %.1f MB each\n", kWidth, kHeight,
              static_cast<double>(fs::file_size(folder / names[0])) / 1e6);

  win::SetDriveTable("c:=" + (root / "c").string() + ";c:\\windows=" + (root / "win").string());
  app::VersionTitle = "Corvane v5.5";
  auto services = std::make_unique<vb::qt::QtUiServices>();
  vb::InstallUiServices(services.get());
  AppSettings settings;
  app::frmMain main(settings, app::MainWindowLinks{}, "c:\\corvane\\settings.ini");
  main.Show();
  vb::qt::FormView* view = services->ViewOf(main);
  if (view == nullptr || !QTest::qWaitForWindowExposed(view)) {
    std::printf("bench_viewer: the main window did not appear\n");
    return 1;
  }
  main.txtPath.SetText("c:\\photos\\big");
  // The first click shows the exclusion hint: answered as it opens, before anything is timed.
  QTimer::singleShot(0, [] {
    if (QWidget* box = QApplication::activeModalWidget()) box->close();
  });
  main.lstCurFileNames.UserSelect(3, 0);
  Settle();
  const long rssStart = RssKiB();
  ResetPeak();

  // Thumbnail: the click on the list entry until the thumbnail's widget has painted.
  QWidget* thumb = view->WidgetOf(main.imgThumb);
  std::vector<double> thumbnail, thumbnailRaw;
  int rw = 0, rh = 0;
  for (int round = 0; round < kRounds; ++round) {
    const int entry = round % 3;
    const auto t = Clock::now();
    main.lstCurFileNames.UserSelect(entry, 0);
    thumb->repaint();
    thumbnail.push_back(Ms(t));
    thumbnailRaw.push_back(RawDecodeMs(folder / names[entry], 1, &rw, &rh));
  }
  std::printf(
      "thumbnail, click to painted (%d x %d): %.1f ms; libjpeg at 1/8 (%d x %d): %.1f ms;"
      " ratio %.2f (target <= 1.5)\n",
      thumb->width(), thumb->height(), Median(thumbnail), rw, rh, Median(thumbnailRaw),
      Median(thumbnail) / Median(thumbnailRaw));

  // Viewer: open on the first photograph, then step forward with the next button.
  main.lstCurFileNames.UserSelect(0, 0);
  main.imgThumb.UserClick();
  Settle();
  app::frmShowPic& window = main.Viewer().ShowPic();
  app::frmPicControl& panel = main.Viewer().PicControl();
  vb::qt::FormView* pictureView = services->ViewOf(window);
  if (pictureView == nullptr || !QTest::qWaitForWindowExposed(pictureView)) {
    std::printf("bench_viewer: the viewer did not appear\n");
    return 1;
  }
  QWidget* picture = pictureView->WidgetOf(window.imgShowPic);
  std::vector<double> cold, warm, raw, rawHalf;
  long rssViewing = 0;
  for (int round = 0; round < kRounds; ++round) {
    // Not decoded ahead: the prefetch is dropped before the step.
    vb::FinishPrefetch();
    auto t = Clock::now();
    panel.cmdFwd.UserClick();
    picture->repaint();
    cold.push_back(Ms(t));
    const fs::path shown = folder / main.CurPicName();
    rssViewing = std::max(rssViewing, RssKiB());
    // Decoded ahead: the next picture had time to decode while this one was shown.
    QTest::qWait(600);
    t = Clock::now();
    panel.cmdFwd.UserClick();
    picture->repaint();
    warm.push_back(Ms(t));
    rssViewing = std::max(rssViewing, RssKiB());
    QTest::qWait(600);
    const int eighths = EighthsFor(picture->width(), picture->height());
    raw.push_back(RawDecodeMs(shown, eighths, &rw, &rh));
    int hw = 0, hh = 0;
    rawHalf.push_back(RawDecodeMs(shown, 4, &hw, &hh));
  }
  std::printf("viewer step, shown at %d x %d on 1920 x 1080:\n", picture->width(),
              picture->height());
  std::printf(
      "  not decoded ahead: %.1f ms; libjpeg at %d/8 (%d x %d): %.1f ms; ratio %.2f "
      "(target <= 1.3); libjpeg at 1/2: %.1f ms\n",
      Median(cold), EighthsFor(picture->width(), picture->height()), rw, rh, Median(raw),
      Median(cold) / Median(raw), Median(rawHalf));
  std::printf("  decoded ahead: %.1f ms (target < 16)\n", Median(warm));
  const long peak = StatusKiB("VmHWM:");
  std::printf(
      "resident memory: %.1f MB with the main window; while viewing %.1f MB at most after a step,"
      " %.1f MB at the peak of the thumbnails and the viewer (target < 150)\n",
      static_cast<double>(rssStart) / 1024, static_cast<double>(rssViewing) / 1024,
      static_cast<double>(peak) / 1024);

  main.Viewer().Close();
  main.Unload();
  std::error_code ec;
  fs::remove_all(root, ec);
  return 0;
}
