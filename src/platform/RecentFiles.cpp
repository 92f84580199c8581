#include "platform/RecentFiles.h"

#include <QFileInfo>
#include <QSettings>

namespace quorvel {
namespace {

constexpr const char* kKey = "recentFiles";

}  // namespace

QStringList RecentFiles(const QSettings& settings) {
  QStringList files = settings.value(kKey).toStringList();
  files.removeAll(QString());
  files.removeDuplicates();
  while (files.size() > kRecentFilesKept) files.removeLast();
  return files;
}

void AddRecentFile(QSettings& settings, const QString& path) {
  if (path.isEmpty()) return;
  const QString full = QFileInfo(path).absoluteFilePath();
  QStringList files = RecentFiles(settings);
  files.removeAll(full);
  files.prepend(full);
  while (files.size() > kRecentFilesKept) files.removeLast();
  settings.setValue(kKey, files);
}

}  // namespace quorvel
