#include "platform/shell/shell_desktop.h"

#include <mutex>

#include <QProcess>
#include <QString>
#include <QStringList>

#include "platform/shell/shell.h"

namespace win {

namespace {

constexpr int kQueryTimeoutMs = 3000;
// How long the opener may take to hand the file to a viewer before it counts as having done so.
constexpr int kOpenerWaitMs = 2000;

struct Seams {
  std::mutex mutex;
  ShellLauncher launcher;
  ShellHandlerQuery query;
};

Seams& TheSeams() {
  static Seams seams;
  return seams;
}

QStringList ToArguments(const std::vector<std::string>& arguments) {
  QStringList list;
  for (const std::string& a : arguments) list << QString::fromUtf8(a.data(), a.size());
  return list;
}

// The opener (xdg-open) hands the file to a viewer and ends; its exit code tells whether any
// program took the file. One that is still running after a moment is a viewer held in the
// foreground: it is left to run and reaped when it ends, so no child is left as a zombie.
bool DesktopLaunch(const std::string& program, const std::vector<std::string>& arguments) {
  auto* opener = new QProcess;
  opener->setProgram(QString::fromUtf8(program.data(), program.size()));
  opener->setArguments(ToArguments(arguments));
  opener->start();
  if (!opener->waitForStarted(kQueryTimeoutMs)) {
    delete opener;
    return false;
  }
  if (opener->waitForFinished(kOpenerWaitMs)) {
    const bool opened = opener->exitStatus() == QProcess::NormalExit && opener->exitCode() == 0;
    delete opener;
    return opened;
  }
  QObject::connect(opener, &QProcess::finished, opener, &QObject::deleteLater);
  return true;
}

bool DesktopHasHandler(const std::string& mimeType) {
  QProcess query;
  query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                           QString::fromStdString(mimeType)});
  if (!query.waitForFinished(kQueryTimeoutMs)) {
    query.kill();
    query.waitForFinished(kQueryTimeoutMs);
    return false;
  }
  if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) return false;
  return !query.readAllStandardOutput().trimmed().isEmpty();
}

}  // namespace

void SetShellLauncher(ShellLauncher launcher) {
  std::lock_guard lock(TheSeams().mutex);
  TheSeams().launcher = std::move(launcher);
}

void SetShellHandlerQuery(ShellHandlerQuery query) {
  std::lock_guard lock(TheSeams().mutex);
  TheSeams().query = std::move(query);
}

namespace detail {

bool Launch(const std::string& program, const std::vector<std::string>& arguments) {
  ShellLauncher launcher;
  {
    std::lock_guard lock(TheSeams().mutex);
    launcher = TheSeams().launcher;
  }
  return launcher ? launcher(program, arguments) : DesktopLaunch(program, arguments);
}

bool HasHandler(const std::string& mimeType) {
  ShellHandlerQuery query;
  {
    std::lock_guard lock(TheSeams().mutex);
    query = TheSeams().query;
  }
  return query ? query(mimeType) : DesktopHasHandler(mimeType);
}

}  // namespace detail

}  // namespace win
