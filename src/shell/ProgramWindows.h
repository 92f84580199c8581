#pragma once
// The program's windows and the roads between them: the startup window and where its
// buttons lead (the file reader and the viewer, the converter, the vibration reader), the
// viewer with everything that plugs into it, who is hidden and disabled while another window
// is in use and who comes back when it closes, and ending the program from anywhere.

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/AppState.h"
#include "platform/Ui.h"
#include "raytrace/ui/PovWindow.h"
#include "shell/FileReaderWindow.h"
#include "shell/StartupWindow.h"
#include "viewer/ui/ViewerWindow.h"

namespace quorvel {

class ConverterWindow;
class Launcher;
class QtDialogs;
class ViewerSession;

class ProgramWindows : public QObject {
  Q_OBJECT

 public:
  // `qtDialogs`, when given, is the Ui's dialogs: its boxes are kept over the window in use.
  ProgramWindows(AppState& app, Ui ui, Launcher& launcher, QtDialogs* qtDialogs = nullptr);
  ~ProgramWindows() override;

  StartupWindow& Startup() const { return *startup_; }
  // The viewer the startup window, the converter or the command line opened, or else the
  // newest open viewer; nullptr when none is open.
  ViewerWindow* Viewer() const;
  // Every open viewer, oldest first, and the state each shows.
  std::vector<ViewerWindow*> Viewers() const;
  std::vector<const AppState*> ViewerStates() const;
  // The open converter window, or nullptr.
  ConverterWindow* Converter() const;
  PovWindow* Pov() const { return pov_; }

  // The start without a usable command-line file: the startup window shows.
  void ShowStartup();
  // The startup window hides and disables itself and a fresh viewer opens on CurrentFile,
  // which it loads at its first paint. `opener` (the converter) has hidden and disabled
  // itself and is shown again when the viewer closes.
  ViewerWindow* OpenViewer(QWidget* opener = nullptr);
  // Opens each file in a viewer of its own beside the viewers open already (which are left
  // as they are); with none open, the first opens as "&Open XYZ file" would open it.
  void OpenFiles(const std::vector<std::string>& files);

  // The startup window's buttons.
  void ConvertMopacPath();
  void OpenXyzFile();
  // A file named in the startup window's recent list or dropped on it: checked and opened
  // as the file reader's "&Open" does.
  void OpenNamedFile(const std::string& path);
  // Puts a file that was opened into the recent files.
  static void RememberFile(const std::string& path);
  void ViewMopacVibs();

  // Ends the program at once with `exitCode`, whatever windows are open.
  void EndProgram(int exitCode);
  // "&Quit Program" from any window: ends the program with 0 once every viewer's unsaved
  // edits are saved or dropped as the user says.
  void QuitProgram();

  // How the file reader is shown; tests put their own answers in its place.
  std::function<FileReaderResult(AppState&, Ui, QWidget*, const std::string& fileTypes)>
      chooseFile = ChooseInputFile;
  // How the program ends; QCoreApplication::exit unless a test watches it.
  std::function<void(int exitCode)> endProgram;

 signals:
  // A viewer was opened on `file`.
  void viewerOpened(const QString& file);

 private:
  ViewerWindow* MakeViewer(QWidget* opener);
  // Connects the program's roads to a new session's viewer and keeps the session.
  ViewerWindow* Keep(std::unique_ptr<ViewerSession> session);
  // A viewer beside the open ones, on a state and work folder of its own.
  void OpenAnotherViewer(const std::string& file);
  void ViewerClosed(ViewerSession* session);
  void ViewCurrentXyzFile(ViewerSession* session);
  void OpenPovWindow(ViewerSession* session);
  std::string NewWorkDirectory();
  // Handles the ways of leaving the file reader that end the program; true when it ended.
  bool EndsProgram(FileReaderResult result);
  void KeepBoxesOver(QWidget* window);

  AppState& app_;
  Ui ui_;
  Launcher& launcher_;
  QtDialogs* qtDialogs_;
  std::unique_ptr<StartupWindow> startup_;
  // Destroyed before the startup window: the boxes of a closing viewer may still be kept
  // over it.
  QPointer<QDialog> converter_;  // the converter window
  QPointer<PovWindow> pov_;
  std::vector<std::unique_ptr<ViewerSession>> sessions_;  // the open viewers', oldest first
  // The session on the program's own state (the startup window's, the converter's and the
  // command line's viewer), and the window that opened it.
  ViewerSession* primary_ = nullptr;
  QPointer<QWidget> viewerOpener_;
  int workDirectories_ = 0;
};

}  // namespace quorvel
