#include "viewer/ui/ViewerWindow.h"

#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGestureEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPinchGesture>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "model/ConvertLineEndings.h"
#include "model/LoadStructureFile.h"
#include "model/OrderBonds.h"
#include "model/numbers.h"
#include "platform/QtConvert.h"
#include "platform/RecentFiles.h"
#include "platform/qt/CanvasWidget.h"
#include "platform/qt/FileDialogs.h"
#include "viewer/MouseGestures.h"
#include "viewer/Renderer.h"
#include "viewer/ViewNumbers.h"
#include "viewer/ui/ExportFlow.h"

namespace quorvel {

namespace {

constexpr int kStepScrollMaxBeforeLoad = 50;
constexpr int kSpeedSmallChange = 20;
constexpr int kSpeedLargeChange = 100;
constexpr int kLoadDrawWidth = 2;

}  // namespace

ViewerWindow::ViewerWindow(AppState& app, Ui ui, QWidget* parent)
    : QMainWindow(parent), app_(app), ui_(ui) {
  setObjectName("Form3");
  setAcceptDrops(true);  // a file dropped on the viewer opens in it
  setWindowTitle(Q(kViewerCaption));
  app_.ViewerLoaded = false;
  app_.model.ScaleFactor = 1.0F;
  app_.picks.PickSlot = {};
  app_.picks.PickCount = 0;
  app_.picks.MonitorLevel = 0;

  BuildControls();
  BuildMenus();
  ConnectControls();
  ApplyControlStates();

  const PixelSize minimum = MinimumWindowSize();
  resize(minimum.width, minimum.height);
}

ViewerWindow::~ViewerWindow() {
  // The base class closes the window once this part is gone, which takes the focus from the
  // amplitude box and finishes its editing: nothing may then reach this window.
  amplitudeBox_->disconnect(this);
}

// ---- controls -------------------------------------------------------------------------

void ViewerWindow::BuildControls() {
  inner_ = new QWidget(this);
  inner_->setObjectName("Form3Inner");
  inner_->setAutoFillBackground(true);
  QPalette pal = inner_->palette();
  pal.setColor(QPalette::Window, ToQColor(kLightYellow));
  inner_->setPalette(pal);
  setCentralWidget(inner_);
  inner_->installEventFilter(this);
  // The controls were laid out for a small system font; a matching size keeps the captions
  // inside their buttons at the positions of the window's table.
  QFont font = inner_->font();
  font.setPixelSize(11);
  inner_->setFont(font);

  controls_ = WindowControls(inner_, ViewerRows());
  const WindowControls& c = controls_;
  fileNameLabel_ = c.Get<QLabel>("Label10");
  picture_ = c.Get<CanvasWidget>("Picture1");
  resetButton_ = c.Get<QPushButton>("Cmdreset");
  rotateCcwButton_ = c.Get<QPushButton>("Cmdrotate");
  rotateCwButton_ = c.Get<QPushButton>("Command9");
  xAxisOption_ = c.Get<QRadioButton>("Optrotx");
  yAxisOption_ = c.Get<QRadioButton>("Optroty");
  zAxisOption_ = c.Get<QRadioButton>("Optrotz");
  angleBox_ = c.Get<QLineEdit>("Text1");
  continuousRotationButton_ = c.Get<QPushButton>("Cmdconrot");
  translateButton_ = c.Get<QPushButton>("CmdTrans");
  xShiftBox_ = c.Get<QLineEdit>("TxttransX");
  yShiftBox_ = c.Get<QLineEdit>("TxttransY");
  zShiftBox_ = c.Get<QLineEdit>("TxttransZ");
  leftButton_ = c.Get<QPushButton>("Command3");
  rightButton_ = c.Get<QPushButton>("Command4");
  upButton_ = c.Get<QPushButton>("Command1");
  downButton_ = c.Get<QPushButton>("Command2");
  scaleButton_ = c.Get<QPushButton>("Cmdscale");
  scaleBox_ = c.Get<QLineEdit>("Txtscale");
  monitorButton_ = c.Get<QPushButton>("CmdMonitor");
  clearMonitorButton_ = c.Get<QPushButton>("Command10");
  closeButton_ = c.Get<QPushButton>("Command8");
  stepTitleLabel_ = c.Get<QLabel>("Label4");
  pongButton_ = c.Get<QPushButton>("Command6");
  loopButton_ = c.Get<QPushButton>("Command5");
  stepScroll_ = c.Get<QScrollBar>("HScroll1");
  stepNumberLabel_ = c.Get<QLabel>("Label12");
  speedScroll_ = c.Get<QScrollBar>("HScroll3");
  stopAnimationButton_ = c.Get<QPushButton>("Command7");
  vibrationLabel_ = c.Get<QLabel>("Label6");
  vibrationList_ = c.Get<QComboBox>("Combo1");
  amplitudeLabel_ = c.Get<QLabel>("LblAmplitude");
  amplitudeBox_ = c.Get<QLineEdit>("TxtAmplitude");

  for (QPushButton* b : inner_->findChildren<QPushButton*>()) b->setAutoDefault(false);
  picture_->Canvas().SetBackground(kBlack);
  picture_->Canvas().SetDrawColour(kWhite);
  picture_->Canvas().SetDrawWidth(settings_.bondWidth);
  picture_->Canvas().Clear();
  xAxisOption_->setChecked(true);
  // Esc is the window's cancel key; the caption keeps no access key of its own.
  closeButton_->setShortcut(QKeySequence(Qt::Key_Escape));
  stepScroll_->setRange(1, kStepScrollMaxBeforeLoad);
  stepScroll_->setSingleStep(1);
  stepScroll_->setPageStep(1);
  speedScroll_->setRange(AnimationState::kMinSpeed, AnimationState::kMaxSpeed);
  speedScroll_->setSingleStep(kSpeedSmallChange);
  speedScroll_->setPageStep(kSpeedLargeChange);
  speedScroll_->setValue(animation_.Speed());
  stopAnimationButton_->setEnabled(false);
  vibrationList_->setEditable(false);
  vibrationList_->installEventFilter(this);
  // A choice (a click in the list, or the arrow keys) shows its vibration at once; leaving
  // the list rebuilds it too, for a choice made any other way.
  connect(vibrationList_, &QComboBox::activated, this, [this] { RebuildVibrationFromList(); });
  vibrationLabel_->hide();
  vibrationList_->hide();
  amplitudeLabel_->hide();
  amplitudeBox_->hide();
  connect(amplitudeBox_, &QLineEdit::editingFinished, this, &ViewerWindow::ApplyAmplitude);

  rotationTimer_ = new QTimer(this);
  rotationTimer_->setObjectName("Timer1");
  rotationTimer_->setInterval(AnimationState::kRotationIntervalMs);
  animationTimer_ = new QTimer(this);
  animationTimer_->setObjectName("Timer2");
  animationTimer_->setInterval(AnimationState::kRotationIntervalMs);
}

QAction* ViewerWindow::MakeAction(QMenu* menu, const char* name, const char* caption,
                                  void (ViewerWindow::*request)()) {
  auto* a = new QAction(Q(caption), this);
  a->setObjectName(name);
  menu->addAction(a);
  if (request != nullptr) connect(a, &QAction::triggered, this, request);
  return a;
}

QAction* ViewerWindow::MakeTick(QMenu* menu, const char* name, const char* caption, bool ticked) {
  QAction* a = MakeAction(menu, name, caption);
  a->setCheckable(true);
  a->setChecked(ticked);
  return a;
}

void ViewerWindow::BuildMenus() {
  QMenuBar* bar = menuBar();

  QMenu* file = bar->addMenu(Q("&File"));
  file->setObjectName("mnuFile");
  MakeAction(file, "mnuSavimg", "Save &Image", &ViewerWindow::saveImageRequested);
  connect(MakeAction(file, "mnuSavePicture", "Save &Picture..."), &QAction::triggered, this,
          [this] { SavePictureFromViewer(*this, app_, ui_); });
  connect(MakeAction(file, "mnuSaveMovie", "Save &Movie..."), &QAction::triggered, this,
          [this] { SaveMovieFromViewer(*this, app_, ui_); });
  MakeAction(file, "mnuWritePOV", "&Create Ray-traced Images/Anim.",
             &ViewerWindow::writePovRequested);
  MakeAction(file, "mnusavefile", "&Save XYZ File", &ViewerWindow::saveFileRequested);
  MakeAction(file, "mnusaveas", "Save XYZ &As", &ViewerWindow::saveAsRequested);
  MakeAction(file, "mnuXYZview", "&View Current XYZ file", &ViewerWindow::viewXyzFileRequested);
  file->addSeparator();
  QAction* open = MakeAction(file, "mnuOpen", "&Open...");
  open->setShortcut(QKeySequence::Open);
  connect(open, &QAction::triggered, this, &ViewerWindow::ShowOpenDialog);
  QAction* saveAs = MakeAction(file, "mnuSaveAsDialog", "Sav&e As...");
  saveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  connect(saveAs, &QAction::triggered, this, &ViewerWindow::ShowSaveAsDialog);
  recentMenu_ = file->addMenu(Q("Recent &Files"));
  recentMenu_->setObjectName("mnuRecent");
  connect(recentMenu_, &QMenu::aboutToShow, this, [this] {
    recentMenu_->clear();
    QSettings settings;
    int n = 0;
    for (const QString& path : RecentFiles(settings)) {
      // "&1 /data/path.xyz": the number is the access key.
      QAction* a = recentMenu_->addAction(QString("&%1 %2").arg(++n).arg(path));
      connect(a, &QAction::triggered, this, [this, path] { OpenFile(path); });
    }
    if (n == 0) recentMenu_->addAction(Q("&(none)"))->setEnabled(false);
  });
  file->addSeparator();
  connect(MakeAction(file, "mnuExit", "E&xit Window"), &QAction::triggered, this,
          [this] { close(); });
  file->addSeparator();
  connect(MakeAction(file, "mnuQuit", "&Quit Program"), &QAction::triggered, this, [this] {
    if (!MayClose()) return;
    rotationTimer_->stop();
    animationTimer_->stop();
    emit quitRequested();
  });

  QMenu* edit = bar->addMenu(Q("&Edit"));
  edit->setObjectName("mnuEdit");
  MakeAction(edit, "mnuRemove", "&Remove Step(s)", &ViewerWindow::removeStepsRequested);
  MakeAction(edit, "mnuInsert", "&Insert Step(s)", &ViewerWindow::insertStepsRequested);
  MakeAction(edit, "mnuReverse", "Re&verse Steps", &ViewerWindow::reverseStepsRequested);
  MakeAction(edit, "mnuMakebond", "&Make Bond", &ViewerWindow::makeBondRequested);
  MakeAction(edit, "mnudeletebond", "&Delete Bond", &ViewerWindow::deleteBondRequested);
  edit->addSeparator();
  undoItem_ = MakeAction(edit, "mnuUndo", "&Undo", &ViewerWindow::undoRequested);
  undoItem_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  redoItem_ = MakeAction(edit, "mnuRedo", "R&edo", &ViewerWindow::redoRequested);
  redoItem_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  SetUndoAvailable(false, false);

  QMenu* display = bar->addMenu(Q("&Display Opts"));
  display->setObjectName("mnuDisplay");
  atomsVisibleItem_ = MakeTick(display, "mnuAtomsvis", "&Atoms Visible", settings_.atomsVisible);
  bondsVisibleItem_ = MakeTick(display, "mnuBondsvis", "&Bonds Visible", settings_.bondsVisible);
  labelsVisibleItem_ =
      MakeTick(display, "mnuLabelsvis", "&Labels Visible", settings_.labelsVisible);
  chargesVisibleItem_ =
      MakeTick(display, "mnuChargesvis", "&Charges Visible", settings_.chargesVisible);
  display->addSeparator();
  connect(MakeAction(display, "mnuEnlarge", "&Enlarge"), &QAction::triggered, this,
          [this] { Scale(kEnlargeFactor); });
  connect(MakeAction(display, "mnuReduce", "&Reduce"), &QAction::triggered, this,
          [this] { Scale(kReduceFactor); });
  display->addSeparator();
  splitBondsItem_ = MakeTick(display, "mnuSplit", "&Split Bonds", settings_.splitBonds);
  connect(MakeAction(display, "mnuBondorders", "Bond &Orders..."), &QAction::triggered, this,
          [this] {
            if (AskBondOrderThreshold(app_.model, ui_.dialogs)) DrawNow();
          });
  display->addSeparator();

  QMenu* width = display->addMenu(Q("Bond &Width"));
  width->setObjectName("mnuBondwidth");
  auto* widthGroup = new QActionGroup(this);
  for (int i = DisplaySettings::kMinBondWidth; i <= DisplaySettings::kMaxBondWidth; ++i) {
    const std::string name = "mnuWidth" + std::to_string(i);
    const std::string caption = "&" + std::to_string(i);
    bondWidthItems_[i] = MakeTick(width, name.c_str(), caption.c_str(), i == settings_.bondWidth);
    widthGroup->addAction(bondWidthItems_[i]);
    connect(bondWidthItems_[i], &QAction::triggered, this, [this, i] { SetBondWidth(i); });
  }

  QMenu* size = display->addMenu(Q("Atom Si&ze"));
  size->setObjectName("mnuAtomsize");
  auto* sizeGroup = new QActionGroup(this);
  const char* sizeCaptions[] = {"", "&Very Small", "&Small", "&Covalent", "&VDW"};
  for (int i = DisplaySettings::kMinAtomSize; i <= DisplaySettings::kMaxAtomSize; ++i) {
    const std::string name = "mnuAtsize" + std::to_string(i);
    atomSizeItems_[i] = MakeTick(size, name.c_str(), sizeCaptions[i], i == settings_.atomSizeIndex);
    sizeGroup->addAction(atomSizeItems_[i]);
    connect(atomSizeItems_[i], &QAction::triggered, this, [this, i] { SetAtomSizeItem(i); });
  }
  display->addSeparator();

  QMenu* hidden = display->addMenu(Q("&Hidden Line Removal"));
  hidden->setObjectName("mnuhidden");
  auto* hiddenGroup = new QActionGroup(this);
  hiddenNoneItem_ =
      MakeTick(hidden, "mnuhiddennone", "&None", settings_.hiddenLine == HiddenLineMode::None);
  hiddenQuickItem_ =
      MakeTick(hidden, "mnuHiddenquick", "&Quick", settings_.hiddenLine == HiddenLineMode::Quick);
  hiddenSlowItem_ =
      MakeTick(hidden, "mnuHiddenslow", "&Slow", settings_.hiddenLine == HiddenLineMode::Slow);
  // Lit spheres and sticks in Slow's order: a choice beside the three, never the default.
  hiddenShadedItem_ = MakeTick(hidden, "mnuHiddenshaded", "S&haded",
                               settings_.hiddenLine == HiddenLineMode::Shaded);
  for (QAction* a : {hiddenNoneItem_, hiddenQuickItem_, hiddenSlowItem_, hiddenShadedItem_})
    hiddenGroup->addAction(a);
  connect(hiddenNoneItem_, &QAction::triggered, this,
          [this] { SetHiddenLine(HiddenLineMode::None); });
  connect(hiddenQuickItem_, &QAction::triggered, this,
          [this] { SetHiddenLine(HiddenLineMode::Quick); });
  connect(hiddenSlowItem_, &QAction::triggered, this,
          [this] { SetHiddenLine(HiddenLineMode::Slow); });
  connect(hiddenShadedItem_, &QAction::triggered, this,
          [this] { SetHiddenLine(HiddenLineMode::Shaded); });
  display->addSeparator();
  MakeAction(display, "mnuSet_view", "Ali&gn Structures", &ViewerWindow::alignRequested);
  display->addSeparator();
  MakeAction(display, "mnuPlay", "&Quickview", &ViewerWindow::quickviewRequested);
  MakeAction(display, "mnuPlot", "&Plot...", &ViewerWindow::plotRequested);

  // "&About..." and "&Help" act when their menu-bar titles are chosen.
  auto* about = new QAction(Q("&About..."), this);
  about->setObjectName("mnuAbout");
  bar->addAction(about);
  connect(about, &QAction::triggered, this, [this] {
    ui_.dialogs.Inform(kViewerAboutText);
    RedrawView();
  });
  auto* help = new QAction(Q("&Help"), this);
  help->setObjectName("mnuHelp");
  bar->addAction(help);
  connect(help, &QAction::triggered, this, [this] {
    ui_.dialogs.Inform(kViewerHelpText);
    RedrawView();
  });

  auto toggle = [this](QAction* action, bool DisplaySettings::*field) {
    connect(action, &QAction::toggled, this, [this, field](bool on) {
      settings_.*field = on;
      RedrawView();
    });
  };
  toggle(atomsVisibleItem_, &DisplaySettings::atomsVisible);
  toggle(bondsVisibleItem_, &DisplaySettings::bondsVisible);
  toggle(labelsVisibleItem_, &DisplaySettings::labelsVisible);
  toggle(chargesVisibleItem_, &DisplaySettings::chargesVisible);
  toggle(splitBondsItem_, &DisplaySettings::splitBonds);
}

void ViewerWindow::ConnectControls() {
  connect(resetButton_, &QPushButton::clicked, this, [this] {
    ClearPicks();
    // The reload sets the scale back to 1: the box shows it as the window opened with it.
    scaleBox_->setText(QStringLiteral("100"));
    LoadCurrentFile();
    // The file holds the first vibration's frames; the list's choice stays the one shown.
    if (vibrationShown_) RebuildVibrationFromList();
  });
  connect(rotateCcwButton_, &QPushButton::clicked, this,
          [this] { Rotate(Turn::CounterClockwise); });
  connect(rotateCwButton_, &QPushButton::clicked, this, [this] { Rotate(Turn::Clockwise); });
  connect(continuousRotationButton_, &QPushButton::clicked, this, [this] {
    animation_.ToggleRotation();
    ApplyControlStates();
  });
  connect(translateButton_, &QPushButton::clicked, this, [this] {
    if (TranslateFromText(app_.model, xShiftBox_->text().toStdString(),
                          yShiftBox_->text().toStdString(), zShiftBox_->text().toStdString()))
      ViewChangedNow();
  });
  connect(upButton_, &QPushButton::clicked, this, [this] { Translate(0, 1, 0); });
  connect(downButton_, &QPushButton::clicked, this, [this] { Translate(0, -1, 0); });
  connect(leftButton_, &QPushButton::clicked, this, [this] { Translate(-1, 0, 0); });
  connect(rightButton_, &QPushButton::clicked, this, [this] { Translate(1, 0, 0); });
  connect(scaleButton_, &QPushButton::clicked, this, [this] {
    if (ScaleFromText(app_.model, scaleBox_->text().toStdString(), ui_.dialogs)) ViewChangedNow();
  });
  connect(monitorButton_, &QPushButton::clicked, this, &ViewerWindow::monitorRequested);
  connect(clearMonitorButton_, &QPushButton::clicked, this, &ViewerWindow::clearMonitorRequested);
  connect(closeButton_, &QPushButton::clicked, this, [this] { close(); });

  connect(loopButton_, &QPushButton::clicked, this, [this] {
    animation_.StartLoop(app_.model);
    ApplyControlStates();
  });
  connect(pongButton_, &QPushButton::clicked, this, [this] {
    animation_.StartPong(app_.model);
    ApplyControlStates();
  });
  connect(stopAnimationButton_, &QPushButton::clicked, this, [this] {
    animation_.Stop();
    ApplyControlStates();
  });
  connect(stepScroll_, &QScrollBar::valueChanged, this, &ViewerWindow::OnStepScroll);
  connect(speedScroll_, &QScrollBar::valueChanged, this, &ViewerWindow::OnSpeedScroll);
  connect(animationTimer_, &QTimer::timeout, this, &ViewerWindow::OnAnimationTick);
  connect(rotationTimer_, &QTimer::timeout, this, &ViewerWindow::OnRotationTick);

  connect(picture_, &CanvasWidget::canvasResized, this, [this] { RedrawView(); });
  // Presses, drags, the wheel and a pinch on the drawing area (DrawingAreaEvent).
  picture_->installEventFilter(this);
  picture_->grabGesture(Qt::PinchGesture);

  // The keys of the animation, the steps and the scale; a text box keeps its own keys.
  const auto key = [this](QKeySequence keys, auto act) {
    auto* shortcut = new QShortcut(keys, this);
    connect(shortcut, &QShortcut::activated, this, act);
  };
  key(QKeySequence(Qt::Key_Space), [this] {
    if (animation_.Animating())
      stopAnimationButton_->click();
    else if (loopButton_->isEnabled())
      loopButton_->click();
  });
  const auto stepBy = [this](std::int32_t delta) {
    if (stepScroll_->isEnabled()) stepScroll_->setValue(stepScroll_->value() + delta);
  };
  key(QKeySequence(Qt::Key_Left), [stepBy] { stepBy(-1); });
  key(QKeySequence(Qt::Key_Right), [stepBy] { stepBy(1); });
  key(QKeySequence(Qt::Key_Home), [this] {
    if (stepScroll_->isEnabled()) stepScroll_->setValue(stepScroll_->minimum());
  });
  key(QKeySequence(Qt::Key_End), [this] {
    if (stepScroll_->isEnabled()) stepScroll_->setValue(stepScroll_->maximum());
  });
  for (const auto k : {Qt::Key_Plus, Qt::Key_Equal})
    key(QKeySequence(k), [this] { Scale(kEnlargeFactor); });
  key(QKeySequence(Qt::Key_Minus), [this] { Scale(kReduceFactor); });
}

bool ViewerWindow::DrawingAreaEvent(QEvent* event) {
  const LogicalFrame frame = picture_->Canvas().Frame();
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const auto* e = static_cast<QMouseEvent*>(event);
      drag_ = Drag{};
      drag_.button = e->button();
      drag_.moves = e->button() == Qt::RightButton || e->button() == Qt::MiddleButton ||
                    (e->modifiers() & Qt::ShiftModifier) != 0;
      drag_.pressed = drag_.last = e->position();
      drag_.active = true;
      return true;
    }
    case QEvent::MouseMove: {
      const auto* e = static_cast<QMouseEvent*>(event);
      if (!drag_.active || inLoad_) return false;
      const QPointF at = e->position();
      if (!drag_.moved) {
        const QPointF d = at - drag_.pressed;
        if (std::hypot(d.x(), d.y()) <= kClickSlopPixels) return true;
        drag_.moved = true;
      }
      const QPointF d = at - drag_.last;
      drag_.last = at;
      if (drag_.moves) {
        const double dx = frame.ToLogicalX(at.x()) - frame.ToLogicalX(at.x() - d.x());
        const double dy = frame.ToLogicalY(at.y()) - frame.ToLogicalY(at.y() - d.y());
        drag_.shiftX += dx;
        drag_.shiftY += dy;
        // The boxes show the whole move, so "&Translate" would repeat it.
        xShiftBox_->setText(Q(PlainNumber(drag_.shiftX)));
        yShiftBox_->setText(Q(PlainNumber(drag_.shiftY)));
        zShiftBox_->setText(QStringLiteral("0"));
        Translate(static_cast<float>(dx), static_cast<float>(dy), 0);
      } else {
        TurnByDrag(app_.model, d.x(), d.y(), TrackballRadius());
        ViewChangedNow();
      }
      return true;
    }
    case QEvent::MouseButtonRelease: {
      const auto* e = static_cast<QMouseEvent*>(event);
      if (!drag_.active || e->button() != drag_.button) return true;
      drag_.active = false;
      // A press that did not move picks, as a press always did.
      if (!drag_.moved && !inLoad_)
        emit picked(frame.ToLogicalX(drag_.pressed.x()), frame.ToLogicalY(drag_.pressed.y()));
      return true;
    }
    case QEvent::MouseButtonDblClick: {
      const auto* e = static_cast<QMouseEvent*>(event);
      drag_ = Drag{};
      if (!inLoad_)
        emit centreRequested(frame.ToLogicalX(e->position().x()),
                             frame.ToLogicalY(e->position().y()));
      return true;
    }
    case QEvent::Wheel: {
      const auto* e = static_cast<QWheelEvent*>(event);
      const double steps = e->angleDelta().y() / 120.0;
      if (steps != 0 && !inLoad_) ScaleByGesture(WheelScaleFactor(steps));
      return true;
    }
    case QEvent::Gesture: {
      auto* e = static_cast<QGestureEvent*>(event);
      if (auto* pinch = static_cast<QPinchGesture*>(e->gesture(Qt::PinchGesture))) {
        if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged && !inLoad_)
          ScaleByGesture(pinch->scaleFactor());
        e->accept(pinch);
      }
      return true;
    }
    default:
      return false;
  }
}

