// Program entry: the shared state, the Qt dialogs, status window and busy pointer, and the
// viewer. `quorvel FILE.xyz` opens the viewer on the file at once; closing it ends the program.
//
// Two environment variables serve the end-to-end tests and screenshots:
//   QUORVEL_ECHO_MESSAGES=1   messages go to standard error as "message: TEXT" lines instead
//                             of message boxes (questions get their default answer, prompts
//                             are cancelled);
//   QUORVEL_CLOSE_AFTER_MS=N  the viewer is closed ("Close Window") N milliseconds or so
//                             after it has loaded its file.
#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "model/AppState.h"
#include "model/numbers.h"
#include "platform/Files.h"
#include "platform/QtBusyIndicator.h"
#include "platform/QtDialogs.h"
#include "platform/QtProgress.h"
#include "platform/ScriptedDialogs.h"
#include "viewer/Form3.h"
#include "viewer/ViewNumbers.h"

namespace {

using namespace quorvel;

class EchoingDialogs : public ScriptedDialogs {
 public:
  Answer Message(const MessageRequest& request) override {
    std::fprintf(stderr, "message: %s\n", request.text.c_str());
    return ScriptedDialogs::Message(request);
  }
  std::string Prompt(const std::string& prompt, const std::string& title,
                     const std::string& defaultText) override {
    std::fprintf(stderr, "prompt: %s\n", prompt.c_str());
    return ScriptedDialogs::Prompt(prompt, title, defaultText);
  }
};

enum class Start { Viewer, NoFile, End };

// The command line as one text, judged by its last four characters. A .xyz file that exists
// becomes CurrentFile; anything else is refused with its message.
Start ReadCommandLine(const std::string& commandLine, AppState& app, Dialogs& dialogs,
                      int& exitCode) {
  if (commandLine.empty()) return Start::NoFile;
  const std::string_view ext =
      std::string_view(commandLine).substr(commandLine.size() >= 4 ? commandLine.size() - 4 : 0);
  if (ext == ".xyz" || ext == ".XYZ") {
    app.CurrentFile = commandLine;
    const FileError error = ProbeReadable(commandLine);
    if (!error) {
      app.ViewerLoaded = false;
      app.startedWithFile = true;
      return Start::Viewer;
    }
    app.CurrentFile.clear();
    if (error.kind == FileErrorClass::NotFound) {
      dialogs.Inform("File does not exist");
      exitCode = 1;
      return Start::NoFile;
    }
    dialogs.Inform("Error number " + WholeNumberText(error.number) + " has occurred");
    exitCode = 1;
    return Start::End;
  }
  exitCode = 1;
  if (ext == ".qlp" || ext == ".QLP") {
    dialogs.Inform("The ability to directly read in .qlp files is not implemented yet");
  } else {
    dialogs.Inform(
        "The file you are attempting to read does not have a recognizable extension (.xyz or "
        ".qlp)");
  }
  return Start::End;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);

  AppState app;
  QtDialogs qtDialogs;
  EchoingDialogs echoingDialogs;
  const bool echo = std::getenv("QUORVEL_ECHO_MESSAGES") != nullptr;
  Dialogs& dialogs = echo ? static_cast<Dialogs&>(echoingDialogs) : qtDialogs;
  QtProgress progress;
  QtBusyIndicator busy;
  Ui ui{dialogs, progress, busy};

  QStringList words = qapp.arguments();
  if (!words.isEmpty()) words.removeFirst();
  int exitCode = 0;
  const Start start = ReadCommandLine(words.join(' ').toStdString(), app, dialogs, exitCode);
  if (start == Start::End) return exitCode;
  if (start == Start::NoFile) {
    // The startup window will take over here; until then the viewer needs a file to show.
    dialogs.Inform("Start QUORVEL with a multi-step XYZ file: quorvel FILE.xyz");
    return exitCode;
  }

  Form3 viewer(app, ui);
  qtDialogs.SetParent(&viewer);
  viewer.show();

  if (const char* closeAfter = std::getenv("QUORVEL_CLOSE_AFTER_MS")) {
    // Counted from the end of the first load, so a slow start cannot close an empty viewer.
    auto* closer = new QTimer(&viewer);
    closer->setInterval(static_cast<int>(ReadLeadingNumber(closeAfter)));
    QObject::connect(closer, &QTimer::timeout, &viewer, [&viewer, &app, closer] {
      if (app.ViewerLoaded) {
        closer->stop();
        viewer.close();
      }
    });
    closer->start();
  }
  return QApplication::exec();
}
