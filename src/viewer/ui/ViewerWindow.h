#pragma once
// The viewer window: the drawing area with the structure, the panel of buttons on the right
// for turning, moving and scaling it, the strip at the bottom for the steps and the
// animation, and the menus. The window only turns events into calls of the plain viewer
// operations (ViewTransform, Renderer, Animation, LoadStructureFile) and shows their state.
//
// Features that live elsewhere reach the window through ViewerHooks: each menu item or button
// whose work belongs to another part of the program calls its hook, and does nothing while
// the hook is empty.

#include <QMainWindow>
#include <functional>
#include <string>
#include <vector>

#include "model/AppState.h"
#include "model/LoadHooks.h"
#include "platform/Ui.h"
#include "viewer/Animation.h"
#include "viewer/DisplaySettings.h"
#include "viewer/ViewTransform.h"
#include "viewer/ui/ViewerLayout.h"

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTimer;

namespace quorvel {

class CanvasWidget;
class Canvas;
class MonitorHook;

inline constexpr const char* kViewerCaption = "QUORVEL Viewer/Animator";
inline constexpr const char* kViewerAboutText =
    "This viewer allows 3D viewing and manipulation of stuctures contained in an XYZ formatted "
    "file. It has not, as yet, been optimized for speed.";
inline constexpr const char* kViewerHelpText =
    "Use the controls on the right of the window to manulate the structure in 3D space.\n\n"
    "The menu items allow you to change the display settings, eneter Quickview, or exit this "
    "viewer.\n\n"
    "The scroll bar at the bottom of the screen allows you to vary the step number viewed. This "
    "facility, along with Ping-Pong and Loop, can be used to animate to reaction pathway.";
inline constexpr const char* kTooSmallMessage =
    "You can not reduce the size of this window below its original size. The original size will "
    "be used.";

// The seams through which the rest of the program plugs into the viewer. An empty hook does
// nothing.
struct ViewerHooks {
  // "&File" menu.
  std::function<void()> saveImage;    // "Save &Image"
  std::function<void()> writePov;     // "&Create Ray-traced Images/Anim."
  std::function<void()> saveFile;     // "&Save XYZ File"
  std::function<void()> saveAs;       // "Save XYZ &As"
  std::function<void()> viewXyzFile;  // "&View Current XYZ file"
  // "&Edit" menu.
  std::function<void()> removeSteps;  // "&Remove Step(s)"
  std::function<void()> insertSteps;  // "&Insert Step(s)"
  std::function<void()> makeBond;     // "&Make Bond"
  std::function<void()> deleteBond;   // "&Delete Bond"
  // "&Display Opts" menu.
  std::function<void()> alignStructures;  // "Ali&gn Structures"
  std::function<void()> quickview;        // "&Quickview"
  std::function<void()> plot;             // "Plot…"
  // Buttons of the geometry monitor.
  std::function<void()> monitor;       // "&Monitor" (CmdMonitor)
  std::function<void()> clearMonitor;  // "Cl&ear Mon" (Command10)
  // After every change of the step on screen (0-based), by hand or by the animation; it must
  // be quick, or it slows the animation down.
  std::function<void(std::int32_t step)> stepShown;
  // After every load of CurrentFile.
  std::function<void()> loaded;
  // A mouse press on the drawing area, in its logical coordinates.
  std::function<void(double x, double y)> pick;

  // Closing when the program was not started with a file: the opener shows itself again.
  // The window is only hidden; an opener that wants every setting fresh next time deletes it
  // (deleteLater) and makes a new one.
  std::function<void()> closed;
  // Ending the program: "&Quit Program", and closing after a start with a file. The window
  // sets both to end the application's event loop; tests replace them.
  std::function<void()> endProgram;
  std::function<void()> quitProgram;
};

class ViewerWindow : public QMainWindow, private LoadHooks {
  Q_OBJECT

 public:
  // The window shares `app` with the rest of the program and reports through `ui`.
  // Constructing it is the window's load: ViewerLoaded = false, ScaleFactor = 1, no picks.
  ViewerWindow(AppState& app, Ui ui, QWidget* parent = nullptr);
  ~ViewerWindow() override;

  ViewerHooks& Hooks() { return hooks_; }
  // The file name label: the file on screen as the editing operations name it.
  void ShowFileName(const std::string& path) override;
  // The geometry monitor's part of every drawing; nullptr for none.
  void SetMonitorHook(MonitorHook* hook) { monitorHook_ = hook; }
  MonitorHook* Monitor() const { return monitorHook_; }
  // True while "View Vibration" and its list are shown.
  bool VibrationShown() const { return vibrationShown_; }

  // Loads CurrentFile through LoadStructureFile with this window's controls; the first paint,
  // "D&isplay Reset" and the reloads after an edit all come here.
  void LoadCurrentFile();
  // The load of the first paint: runs once until the window is closed or ViewerLoaded is
  // cleared by an opener.
  void ViewerLoad();
  // Draws the current step (DrawStructure) unless a load is under way.
  void RedrawView();
  // Makes `step` (0-based) the step on screen: the step scroll bar, the step number and the
  // title label show it, and the structure is drawn. Steps outside the model are ignored.
  void ShowStep(std::int32_t step);
  // While held, the animation and rotation timers' ticks change nothing: an editing operation
  // that repaints its progress window lets timer events through, and must not have the steps
  // or the view change under it.
  void HoldTimers(bool hold) { timersHeld_ = hold; }