double ViewerWindow::TrackballRadius() const {
  return std::min(picture_->width(), picture_->height()) / 2.0;
}

void ViewerWindow::ScaleByGesture(double factor) {
  if (!(factor > 0) || !std::isfinite(factor)) return;
  // The box shows the percentage of this scaling, so "&Scale by" would repeat it.
  scaleBox_->setText(Q(PlainNumber(std::round(factor * 10000.0) / 100.0)));
  Scale(static_cast<float>(factor));
}

void ViewerWindow::CentreOn(std::int32_t atom) {
  if (CentreOnAtom(app_.model, atom)) ViewChangedNow();
}

void ViewerWindow::SetMonitorHook(MonitorHook* hook, QObject* owner) {
  monitorHook_ = hook;
  monitorOwner_ = owner;
}

void ViewerWindow::SetCloseCheck(std::function<bool()> mayClose, QObject* owner) {
  closeCheck_ = std::move(mayClose);
  closeCheckOwner_ = owner;
}

bool ViewerWindow::MayClose() { return !closeCheckOwner_ || !closeCheck_ || closeCheck_(); }

void ViewerWindow::SetUndoAvailable(bool undo, bool redo) {
  undoItem_->setEnabled(undo);
  redoItem_->setEnabled(redo);
}

Canvas& ViewerWindow::Picture() { return picture_->Canvas(); }

