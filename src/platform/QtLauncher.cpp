#include "platform/QtLauncher.h"

#include <QApplication>
#include <QProcess>
#include <QStringList>
#include <QWidget>

namespace quorvel {

bool QtLauncher::StartDetached(const LaunchRequest& request) {
  if (request.program.empty()) return false;
  QProcess process;
  process.setProgram(QString::fromStdString(request.program));
  QStringList arguments;
  for (const std::string& a : request.arguments) arguments << QString::fromStdString(a);
  process.setArguments(arguments);
  if (!request.workingDirectory.empty())
    process.setWorkingDirectory(QString::fromStdString(request.workingDirectory));
  // The started program must not read the program's own input.
  process.setStandardInputFile(QProcess::nullDevice());
  return process.startDetached();
}

bool QtLauncher::BringToFront(const std::string& title) {
  const QString wanted = QString::fromStdString(title);
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible() || window->windowTitle() != wanted) continue;
    if (window->isMinimized()) window->showNormal();
    window->raise();
    window->activateWindow();
    return true;
  }
  return false;
}

bool QtLauncher::SendKeys(const std::string& /*windowTitle*/, const std::string& /*keys*/) {
  return false;
}

}  // namespace quorvel
