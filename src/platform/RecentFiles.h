#pragma once
// The files opened lately, newest first, kept in the user's settings (QSettings) so the next
// run offers them again: the viewer's File menu and the startup window list them.

#include <QString>
#include <QStringList>

class QSettings;

namespace quorvel {

inline constexpr int kRecentFilesKept = 8;

// The list as kept: full paths, newest first, no path twice, at most kRecentFilesKept.
QStringList RecentFiles(const QSettings& settings);
// Puts `path` (made absolute) at the front of the list.
void AddRecentFile(QSettings& settings, const QString& path);

}  // namespace quorvel