Axis ViewerWindow::RotationAxis() const {
  if (yAxisOption_->isChecked()) return Axis::Y;
  if (zAxisOption_->isChecked()) return Axis::Z;
  return Axis::X;
}

PixelSize ViewerWindow::MinimumWindowSize() const {
  // The window frame belongs to the window manager; the rule measures the window from the
  // menu bar down, whose smallest size holds the inner area at its design size.
  return {TwipsToPixels(kViewerInnerWidthTwips),
          TwipsToPixels(kViewerInnerHeightTwips) + menuBar()->sizeHint().height()};
}

// ---- loading ---------------------------------------------------------------------------

void ViewerWindow::paintEvent(QPaintEvent* event) {
  QMainWindow::paintEvent(event);
  QueueFirstLoad();
}

void ViewerWindow::QueueFirstLoad() {
  // The first paint loads the file, but not from inside the paint: the load shows message
  // boxes and progress, which must not run in a paint event.
  if (!app_.ViewerLoaded && !loadQueued_) {
    loadQueued_ = true;
    QTimer::singleShot(0, this, &ViewerWindow::ViewerLoad);
  }
}

void ViewerWindow::ViewerLoad() {
  loadQueued_ = false;
  if (app_.ViewerLoaded) return;
  LoadCurrentFile();
  app_.ViewerLoaded = true;
}

