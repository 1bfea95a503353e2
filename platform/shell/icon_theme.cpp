#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <cstdlib>
#include <vector>

#include "platform/shell/file_info.h"

namespace win {

namespace {

// The folders that hold icon themes, in the desktop's order of preference.
std::vector<QString> IconFolders() {
  std::vector<QString> folders;
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  if (dataHome != nullptr && dataHome[0] == '/') {
    folders.push_back(QString(dataHome) + "/icons");
  } else if (home != nullptr) {
    folders.push_back(QString(home) + "/.local/share/icons");
  }
  const char* dataDirs = std::getenv("XDG_DATA_DIRS");
  const QString dirs = dataDirs != nullptr && dataDirs[0] != '\0' ? QString(dataDirs)
                                                                  : "/usr/local/share:/usr/share";
  for (const QString& dir : dirs.split(':', Qt::SkipEmptyParts)) folders.push_back(dir + "/icons");
  return folders;
}

std::vector<QString> Themes() {
  std::vector<QString> themes;
  // The desktop's own theme when the program runs with a window system.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr &&
      !QIcon::themeName().isEmpty()) {
    themes.push_back(QIcon::themeName());
  }
  for (const char* fallback : {"Adwaita", "hicolor"}) {
    if (themes.empty() || themes.front() != fallback) themes.push_back(fallback);
  }
  return themes;
}

}  // namespace

QImage ThemeIcon(const std::string& name, int size) {
  const QString file = QString::fromStdString(name) + ".png";
  const QString sizeFolder = QString("%1x%1").arg(size);
  for (const QString& theme : Themes()) {
    for (const QString& base : IconFolders()) {
      const QDir folder(base + "/" + theme + "/" + sizeFolder);
      if (!folder.exists()) continue;
      for (const QString& context : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QImage image(folder.filePath(context + "/" + file));
        if (image.isNull()) continue;
        if (image.width() != size || image.height() != size) {
          image = image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        return image;
      }
    }
  }
  return QImage();
}

}  // namespace win
