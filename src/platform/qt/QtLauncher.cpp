#include "platform/qt/QtLauncher.h"

#include <QApplication>
#include <QProcess>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <string>

#include "platform/Files.h"
#include "platform/WorkFolder.h"

#include "platform/QtConvert.h"

namespace quorvel {

namespace {

// Waits for the process named by $1 to end, then runs the program ($0) with the remaining
// arguments. The text is fixed; every path and name reaches the shell as an argument.
constexpr const char* kWaitThenRun =
    "pid=$1; shift; while kill -0 \"$pid\" 2>/dev/null; do sleep 1; done; exec \"$0\" \"$@\"";

// The same, but it waits for the program and writes its status into the file named by $2,
// which is how its end and a failure are learnt of while the program itself stays detached.
constexpr const char* kRunAndReport =
    "pid=$1; status=$2; shift 2; if [ \"$pid\" -gt 0 ]; then while kill -0 \"$pid\" 2>/dev/null; "
    "do sleep 1; done; fi; \"$0\" \"$@\"; echo \"$?\" > \"$status\"";

constexpr int kPollMs = 200;

// Watches a detached wrapper: once it has ended, reads the status it left (-1 when it left
// none, as when it was killed).
void WatchForEnd(qint64 wrapper, const std::string& statusFile, const LaunchRequest& request) {
  auto* timer = new QTimer(QCoreApplication::instance());
  QObject::connect(
      timer, &QTimer::timeout, timer,
      [=, onFailure = request.onFailure, onEnded = request.onEnded] {
        if (::kill(static_cast<pid_t>(wrapper), 0) == 0 || errno != ESRCH) return;
        timer->stop();
        timer->deleteLater();
        const FileContents status = ReadWholeFile(statusFile);
        RemoveFile(statusFile);
        int code = -1;
        const char* begin = status.bytes.data();
        if (status.error ||
            std::from_chars(begin, begin + status.bytes.size(), code).ec != std::errc{})
          code = -1;
        if (onFailure && code > 0) onFailure(code);
        if (onEnded) onEnded(code);
      });
  timer->start(kPollMs);
}

bool StartReported(const LaunchRequest& request, std::int64_t* processId) {
  static int counter = 0;
  const std::string statusFile = WorkFilePath("launch-" + std::to_string(++counter) + ".status");
  RemoveFile(statusFile);
  QProcess process;
  process.setProgram(QStringLiteral("/bin/sh"));
  QStringList arguments;
  arguments << QStringLiteral("-c") << QString::fromLatin1(kRunAndReport)
            << QString::fromStdString(request.program) << QString::number(request.afterProcess)
            << QString::fromStdString(statusFile);
  for (const std::string& a : request.arguments) arguments << QString::fromStdString(a);
  process.setArguments(arguments);
  if (!request.workingDirectory.empty())
    process.setWorkingDirectory(QString::fromStdString(request.workingDirectory));
  process.setStandardInputFile(QProcess::nullDevice());
  qint64 pid = 0;
  if (!process.startDetached(&pid)) return false;
  if (processId != nullptr) *processId = pid;
  WatchForEnd(pid, statusFile, request);
  return true;
}

}  // namespace

bool QtLauncher::StartDetached(const LaunchRequest& request, std::int64_t* processId) {
  if (request.program.empty()) return false;
  if (request.onFailure || request.onEnded) return StartReported(request, processId);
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