void ViewerWindow::LoadCurrentFile() {
  if (inLoad_) return;
  inLoad_ = true;
  LoadStructureFile(app_, ui_, *this);
  inLoad_ = false;
  ApplyControlStates();
  emit loaded();
}

void ViewerWindow::ShowRestoredSequence() {
  if (inLoad_) return;
  const std::int32_t step = app_.model.CurrentStep;
  ShowLoadedModel(app_, *this);
  ApplyControlStates();
  ShowStep(step);
  emit loaded();
}

void ViewerWindow::ResetViewerControls() {
  animation_.ResetForLoad();
  {
    const QSignalBlocker blockStep(stepScroll_);
    const QSignalBlocker blockSpeed(speedScroll_);
    stepScroll_->setValue(1);
    speedScroll_->setValue(AnimationState::kMaxSpeed);
  }
  stepScroll_->setEnabled(true);
  speedScroll_->setEnabled(true);
  loopButton_->setEnabled(true);
  pongButton_->setEnabled(true);
  stopAnimationButton_->setEnabled(false);
  animationTimer_->stop();
  animationTimer_->setInterval(animation_.IntervalMs());
  Canvas& canvas = Picture();
  canvas.Clear();
  canvas.SetDrawColour(kWhite);
  canvas.SetDrawWidth(kLoadDrawWidth);
  stepNumberLabel_->setText(Q("1"));
}