  // Shows "View Vibration" and the vibration list with `items`, the first one shown, and the
  // amplitude box beside it.
  void ShowVibrationList(const std::vector<std::string>& items);
  // True while the vibration list is shown.
  bool ShowsVibrations() const { return vibrationShown_; }
  // Chooses vibration `mode` (0-based) in the list and rebuilds its frames.
  void ShowVibration(std::int32_t mode);
  // The amplitude the frames are rebuilt with.
  double Amplitude() const { return amplitude_; }

  const DisplaySettings& Settings() const { return settings_; }
  AnimationState& Animation() { return animation_; }
  Canvas& Picture();
  CanvasWidget* PictureWidget() const { return picture_; }
  QPushButton* MonitorButton() const { return monitorButton_; }
  QPushButton* ClearMonitorButton() const { return clearMonitorButton_; }
  Axis RotationAxis() const;
  // The size below which a resize is refused, and the reference size of the resize rule.
  PixelSize MinimumWindowSize() const;
  PixelSize ReferenceSize() const { return reference_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // LoadHooks: the viewer's pieces of a load.
  void ResetViewerControls() override;
  void ClearPicks() override;
  void StepsRead(std::int32_t stepCount, const std::string& firstTitle) override;
  void SetViewingBox(double left, double top, double width, double height) override;
  void EnableAnimation(bool enabled) override;
  void Redraw() override;

  void BuildControls();
  void BuildMenus();
  void ConnectControls();
  QAction* MakeAction(QMenu* menu, const char* name, const char* caption,
                      const std::function<void()>* hook = nullptr);
  QAction* MakeTick(QMenu* menu, const char* name, const char* caption, bool ticked);

  void QueueFirstLoad();
  void DrawNow();
  void ApplyControlStates();
  void ShowStepTitle();
  void OnStepScroll(int value);
  void OnSpeedScroll(int value);
  void OnAnimationTick();
  void OnRotationTick();
  void Rotate(Turn turn);
  void Translate(float dx, float dy, float dz);
  void Scale(float factor);
  void SetBondWidth(int width);
  void SetAtomSizeItem(int index);
  void SetHiddenLine(HiddenLineMode mode);
  void RebuildVibrationFromList();
  void ApplyAmplitude();
  void ApplyResize(PixelSize current);
  void ShowTooSmallMessage();
  static void CallHook(const std::function<void()>& hook);

  AppState& app_;
  Ui ui_;
  ViewerHooks hooks_;
  MonitorHook* monitorHook_ = nullptr;
  DisplaySettings settings_;
  AnimationState animation_;

  bool loadQueued_ = false;
  bool inLoad_ = false;
  bool timersHeld_ = false;
  bool vibrationShown_ = false;
  PixelSize reference_;
  WindowControls controls_;   // made from ViewerRows(); keeps their places through resizes
  QWidget* inner_ = nullptr;  // the area below the menu bar
  QLabel *fileNameLabel_ = nullptr, *stepTitleLabel_ = nullptr, *stepNumberLabel_ = nullptr,
         *vibrationLabel_ = nullptr;
  CanvasWidget* picture_ = nullptr;
  QPushButton *resetButton_ = nullptr, *rotateCcwButton_ = nullptr, *rotateCwButton_ = nullptr,
              *continuousRotationButton_ = nullptr, *translateButton_ = nullptr,
              *upButton_ = nullptr, *downButton_ = nullptr, *leftButton_ = nullptr,
              *rightButton_ = nullptr, *scaleButton_ = nullptr, *monitorButton_ = nullptr,
              *clearMonitorButton_ = nullptr, *closeButton_ = nullptr, *loopButton_ = nullptr,
              *pongButton_ = nullptr, *stopAnimationButton_ = nullptr;
  QRadioButton *xAxisOption_ = nullptr, *yAxisOption_ = nullptr, *zAxisOption_ = nullptr;
  QLineEdit *angleBox_ = nullptr, *xShiftBox_ = nullptr, *yShiftBox_ = nullptr,
            *zShiftBox_ = nullptr, *scaleBox_ = nullptr;
  QScrollBar *stepScroll_ = nullptr, *speedScroll_ = nullptr;
  QComboBox* vibrationList_ = nullptr;
  QLabel* amplitudeLabel_ = nullptr;
  QLineEdit* amplitudeBox_ = nullptr;
  double amplitude_ = kDefaultAmplitude;
  QTimer *rotationTimer_ = nullptr, *animationTimer_ = nullptr;

  QAction *atomsVisibleItem_ = nullptr, *bondsVisibleItem_ = nullptr, *labelsVisibleItem_ = nullptr,
          *chargesVisibleItem_ = nullptr, *splitBondsItem_ = nullptr;
  QAction* bondWidthItems_[DisplaySettings::kMaxBondWidth + 1] = {};
  QAction* atomSizeItems_[DisplaySettings::kMaxAtomSize + 1] = {};
  QAction *hiddenNoneItem_ = nullptr, *hiddenQuickItem_ = nullptr, *hiddenSlowItem_ = nullptr;
};

}  // namespace quorvel
