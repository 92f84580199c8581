#pragma once
// The POV interface window: the scene choices in its menus, the run settings in its option
// buttons, path boxes and file lists, a status box of the current choices, and "&Go", which
// runs GoCommand. It is made afresh every time the viewer opens it, so nothing chosen in it
// outlives it. The rules it follows without a screen are in PovWindowLogic.

#include <QMainWindow>
#include <array>
#include <functional>
#include <string>

#include "model/StructureModel.h"
#include "platform/Launcher.h"
#include "platform/Ui.h"
#include "raytrace/PovJob.h"
#include "raytrace/PovOptions.h"
#include "raytrace/PovWindowLogic.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quorvel {

class FileLists;

struct PovWindowHooks {
  // The window was closed ("Close &Window", Escape, "E&xit Window"): the viewer shows itself
  // again and discards this window.
  std::function<void()> closed;
  // "&Quit Program": the application ends at once.
  std::function<void()> quitProgram;
  // An unexpected file error was reported during "&Go": the application ends.
  std::function<void()> endProgram;
};

class PovWindow : public QMainWindow {
  Q_OBJECT

 public:
  // `leftEdge` is the x coordinate of the viewer's drawing area's left edge; `viewer` the
  // viewer's ticks the window takes over; `applicationDir` where bundled programs would be.
  PovWindow(const StructureModel& model, double leftEdge, const ViewerTicks& viewer, Ui ui,
            Launcher& launcher, const std::string& applicationDir, QWidget* parent = nullptr);
  ~PovWindow() override;

  PovWindowHooks& Hooks() { return hooks_; }

  // What the menus and controls hold now, as "&Go" reads them.
  PovOptions Options() const;
  PovJob Job() const;
  std::string SceneDirectory() const { return sceneDir_; }
  // Shows `dir` in the directory list (and its files in the file list).
  void SetSceneDirectory(const std::string& dir);
  // Runs GoCommand with the window's settings.
  void Go();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildControls(const std::string& applicationDir);
  void BuildMenus(const PovOptions& initial);
  void ConnectControls();
  void UpdateStatus();
  void ApplyPathBoxes();
  void OnFileClicked(const QString& name);
  void OnFileDoubleClicked();
  void OnCreateChosen(bool animation);
  void OnProcessChosen(PovProcessMode mode);

  const StructureModel& model_;
  double leftEdge_;
  Ui ui_;
  Launcher& launcher_;
  PovWindowHooks hooks_;
  PathBoxStates boxes_;
  std::string sceneDir_;
  PovJob defaults_;  // the program names and the FTP site

  QLabel *surfaceStatus_ = nullptr, *visibleStatus_ = nullptr, *atomSizeStatus_ = nullptr,
         *bondSizeStatus_ = nullptr, *perspectiveStatus_ = nullptr, *qualityStatus_ = nullptr;
  QLineEdit *fileNameBox_ = nullptr, *fileTypeBox_ = nullptr, *povPathBox_ = nullptr,
            *povIncludeBox_ = nullptr, *dtaPathBox_ = nullptr, *aawinPathBox_ = nullptr,
            *lviewPathBox_ = nullptr, *pspPathBox_ = nullptr;
  FileLists* lists_ = nullptr;  // the drive, directory and file lists; owned by the window
  QPushButton *goButton_ = nullptr, *quitButton_ = nullptr, *closeButton_ = nullptr;
  std::array<QRadioButton*, 2> createOptions_{};
  std::array<QRadioButton*, 3> processOptions_{};
  std::array<QRadioButton*, 2> viewerOptions_{};

  // Menu items by their number in the menu, from 1 (entry 0 unused).
  std::array<QAction*, 7> surfaceItems_{};
  std::array<QAction*, 5> visibleItems_{};
  std::array<QAction*, 5> atomSizeItems_{};
  std::array<QAction*, 4> bondSizeItems_{};
  std::array<QAction*, 4> perspectiveItems_{};
  std::array<QAction*, 5> qualityItems_{};
};

}  // namespace quorvel