void ViewerWindow::ClearPicks() {
  app_.picks.PickSlot = {};
  app_.picks.PickCount = 0;
  app_.picks.MonitorLevel = 0;
}

void ViewerWindow::ShowFileName(const std::string& path) { fileNameLabel_->setText(Q(path)); }

void ViewerWindow::StepsRead(std::int32_t stepCount, const std::string& firstTitle) {
  const QSignalBlocker block(stepScroll_);
  stepScroll_->setMaximum(std::max(1, stepCount));
  stepTitleLabel_->setText(Q(firstTitle));
}

void ViewerWindow::SetViewingBox(double left, double top, double width, double height) {
  Picture().SetCoordinates(left, top, width, height);
}

void ViewerWindow::EnableAnimation(bool enabled) {
  // Loop and Pong also stay off while the structure turns, whatever the step count.
  loopButton_->setEnabled(enabled && !animation_.Rotating());
  pongButton_->setEnabled(enabled && !animation_.Rotating());
}

void ViewerWindow::Redraw() { DrawNow(); }

// ---- drawing and state -----------------------------------------------------------------

void ViewerWindow::DrawNow() { DrawStructure(app_.model, settings_, Picture(), Monitor()); }

void ViewerWindow::RedrawView() {
  // Message boxes of a load run their own event loop; nothing may draw a half-read model.
  if (inLoad_) return;
  DrawNow();
}

