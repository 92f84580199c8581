// Program entry: one running copy per user (a second `quorvel FILE` hands FILE to it), the
// command line, the shared state with the Qt dialogs, status window and busy pointer, and
// the program's windows. `quorvel FILE.xyz` opens the viewer on the file at once, and
// closing the last viewer ends the program; without a file the startup window shows.
//
// Environment variables for the end-to-end tests and screenshots:
//   QUORVEL_ECHO_MESSAGES=1   messages go to standard error as "message: TEXT" lines instead
//                             of message boxes (questions get their default answer, prompts
//                             are cancelled), and each viewer opened as a "viewer: FILE" line;
//   QUORVEL_CLOSE_AFTER_MS=N  N milliseconds or so after the start, the viewer opened from
//                             the command line is closed ("Close Window") once it has loaded
//                             its file, or else the startup window's "&Quit" is pressed;
//   QUORVEL_LOCK_FILE=PATH    the single-instance lock lives at PATH instead of the user's
//                             runtime directory, and the hand-over channel beside it.
#include <QApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "model/AppState.h"
#include "model/numbers.h"
#include "mopac/AuxStructures.h"
#include "mopac/MopacStructures.h"
#include "platform/EndSignals.h"
#include "platform/qt/QtBusyIndicator.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/QtLauncher.h"
#include "platform/qt/QtProgress.h"
#include "shell/CommandLine.h"
#include "shell/EchoingDialogs.h"
#include "shell/HandOver.h"
#include "shell/KeptEdits.h"
#include "shell/ProgramWindows.h"
#include "shell/SingleInstance.h"
#include "shell/StartupWindow.h"
#include "viewer/ui/ViewerWindow.h"

namespace {

using namespace quorvel;

// The test switch that ends a run by itself: the command-line viewer is closed once loaded,
// the startup window quits.
void CloseAfter(int ms, ProgramWindows& windows, AppState& app) {
  auto* closer = new QTimer(&windows);
  closer->setInterval(ms);
  QObject::connect(closer, &QTimer::timeout, &windows, [&windows, &app, closer] {
    if (ViewerWindow* viewer = windows.Viewer()) {
      if (!app.ViewerLoaded) return;  // counted from the end of the load
      closer->stop();
      viewer->close();
      return;
    }
    closer->stop();
    windows.Startup().QuitButton()->click();
  });
  closer->start();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  // Every road that ends the program says so; hiding the last visible window does not.
  QApplication::setQuitOnLastWindowClosed(false);
  // The settings (the recent files) live in ~/.config/quorvel/.
  QApplication::setOrganizationName("quorvel");
  QApplication::setApplicationName("quorvel");

  QtDialogs qtDialogs;
  EchoingDialogs echoingDialogs;
  const bool echo = std::getenv("QUORVEL_ECHO_MESSAGES") != nullptr;
  Dialogs& dialogs = echo ? static_cast<Dialogs&>(echoingDialogs) : qtDialogs;
  // Before any window exists, a script that started the program reads the messages too.
  StderrCopy startDialogs(qtDialogs);
  Dialogs& beforeWindows = echo ? dialogs : startDialogs;

  AppState app;
  app.readOtherFormats = ReadMopacStructures;
  MopacStructureFormats mopacFormats;
  app.formats = &mopacFormats;
  QStringList words = qapp.arguments();
  if (!words.isEmpty()) words.removeFirst();
  const CommandLineStart start = ReadCommandLine(words.join(' ').toStdString(), app, beforeWindows);
  if (start.mode == StartMode::End) return start.exitCode;

  const QString lockPath = SingleInstance::DefaultLockPath();
  SingleInstance instance(lockPath);
  if (!instance.TryAcquire()) {
    // A file goes to the copy that runs, which opens it beside what it shows; a second
    // program of its own is refused.
    if (start.mode == StartMode::Viewer &&
        HandOverFile(HandOverPath(lockPath),
                     QFileInfo(QString::fromStdString(app.CurrentFile)).absoluteFilePath()))
      return 0;
    beforeWindows.Inform(kAlreadyRunningMessage, kAlreadyRunningTitle);
    return 1;
  }
  // Copies that were killed or crashed left their work folders: they go, their edits stay.
  SweepEndedCopies();
  HandOverServer handOver;
  handOver.Listen(HandOverPath(lockPath));

  QtProgress progress;
  QtBusyIndicator busy;
  QtLauncher launcher;
  Ui ui{dialogs, progress, busy};
  ProgramWindows windows(app, ui, launcher, echo ? nullptr : &qtDialogs);
  QObject::connect(&handOver, &HandOverServer::fileHandedOver, &windows,
                   [&windows](const QString& file) { windows.OpenFiles({file.toStdString()}); });
  if (echo)
    QObject::connect(&windows, &ProgramWindows::viewerOpened, [](const QString& file) {
      std::fprintf(stderr, "viewer: %s\n", file.toLocal8Bit().constData());
    });
  // A shutdown, Ctrl+C or a closed terminal ends the program as Quit does, keeping the edits
  // nobody saved for the next start.
  EndSignals endSignals([&windows](int) {
    for (const AppState* state : windows.ViewerStates()) KeepUnsavedEdits(*state);
    // Inside a dialog's own event loop, leaving the loops would answer its question for the
    // user: the program ends here instead (exit still removes the work folder, and the system
    // releases the lock).
    if (QThread::currentThread()->loopLevel() > 1) std::exit(0);
    windows.EndProgram(0);
  });
  if (start.mode == StartMode::Viewer) {
    windows.OpenViewer();
  } else {
    windows.ShowStartup();
    // Asked once the program runs, so that a signal during the question ends it.
    QTimer::singleShot(0, &windows, [&app, &windows, &dialogs] {
      if (const TakenBackEdits kept = OfferKeptEdits(dialogs); !kept.workFile.empty()) {
        app.CurrentFile = kept.workFile;
        app.edited = {kept.workFile, kept.name, false};
        windows.OpenViewer();
      }
    });
  }
  if (const char* closeAfter = std::getenv("QUORVEL_CLOSE_AFTER_MS"))
    CloseAfter(static_cast<int>(ReadLeadingNumber(closeAfter)), windows, app);
  return QApplication::exec();
}
