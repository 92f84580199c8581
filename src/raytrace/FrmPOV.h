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
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

namespace quorvel {

struct FrmPovHooks {
  // The window was closed ("Close &Window", Escape, "E&xit Window"): the viewer shows itself
  // again and discards this window.
  std::function<void()> closed;
  // "&Quit Program": the application ends at once.
  std::function<void()> quitProgram;
  // An unexpected file error was reported during "&Go": the application ends.
  std::function<void()> endProgram;
};

class FrmPOV : public QMainWindow {
  Q_OBJECT

 public:
  // `leftEdge` is the x coordinate of the viewer's drawing area's left edge; `viewer` the
  // viewer's ticks the window takes over; `applicationDir` where bundled programs would be.
  FrmPOV(const StructureModel& model, double leftEdge, const ViewerTicks& viewer, Ui ui,
         Launcher& launcher, const std::string& applicationDir, QWidget* parent = nullptr);
  ~FrmPOV() override;

  FrmPovHooks& Hooks() { return hooks_; }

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
  void FillDirectoryList();
  void FillFileList();
  void FillDriveList();
  void OnFileClicked(QListWidgetItem* item);
  void OnFileDoubleClicked(QListWidgetItem* item);
  void OnDirectoryActivated(QListWidgetItem* item);
  void OnDriveChosen(int index);
  void OnCreateChosen(bool animation);
  void OnProcessChosen(PovProcessMode mode);

  const StructureModel& model_;
  double leftEdge_;
  Ui ui_;
  Launcher& launcher_;
  FrmPovHooks hooks_;
  PathBoxStates boxes_;
  std::string sceneDir_;
  PovJob defaults_;  // the program names and the FTP site

  QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr,
         *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr,
         *Label9 = nullptr;
  QLabel *LblSurface = nullptr, *LblVisible = nullptr, *LblAtsize = nullptr, *LblBsize = nullptr,
         *LblPer = nullptr, *LblQuality = nullptr;
  QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Txtpov = nullptr, *Txtpovinc = nullptr,
            *Txtdta = nullptr, *Txtaawin = nullptr, *Txtlview = nullptr, *Txtpsp = nullptr;
  QListWidget *File1 = nullptr, *Dir1 = nullptr;
  QComboBox* Drive1 = nullptr;
  QPushButton *Command4 = nullptr, *Command3 = nullptr, *Command1 = nullptr;
  QGroupBox *Frame1 = nullptr, *Frame2 = nullptr, *Frame3 = nullptr, *Frame4 = nullptr;
  std::array<QRadioButton*, 2> Opt_create{};
  std::array<QRadioButton*, 3> Option1{};
  std::array<QRadioButton*, 2> Option2{};

  // Menu items by their design index (entry 0 unused).
  std::array<QAction*, 7> MnuSurface{};
  std::array<QAction*, 5> MnuVisible{};
  std::array<QAction*, 5> MnuAtsize{};
  std::array<QAction*, 4> MnuBsize{};
  std::array<QAction*, 4> MnuPer{};
  std::array<QAction*, 5> MnuQual{};
};

}  // namespace quorvel