void ViewerWindow::ApplyControlStates() {
  const ControlStates c = animation_.Controls(app_.model);
  stepScroll_->setEnabled(c.stepScrollEnabled);
  loopButton_->setEnabled(c.loopEnabled);
  pongButton_->setEnabled(c.pongEnabled);
  stopAnimationButton_->setEnabled(c.stopEnabled);
  resetButton_->setEnabled(c.resetEnabled);
  rotateCcwButton_->setEnabled(c.rotateEnabled);
  rotateCwButton_->setEnabled(c.rotateEnabled);
  continuousRotationButton_->setEnabled(c.conrotEnabled);
  continuousRotationButton_->setText(Q(c.conrotCaption));
  if (vibrationShown_) vibrationList_->setEnabled(c.vibrationListEnabled);
  animationTimer_->setInterval(c.stepTimerInterval);
  if (c.stepTimerOn != animationTimer_->isActive())
    c.stepTimerOn ? animationTimer_->start() : animationTimer_->stop();
  if (c.rotationTimerOn != rotationTimer_->isActive())
    c.rotationTimerOn ? rotationTimer_->start() : rotationTimer_->stop();
}

void ViewerWindow::ShowStepTitle() {
  const StructureModel& m = app_.model;
  const bool inRange = m.CurrentStep >= 0 && m.CurrentStep < m.StepCount &&
                       static_cast<std::size_t>(m.CurrentStep) < m.StepTitle.size();
  stepTitleLabel_->setText(inRange ? Q(m.StepTitle[static_cast<std::size_t>(m.CurrentStep)])
                                   : QString());
}

