#include "platform/qt/QtLauncher.h"

#include <QApplication>
#include <QProcess>
#include <QStringList>
#include <QWidget>

#include "platform/QtConvert.h"

namespace quorvel {

namespace {

// Waits for the process named by $1 to end, then runs the program ($0) with the remaining
// arguments. The text is fixed; every path and name reaches the shell as an argument.
constexpr const char* kWaitThenRun =
    "pid=$1; shift; while kill -0 \"$pid\" 2>/dev/null; do sleep 1; done; exec \"$0\" \"$@\"";

}  // namespace

bool QtLauncher::StartDetached(const LaunchRequest& request, std::int64_t* processId) {
  if (request.program.empty()) return false;
  QProcess process;
  QStringList arguments;
  if (request.afterProcess > 0) {
    process.setProgram(QStringLiteral("/bin/sh"));
    arguments << QStringLiteral("-c") << QString::fromLatin1(kWaitThenRun) << Q(request.program)
              << QString::number(request.afterProcess);
  } else {
    process.setProgram(Q(request.program));
  }
  for (const std::string& a : request.arguments) arguments << Q(a);
  process.setArguments(arguments);
  if (!request.workingDirectory.empty()) process.setWorkingDirectory(Q(request.workingDirectory));
  // The started program must not read the program's own input.
  process.setStandardInputFile(QProcess::nullDevice());
  qint64 pid = 0;
  if (!process.startDetached(&pid)) return false;
  if (processId != nullptr) *processId = pid;
  return true;
}

bool QtLauncher::BringToFront(const std::string& title) {
  const QString wanted = Q(title);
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
