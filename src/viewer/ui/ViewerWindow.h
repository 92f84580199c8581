#pragma once
// The viewer window: the drawing area with the structure, the panel of buttons on the right
// for turning, moving and scaling it, the strip at the bottom for the steps and the
// animation, and the menus. The window only turns events into calls of the plain viewer
// operations (ViewTransform, Renderer, Animation, LoadStructureFile) and shows their state.
//
// The window tells the rest of the program what happened through its signals: the step
// shown, a load, a press on the drawing area, a change of the view, its closing, and each
// menu item or button whose work belongs to another part of the program. Nothing happens
// while no one listens. The one thing it needs from outside, the geometry monitor's part of
// every drawing, is set once (SetMonitorHook).

#include <QMainWindow>
#include <QPointF>
#include <QPointer>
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

class ViewerWindow : public QMainWindow, private LoadHooks {
  Q_OBJECT

 public:
  // The window shares `app` with the rest of the program and reports through `ui`.
  // Constructing it is the window's load: ViewerLoaded = false, ScaleFactor = 1, no picks.
  ViewerWindow(AppState& app, Ui ui, QWidget* parent = nullptr);
  ~ViewerWindow() override;

  // The file name label: the file on screen as the editing operations name it.
  void ShowFileName(const std::string& path) override;
  // The geometry monitor's part of every drawing, set once by `owner`; it is no longer
  // called once `owner` is destroyed.
  void SetMonitorHook(MonitorHook* hook, QObject* owner);
  // The monitor's part of the drawings, or nullptr while there is none.
  MonitorHook* Monitor() const { return monitorOwner_ ? monitorHook_ : nullptr; }
  // The question before the window closes or the program quits, set once by `owner`: true
  // when nothing would be lost (or the user chose to lose it). It is no longer asked once
  // `owner` is destroyed.
  void SetCloseCheck(std::function<bool()> mayClose, QObject* owner);
  // Asks the close check; true when there is none.
  bool MayClose();
  // Enables "&Undo" and "R&edo".
  void SetUndoAvailable(bool undo, bool redo);
  // Shows the model as it is after an undo or redo put it back whole: the controls, the step
  // scroll bar, the titles, the viewing box and the file name, as after a load, and the step
  // the model names.
  void ShowRestoredSequence();
  // True while "View Vibration" and its list are shown.
  bool VibrationShown() const { return vibrationShown_; }

  // Opens another file in this window, as "&Open...", a recent file or a file dropped on the
  // window do: after the question about unsaved edits, the line-ending check and the load;
  // a file that loads joins the recent files.
  void OpenFile(const QString& path);
  // "&Open..." and "Sav&e As...": the standard file dialog (object names "OpenFileDialog",
  // "SaveAsFileDialog"), shown and left to the user; the choice arrives through its
  // fileSelected signal.
  void ShowOpenDialog();
  void ShowSaveAsDialog();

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
  // The same, then plays it as "L&oop" does unless an animation already runs.
  void AnimateVibration(std::int32_t mode);
  // Moves the view so that atom `atom` (0-based) of the step shown is at the centre.
  void CentreOn(std::int32_t atom);
  // The trackball's radius in pixels: half the shorter side of the drawing area.
  double TrackballRadius() const;
  // The vibration the list shows (0-based); -1 without a list.
  std::int32_t ShownVibration() const;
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

 signals:
  // After every change of the step on screen (0-based), by hand or by the animation; a
  // receiver must be quick, or it slows the animation down.
  void stepShown(std::int32_t step);
  // After every load of CurrentFile.
  void loaded();
  // After the frames of the vibration the list shows (0-based) were built anew.
  void vibrationBuilt(std::int32_t mode);
  // A click on the drawing area (a press released without moving), in its logical
  // coordinates (not while loading).
  void picked(double x, double y);
  // A double click on the drawing area: the view is to be centred on the atom there.
  void centreRequested(double x, double y);
  // After the view was turned, moved or scaled.
  void viewChanged();
  // The window was closed ("E&xit Window", "&Close Window", Esc, the frame): its animation
  // is stopped and its next showing loads afresh. The window is only hidden.
  void closed();
  // "&Quit Program": the animation is stopped, the program should end.
  void quitRequested();

  // Menu items and buttons whose work lives elsewhere.
  void saveImageRequested();               // "Save &Image"
  void writePovRequested();                // "&Create Ray-traced Images/Anim."
  void saveFileRequested();                // "&Save XYZ File"
  void saveAsRequested();                  // "Save XYZ &As"
  void viewXyzFileRequested();             // "&View Current XYZ file"
  void removeStepsRequested();             // "&Remove Step(s)"
  void insertStepsRequested();             // "&Insert Step(s)"
  void reverseStepsRequested();            // "Re&verse Steps"
  void makeBondRequested();                // "&Make Bond"
  void deleteBondRequested();              // "&Delete Bond"
  void alignRequested();                   // "Ali&gn Structures"
  void quickviewRequested();               // "&Quickview"
  void plotRequested();                    // "&Plot..."
  void monitorRequested();                 // "&Monitor" (CmdMonitor)
  void clearMonitorRequested();            // "Cl&ear Mon" (Command10)
  void undoRequested();                    // "&Undo" (Ctrl+Z)
  void redoRequested();                    // "R&edo" (Ctrl+Shift+Z)
  void saveAsChosen(const QString& path);  // "Sav&e As...": the path chosen in the dialog

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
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
                      void (ViewerWindow::*request)() = nullptr);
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
  // Draws the view just turned, moved or scaled, and tells of it.
  void ViewChangedNow();
  void SetBondWidth(int width);
  void SetAtomSizeItem(int index);
  void SetHiddenLine(HiddenLineMode mode);
  void RebuildVibrationFromList();
  bool DrawingAreaEvent(QEvent* event);
  void ScaleByGesture(double factor);
  void ApplyAmplitude();
  void ApplyResize(PixelSize current);
  void ShowTooSmallMessage();

  AppState& app_;
  Ui ui_;
  MonitorHook* monitorHook_ = nullptr;
  QPointer<QObject> monitorOwner_;
  std::function<bool()> closeCheck_;
  QPointer<QObject> closeCheckOwner_;
  DisplaySettings settings_;
  AnimationState animation_;

  bool loadQueued_ = false;
  bool inLoad_ = false;
  bool timersHeld_ = false;
  bool vibrationShown_ = false;
  // The mouse button held on the drawing area: a click picks, a drag turns or moves.
  struct Drag {
    bool active = false, moved = false, moves = false;
    Qt::MouseButton button = Qt::NoButton;
    QPointF pressed, last;
    double shiftX = 0, shiftY = 0;  // view units moved so far
  } drag_;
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
  QAction *undoItem_ = nullptr, *redoItem_ = nullptr;
  QMenu* recentMenu_ = nullptr;  // "Recent &Files", filled each time it opens
  QAction *hiddenNoneItem_ = nullptr, *hiddenQuickItem_ = nullptr, *hiddenSlowItem_ = nullptr,
          *hiddenShadedItem_ = nullptr;
};

}  // namespace quorvel