void ViewerWindow::ShowStep(std::int32_t step) {
  if (inLoad_ || step < 0 || step >= app_.model.StepCount) return;
  app_.model.CurrentStep = step;
  {
    const QSignalBlocker block(stepScroll_);
    stepScroll_->setValue(step + 1);
  }
  stepNumberLabel_->setText(Q(StepLabelText(step)));
  ShowStepTitle();
  RedrawView();
  emit stepShown(step);
}

void ViewerWindow::OnStepScroll(int value) {
  if (inLoad_) return;
  app_.model.CurrentStep = value - 1;
  stepNumberLabel_->setText(Q(StepLabelText(value - 1)));
  ShowStepTitle();
  RedrawView();
  emit stepShown(value - 1);
}

void ViewerWindow::OnSpeedScroll(int value) {
  animation_.SetSpeed(value);
  animationTimer_->setInterval(animation_.IntervalMs());
}

void ViewerWindow::OnAnimationTick() {
  if (inLoad_ || timersHeld_ || app_.model.StepCount < 1) return;
  const std::int32_t step = AnimationTick(app_.model);
  ShowStepTitle();
  stepScroll_->setValue(step + 1);
}

void ViewerWindow::OnRotationTick() {
  if (inLoad_ || timersHeld_) return;
  Rotate(Turn::CounterClockwise);
}

void ViewerWindow::Rotate(Turn turn) {
  if (RotateFromText(app_.model, RotationAxis(), angleBox_->text().toStdString(), turn))
    ViewChangedNow();
}

void ViewerWindow::Translate(float dx, float dy, float dz) {
  TranslateView(app_.model, dx, dy, dz);
  ViewChangedNow();
}

void ViewerWindow::Scale(float factor) {
  ScaleView(app_.model, factor);
  ViewChangedNow();
}

void ViewerWindow::ViewChangedNow() {
  RedrawView();
  emit viewChanged();
}

void ViewerWindow::SetBondWidth(int width) {
  settings_.bondWidth = width;
  Picture().SetDrawWidth(width);
  bondWidthItems_[width]->setChecked(true);
  RedrawView();
}

void ViewerWindow::SetAtomSizeItem(int index) {
  if (!SetAtomSize(app_.model, index)) return;
  settings_.atomSizeIndex = index;
  atomSizeItems_[index]->setChecked(true);
  RedrawView();
}

void ViewerWindow::SetHiddenLine(HiddenLineMode mode) {
  settings_.hiddenLine = mode;
  RedrawView();
}

// ---- the vibration list ------------------------------------------------------------------

// Room beside an item's text in the open list: the item's own padding and a scroll bar.
constexpr int kListItemMargin = 40;

void ViewerWindow::ShowVibrationList(const std::vector<std::string>& items) {
  vibrationList_->clear();
  for (const std::string& item : items) vibrationList_->addItem(Q(item));
  if (!items.empty()) vibrationList_->setCurrentIndex(0);
  // The open list is as wide as its longest item, so no item is cut off.
  int widest = 0;
  for (int i = 0; i < vibrationList_->count(); ++i)
    widest = std::max(widest,
                      vibrationList_->fontMetrics().horizontalAdvance(vibrationList_->itemText(i)));
  vibrationList_->view()->setMinimumWidth(widest + kListItemMargin);
  vibrationShown_ = true;
  vibrationList_->setEnabled(true);
  vibrationList_->show();
  vibrationLabel_->show();
  amplitudeLabel_->show();
  amplitudeBox_->show();
  ApplyControlStates();
}

std::int32_t ViewerWindow::ShownVibration() const {
  return vibrationShown_ ? vibrationList_->currentIndex() : -1;
}

void ViewerWindow::ShowVibration(std::int32_t mode) {
  if (!vibrationShown_ || mode < 0 || mode >= vibrationList_->count()) return;
  vibrationList_->setCurrentIndex(mode);
  RebuildVibrationFromList();
}

void ViewerWindow::ApplyAmplitude() {
  const std::optional<double> a = ReadAmplitude(amplitudeBox_->text().toStdString());
  if (!a) {
    amplitudeBox_->setText(Q(PlainNumber(amplitude_)));
    ui_.dialogs.Inform(kAmplitudeRangeMessage);
    return;
  }
  if (*a == amplitude_) return;
  amplitude_ = *a;
  RebuildVibrationFromList();
}

bool ViewerWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == picture_ && DrawingAreaEvent(event)) return true;
  // The inner area covers the window below the menu bar, so its paint is the window's.
  if (watched == inner_ && event->type() == QEvent::Paint) QueueFirstLoad();
  if (watched == vibrationList_ && event->type() == QEvent::FocusOut) {
    // Opening the list's own popup takes the focus for a moment; that is not leaving it.
    const auto* focus = static_cast<QFocusEvent*>(event);
    if (focus->reason() != Qt::PopupFocusReason) RebuildVibrationFromList();
  }
  return QMainWindow::eventFilter(watched, event);
}

void ViewerWindow::RebuildVibrationFromList() {
  if (inLoad_) return;
  if (RebuildVibration(app_.model, app_.vib, vibrationList_->currentText().toStdString(),
                       ui_.dialogs, amplitude_)) {
    ShowStepTitle();
    RedrawView();
    emit vibrationBuilt(vibrationList_->currentIndex());
  }
}

void ViewerWindow::AnimateVibration(std::int32_t mode) {
  ShowVibration(mode);
  // As "L&oop" would: a running animation or rotation goes on as it is.
  if (!animation_.Animating() && loopButton_->isEnabled()) loopButton_->click();
}

// ---- resizing and closing ----------------------------------------------------------------

void ViewerWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  ApplyResize({event->size().width(), event->size().height()});
}

void ViewerWindow::ApplyResize(PixelSize current) {
  const ResizeDecision d =
      DecideResize(isMinimized(), app_.ViewerLoaded, current, reference_, MinimumWindowSize());
  if (d.kind == ResizeDecision::Kind::Ignore) return;
  reference_ = d.reference;
  if (d.kind == ResizeDecision::Kind::TakeReference) return;
  if (d.dW == 0 && d.dH == 0 && !d.tooSmall) return;

  const BusyPointer busy(ui_.busy);
  setUpdatesEnabled(false);
  controls_.FollowResize(d.dW, d.dH);
  setUpdatesEnabled(true);
  RedrawView();

  if (d.tooSmall) {
    resize(d.size.width, d.size.height);
    // The warning waits until the resize is over; a modal box inside the resize event would
    // run its own event loop in the middle of it.
    QTimer::singleShot(0, this, &ViewerWindow::ShowTooSmallMessage);
  }
}

void ViewerWindow::ShowTooSmallMessage() { ui_.dialogs.Warn(kTooSmallMessage); }

void ViewerWindow::OpenFile(const QString& path) {
  if (path.isEmpty() || inLoad_ || !MayClose()) return;
  ConvertLineEndings(path.toStdString(), ui_);
  app_.CurrentFile = path.toStdString();
  // The list of vibrations belongs to the file that was on screen.
  vibrationShown_ = false;
  vibrationLabel_->hide();
  vibrationList_->hide();
  amplitudeLabel_->hide();
  amplitudeBox_->hide();
  scaleBox_->setText(QStringLiteral("100"));
  LoadCurrentFile();
  if (app_.model.StepCount > 0) {
    QSettings settings;
    AddRecentFile(settings, path);
  }
}

namespace {

// The folder the file dialogs start in: the file on screen's.
QString DialogFolder(const std::string& file) {
  return file.empty() ? QDir::homePath() : QFileInfo(Q(file)).absolutePath();
}

}  // namespace

void ViewerWindow::ShowOpenDialog() {
  QFileDialog* dialog =
      MakeFileDialog(this, "OpenFileDialog", FileDialogKind::Open, DialogFolder(app_.CurrentFile));
  connect(dialog, &QFileDialog::fileSelected, this, &ViewerWindow::OpenFile);
  dialog->open();
}

void ViewerWindow::ShowSaveAsDialog() {
  if (app_.model.StepCount < 1) return;
  const std::string& shown = app_.edited.userFile.empty() ? app_.CurrentFile : app_.edited.userFile;
  QFileDialog* dialog =
      MakeFileDialog(this, "SaveAsFileDialog", FileDialogKind::Save, DialogFolder(shown));
  connect(dialog, &QFileDialog::fileSelected, this, &ViewerWindow::saveAsChosen);
  dialog->open();
}

void ViewerWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls() && event->mimeData()->urls().value(0).isLocalFile())
    event->acceptProposedAction();
}

void ViewerWindow::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.isEmpty() || !urls.first().isLocalFile()) return;
  event->acceptProposedAction();
  // The drop ends before the load and its messages begin.
  const QString path = urls.first().toLocalFile();
  QTimer::singleShot(0, this, [this, path] { OpenFile(path); });
}

void ViewerWindow::closeEvent(QCloseEvent* event) {
  // Unsaved edits are saved, dropped or kept open, as the user says.
  if (!MayClose()) {
    event->ignore();
    return;
  }
  rotationTimer_->stop();
  animationTimer_->stop();
  if (animation_.Rotating()) animation_.ToggleRotation();
  animation_.Stop();
  event->accept();
  // The next opening starts with a fresh load, and the vibration writer shows its list again.
  app_.ViewerLoaded = false;
  vibrationShown_ = false;
  vibrationLabel_->hide();
  vibrationList_->hide();
  amplitudeLabel_->hide();
  amplitudeBox_->hide();
  ApplyControlStates();
  emit closed();
}

}  // namespace quorvel
