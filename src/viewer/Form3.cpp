#include "viewer/Form3.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <stdexcept>

#include "model/LoadStructureFile.h"
#include "platform/CanvasWidget.h"
#include "viewer/Renderer.h"
#include "viewer/ViewNumbers.h"

namespace quorvel {

namespace {

QString Q(const char* text) { return QString::fromUtf8(text); }
QString Q(const std::string& text) { return QString::fromStdString(text); }

QColor ToQColor(Colour c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

constexpr int kStepScrollMaxBeforeLoad = 50;
constexpr int kSpeedSmallChange = 20;
constexpr int kSpeedLargeChange = 100;
constexpr int kLoadDrawWidth = 2;

}  // namespace

Form3::Form3(AppState& app, Ui ui, QWidget* parent) : QMainWindow(parent), app_(app), ui_(ui) {
  setObjectName("Form3");
  setWindowTitle(Q(kForm3Caption));
  app_.ViewerLoaded = false;
  app_.model.ScaleFactor = 1.0F;
  app_.picks.PickSlot = {};
  app_.picks.PickCount = 0;
  app_.picks.MonitorLevel = 0;

  hooks_.endProgram = [] { QCoreApplication::exit(0); };
  hooks_.quitProgram = [] { QCoreApplication::exit(0); };

  BuildControls();
  BuildMenus();
  PlaceControls();
  ConnectControls();
  ApplyControlStates();

  const PixelSize minimum = MinimumWindowSize();
  resize(minimum.width, minimum.height);
}

Form3::~Form3() = default;

// ---- controls -------------------------------------------------------------------------

QPushButton* Form3::MakeButton(const char* name, const char* caption) {
  auto* b = new QPushButton(Q(caption), inner_);
  b->setObjectName(name);
  b->setAutoDefault(false);
  controls_[name] = b;
  return b;
}

QLabel* Form3::MakeLabel(const char* name, const char* caption) {
  auto* l = new QLabel(Q(caption), inner_);
  l->setObjectName(name);
  controls_[name] = l;
  return l;
}

QLineEdit* Form3::MakeTextBox(const char* name, const char* text) {
  auto* t = new QLineEdit(Q(text), inner_);
  t->setObjectName(name);
  controls_[name] = t;
  return t;
}

void Form3::BuildControls() {
  inner_ = new QWidget(this);
  inner_->setObjectName("Form3Inner");
  inner_->setAutoFillBackground(true);
  QPalette pal = inner_->palette();
  pal.setColor(QPalette::Window, ToQColor(kLightYellow));
  inner_->setPalette(pal);
  setCentralWidget(inner_);
  inner_->installEventFilter(this);
  // The controls were laid out for a small system font; a matching size keeps the captions
  // inside their buttons at the design positions.
  QFont font = inner_->font();
  font.setPixelSize(11);
  inner_->setFont(font);

  Label10 = MakeLabel("Label10", "");
  Picture1 = new CanvasWidget(inner_);
  Picture1->setObjectName("Picture1");
  controls_["Picture1"] = Picture1;
  Picture1->Canvas().SetBackground(kBlack);
  Picture1->Canvas().SetDrawColour(kWhite);
  Picture1->Canvas().SetDrawWidth(settings_.bondWidth);
  Picture1->Canvas().Clear();

  Cmdreset = MakeButton("Cmdreset", "D&isplay Reset");
  Label5 = MakeLabel("Label5", "Rotate");
  Cmdrotate = MakeButton("Cmdrotate", "&CCW");
  Command9 = MakeButton("Command9", "C&W");
  Optrotx = new QRadioButton(Q("About X axis"), inner_);
  Optroty = new QRadioButton(Q("About Y axis"), inner_);
  Optrotz = new QRadioButton(Q("About Z axis"), inner_);
  Optrotx->setObjectName("Optrotx");
  Optroty->setObjectName("Optroty");
  Optrotz->setObjectName("Optrotz");
  controls_["Optrotx"] = Optrotx;
  controls_["Optroty"] = Optroty;
  controls_["Optrotz"] = Optrotz;
  Optrotx->setChecked(true);
  Label1 = MakeLabel("Label1", "Angle");
  Text1 = MakeTextBox("Text1", "10");
  Cmdconrot = MakeButton("Cmdconrot", kConrotCaption);
  CmdTrans = MakeButton("CmdTrans", "&Translate");
  Label7 = MakeLabel("Label7", "X");
  TxttransX = MakeTextBox("TxttransX", "0");
  Label3 = MakeLabel("Label3", "Y");
  TxttransY = MakeTextBox("TxttransY", "0");
  Label8 = MakeLabel("Label8", "Z");
  TxttransZ = MakeTextBox("TxttransZ", "0");
  Command3 = MakeButton("Command3", "&Left");
  Command4 = MakeButton("Command4", "Ri&ght");
  Command1 = MakeButton("Command1", "&Up");
  Command2 = MakeButton("Command2", "Dow&n");
  Cmdscale = MakeButton("Cmdscale", "&Scale by");
  Txtscale = MakeTextBox("Txtscale", "100");
  Label2 = MakeLabel("Label2", "%");
  CmdMonitor = MakeButton("CmdMonitor", "&Monitor");
  Command10 = MakeButton("Command10", "Cl&ear Mon");
  Command8 = MakeButton("Command8", "Close Window");
  // Esc is the window's cancel key; the caption keeps no access key of its own.
  Command8->setShortcut(QKeySequence(Qt::Key_Escape));

  Label4 = MakeLabel("Label4", "");
  Command6 = MakeButton("Command6", "&Pong");
  Command5 = MakeButton("Command5", "L&oop");
  HScroll1 = new QScrollBar(Qt::Horizontal, inner_);
  HScroll1->setObjectName("HScroll1");
  HScroll1->setRange(1, kStepScrollMaxBeforeLoad);
  HScroll1->setSingleStep(1);
  HScroll1->setPageStep(1);
  controls_["HScroll1"] = HScroll1;
  Label12 = MakeLabel("Label12", "");
  Label11 = MakeLabel("Label11", "Step No.");
  HScroll3 = new QScrollBar(Qt::Horizontal, inner_);
  HScroll3->setObjectName("HScroll3");
  HScroll3->setRange(AnimationState::kMinSpeed, AnimationState::kMaxSpeed);
  HScroll3->setSingleStep(kSpeedSmallChange);
  HScroll3->setPageStep(kSpeedLargeChange);
  HScroll3->setValue(animation_.Speed());
  controls_["HScroll3"] = HScroll3;
  Label13 = MakeLabel("Label13", "Animation Speed");
  Command7 = MakeButton("Command7", "Stop &Animation");
  Command7->setEnabled(false);
  Label6 = MakeLabel("Label6", "View Vibration");
  Combo1 = new QComboBox(inner_);
  Combo1->setObjectName("Combo1");
  Combo1->setEditable(false);
  Combo1->installEventFilter(this);
  controls_["Combo1"] = Combo1;
  Label6->hide();
  Combo1->hide();

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(AnimationState::kRotationIntervalMs);
  Timer2 = new QTimer(this);
  Timer2->setObjectName("Timer2");
  Timer2->setInterval(AnimationState::kRotationIntervalMs);
}

QAction* Form3::MakeAction(QMenu* menu, const char* name, const char* caption,
                           const std::function<void()>* hook) {
  auto* a = new QAction(Q(caption), this);
  a->setObjectName(name);
  menu->addAction(a);
  if (hook != nullptr) connect(a, &QAction::triggered, this, [hook] { CallHook(*hook); });
  return a;
}

QAction* Form3::MakeTick(QMenu* menu, const char* name, const char* caption, bool ticked) {
  QAction* a = MakeAction(menu, name, caption);
  a->setCheckable(true);
  a->setChecked(ticked);
  return a;
}

void Form3::BuildMenus() {
  QMenuBar* bar = menuBar();

  QMenu* file = bar->addMenu(Q("&File"));
  file->setObjectName("mnuFile");
  MakeAction(file, "mnuSavimg", "Save &Image", &hooks_.saveImage);
  MakeAction(file, "mnuWritePOV", "&Create Ray-traced Images/Anim.", &hooks_.writePov);
  MakeAction(file, "mnusavefile", "&Save XYZ File", &hooks_.saveFile);
  MakeAction(file, "mnusaveas", "Save XYZ &As", &hooks_.saveAs);
  MakeAction(file, "mnuXYZview", "&View Current XYZ file", &hooks_.viewXyzFile);
  file->addSeparator();
  connect(MakeAction(file, "mnuExit", "E&xit Window"), &QAction::triggered, this,
          [this] { close(); });
  file->addSeparator();
  connect(MakeAction(file, "mnuQuit", "&Quit Program"), &QAction::triggered, this, [this] {
    Timer1->stop();
    Timer2->stop();
    CallHook(hooks_.quitProgram);
  });

  QMenu* edit = bar->addMenu(Q("&Edit"));
  edit->setObjectName("mnuEdit");
  MakeAction(edit, "mnuRemove", "&Remove Step(s)", &hooks_.removeSteps);
  MakeAction(edit, "mnuInsert", "&Insert Step(s)", &hooks_.insertSteps);
  MakeAction(edit, "mnuMakebond", "&Make Bond", &hooks_.makeBond);
  MakeAction(edit, "mnudeletebond", "&Delete Bond", &hooks_.deleteBond);

  QMenu* display = bar->addMenu(Q("&Display Opts"));
  display->setObjectName("mnuDisplay");
  mnuAtomsvis = MakeTick(display, "mnuAtomsvis", "&Atoms Visible", settings_.atomsVisible);
  mnuBondsvis = MakeTick(display, "mnuBondsvis", "&Bonds Visible", settings_.bondsVisible);
  mnuLabelsvis = MakeTick(display, "mnuLabelsvis", "&Labels Visible", settings_.labelsVisible);
  mnuChargesvis = MakeTick(display, "mnuChargesvis", "&Charges Visible", settings_.chargesVisible);
  display->addSeparator();
  connect(MakeAction(display, "mnuEnlarge", "&Enlarge"), &QAction::triggered, this,
          [this] { Scale(kEnlargeFactor); });
  connect(MakeAction(display, "mnuReduce", "&Reduce"), &QAction::triggered, this,
          [this] { Scale(kReduceFactor); });
  display->addSeparator();
  mnuSplit = MakeTick(display, "mnuSplit", "&Split Bonds", settings_.splitBonds);
  display->addSeparator();

  QMenu* width = display->addMenu(Q("Bond &Width"));
  width->setObjectName("mnuBondwidth");
  auto* widthGroup = new QActionGroup(this);
  for (int i = DisplaySettings::kMinBondWidth; i <= DisplaySettings::kMaxBondWidth; ++i) {
    const std::string name = "mnuWidth" + std::to_string(i);
    const std::string caption = "&" + std::to_string(i);
    mnuWidth[i] = MakeTick(width, name.c_str(), caption.c_str(), i == settings_.bondWidth);
    widthGroup->addAction(mnuWidth[i]);
    connect(mnuWidth[i], &QAction::triggered, this, [this, i] { SetBondWidth(i); });
  }

  QMenu* size = display->addMenu(Q("Atom Si&ze"));
  size->setObjectName("mnuAtomsize");
  auto* sizeGroup = new QActionGroup(this);
  const char* sizeCaptions[] = {"", "&Very Small", "&Small", "&Covalent", "&VDW"};
  for (int i = DisplaySettings::kMinAtomSize; i <= DisplaySettings::kMaxAtomSize; ++i) {
    const std::string name = "mnuAtsize" + std::to_string(i);
    mnuAtsize[i] = MakeTick(size, name.c_str(), sizeCaptions[i], i == settings_.atomSizeIndex);
    sizeGroup->addAction(mnuAtsize[i]);
    connect(mnuAtsize[i], &QAction::triggered, this, [this, i] { SetAtomSizeItem(i); });
  }
  display->addSeparator();

  QMenu* hidden = display->addMenu(Q("&Hidden Line Removal"));
  hidden->setObjectName("mnuhidden");
  auto* hiddenGroup = new QActionGroup(this);
  mnuhiddennone =
      MakeTick(hidden, "mnuhiddennone", "&None", settings_.hiddenLine == HiddenLineMode::None);
  mnuHiddenquick =
      MakeTick(hidden, "mnuHiddenquick", "&Quick", settings_.hiddenLine == HiddenLineMode::Quick);
  mnuHiddenslow =
      MakeTick(hidden, "mnuHiddenslow", "&Slow", settings_.hiddenLine == HiddenLineMode::Slow);
  for (QAction* a : {mnuhiddennone, mnuHiddenquick, mnuHiddenslow}) hiddenGroup->addAction(a);
  connect(mnuhiddennone, &QAction::triggered, this,
          [this] { SetHiddenLine(HiddenLineMode::None); });
  connect(mnuHiddenquick, &QAction::triggered, this,
          [this] { SetHiddenLine(HiddenLineMode::Quick); });
  connect(mnuHiddenslow, &QAction::triggered, this,
          [this] { SetHiddenLine(HiddenLineMode::Slow); });
  display->addSeparator();
  MakeAction(display, "mnuSet_view", "Ali&gn Structures", &hooks_.alignStructures);
  display->addSeparator();
  MakeAction(display, "mnuPlay", "&Quickview", &hooks_.quickview);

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
  toggle(mnuAtomsvis, &DisplaySettings::atomsVisible);
  toggle(mnuBondsvis, &DisplaySettings::bondsVisible);
  toggle(mnuLabelsvis, &DisplaySettings::labelsVisible);
  toggle(mnuChargesvis, &DisplaySettings::chargesVisible);
  toggle(mnuSplit, &DisplaySettings::splitBonds);
}

void Form3::PlaceControls() {
  const auto placements = Form3Placements();
  rects_.clear();
  for (const ControlPlacement& p : placements) {
    auto it = controls_.find(p.name);
    if (it == controls_.end())
      throw std::logic_error("viewer control without a widget: " + std::string(p.name));
    const PixelRect r = ToPixels(p);
    rects_.push_back(r);
    it->second->setGeometry(r.left, r.top, r.width, r.height);
  }
  const PixelRect& picture =
      rects_[static_cast<std::size_t>(FindForm3Placement("Picture1") - placements.data())];
  Picture1->ResizeArea(picture.width, picture.height);
}

void Form3::ConnectControls() {
  connect(Cmdreset, &QPushButton::clicked, this, [this] {
    ClearPicks();
    LoadCurrentFile();
  });
  connect(Cmdrotate, &QPushButton::clicked, this, [this] { Rotate(Turn::CounterClockwise); });
  connect(Command9, &QPushButton::clicked, this, [this] { Rotate(Turn::Clockwise); });
  connect(Cmdconrot, &QPushButton::clicked, this, [this] {
    animation_.ToggleRotation();
    ApplyControlStates();
  });
  connect(CmdTrans, &QPushButton::clicked, this, [this] {
    if (TranslateFromText(app_.model, TxttransX->text().toStdString(),
                          TxttransY->text().toStdString(), TxttransZ->text().toStdString()))
      RedrawView();
  });
  connect(Command1, &QPushButton::clicked, this, [this] { Translate(0, 1, 0); });
  connect(Command2, &QPushButton::clicked, this, [this] { Translate(0, -1, 0); });
  connect(Command3, &QPushButton::clicked, this, [this] { Translate(-1, 0, 0); });
  connect(Command4, &QPushButton::clicked, this, [this] { Translate(1, 0, 0); });
  connect(Cmdscale, &QPushButton::clicked, this, [this] {
    if (ScaleFromText(app_.model, Txtscale->text().toStdString(), ui_.dialogs)) RedrawView();
  });
  connect(CmdMonitor, &QPushButton::clicked, this, [this] { CallHook(hooks_.monitor); });
  connect(Command10, &QPushButton::clicked, this, [this] { CallHook(hooks_.clearMonitor); });
  connect(Command8, &QPushButton::clicked, this, [this] { close(); });

  connect(Command5, &QPushButton::clicked, this, [this] {
    animation_.StartLoop(app_.model);
    ApplyControlStates();
  });
  connect(Command6, &QPushButton::clicked, this, [this] {
    animation_.StartPong(app_.model);
    ApplyControlStates();
  });
  connect(Command7, &QPushButton::clicked, this, [this] {
    animation_.Stop();
    ApplyControlStates();
  });
  connect(HScroll1, &QScrollBar::valueChanged, this, &Form3::OnStepScroll);
  connect(HScroll3, &QScrollBar::valueChanged, this, &Form3::OnSpeedScroll);
  connect(Timer2, &QTimer::timeout, this, &Form3::OnAnimationTick);
  connect(Timer1, &QTimer::timeout, this, &Form3::OnRotationTick);

  connect(Picture1, &CanvasWidget::canvasResized, this, [this] { RedrawView(); });
  connect(Picture1, &CanvasWidget::mousePressed, this, [this](double x, double y, Qt::MouseButton) {
    if (hooks_.pick && !inLoad_) hooks_.pick(x, y);
  });
}

void Form3::CallHook(const std::function<void()>& hook) {
  if (hook) hook();
}

Canvas& Form3::Picture() { return Picture1->Canvas(); }

Axis Form3::RotationAxis() const {
  if (Optroty->isChecked()) return Axis::Y;
  if (Optrotz->isChecked()) return Axis::Z;
  return Axis::X;
}

PixelSize Form3::MinimumWindowSize() const {
  // The window frame belongs to the window manager; the rule measures the window from the
  // menu bar down, whose smallest size holds the inner area at its design size.
  return {TwipsToPixels(kForm3InnerWidthTwips),
          TwipsToPixels(kForm3InnerHeightTwips) + menuBar()->sizeHint().height()};
}

// ---- loading ---------------------------------------------------------------------------

void Form3::paintEvent(QPaintEvent* event) {
  QMainWindow::paintEvent(event);
  QueueFirstLoad();
}

void Form3::QueueFirstLoad() {
  // The first paint loads the file, but not from inside the paint: the load shows message
  // boxes and progress, which must not run in a paint event.
  if (!app_.ViewerLoaded && !loadQueued_) {
    loadQueued_ = true;
    QTimer::singleShot(0, this, &Form3::ViewerLoad);
  }
}

void Form3::ViewerLoad() {
  loadQueued_ = false;
  if (app_.ViewerLoaded) return;
  LoadCurrentFile();
  app_.ViewerLoaded = true;
}

void Form3::LoadCurrentFile() {
  if (inLoad_) return;
  inLoad_ = true;
  LoadStructureFile(app_, ui_, *this);
  inLoad_ = false;
  ApplyControlStates();
}

void Form3::ResetViewerControls() {
  animation_.ResetForLoad();
  {
    const QSignalBlocker blockStep(HScroll1);
    const QSignalBlocker blockSpeed(HScroll3);
    HScroll1->setValue(1);
    HScroll3->setValue(AnimationState::kMaxSpeed);
  }
  HScroll1->setEnabled(true);
  HScroll3->setEnabled(true);
  Command5->setEnabled(true);
  Command6->setEnabled(true);
  Command7->setEnabled(false);
  Timer2->stop();
  Timer2->setInterval(animation_.IntervalMs());
  Canvas& canvas = Picture();
  canvas.Clear();
  canvas.SetDrawColour(kWhite);
  canvas.SetDrawWidth(kLoadDrawWidth);
  Label12->setText(Q("1"));
}

void Form3::ClearPicks() {
  app_.picks.PickSlot = {};
  app_.picks.PickCount = 0;
  app_.picks.MonitorLevel = 0;
}

void Form3::ShowFileName(const std::string& path) { Label10->setText(Q(path)); }

void Form3::StepsRead(std::int32_t stepCount, const std::string& firstTitle) {
  const QSignalBlocker block(HScroll1);
  HScroll1->setMaximum(std::max(1, stepCount));
  Label4->setText(Q(firstTitle));
}

void Form3::SetViewingBox(double left, double top, double width, double height) {
  Picture().SetCoordinates(left, top, width, height);
}

void Form3::EnableAnimation(bool enabled) {
  // Loop and Pong also stay off while the structure turns, whatever the step count.
  Command5->setEnabled(enabled && !animation_.Rotating());
  Command6->setEnabled(enabled && !animation_.Rotating());
}

void Form3::Redraw() { DrawNow(); }

// ---- drawing and state -----------------------------------------------------------------

void Form3::DrawNow() { DrawStructure(app_.model, settings_, Picture(), monitorHook_); }

void Form3::RedrawView() {
  // Message boxes of a load run their own event loop; nothing may draw a half-read model.
  if (inLoad_) return;
  DrawNow();
}

void Form3::ApplyControlStates() {
  const ControlStates c = animation_.Controls(app_.model);
  HScroll1->setEnabled(c.stepScrollEnabled);
  Command5->setEnabled(c.loopEnabled);
  Command6->setEnabled(c.pongEnabled);
  Command7->setEnabled(c.stopEnabled);
  Cmdreset->setEnabled(c.resetEnabled);
  Cmdrotate->setEnabled(c.rotateEnabled);
  Command9->setEnabled(c.rotateEnabled);
  Cmdconrot->setEnabled(c.conrotEnabled);
  Cmdconrot->setText(Q(c.conrotCaption));
  if (vibrationShown_) Combo1->setEnabled(c.vibrationListEnabled);
  Timer2->setInterval(c.stepTimerInterval);
  if (c.stepTimerOn != Timer2->isActive()) c.stepTimerOn ? Timer2->start() : Timer2->stop();
  if (c.rotationTimerOn != Timer1->isActive()) c.rotationTimerOn ? Timer1->start() : Timer1->stop();
}

void Form3::ShowStepTitle() {
  const StructureModel& m = app_.model;
  const bool inRange = m.CurrentStep >= 0 && m.CurrentStep < m.StepCount &&
                       static_cast<std::size_t>(m.CurrentStep) < m.StepTitle.size();
  Label4->setText(inRange ? Q(m.StepTitle[static_cast<std::size_t>(m.CurrentStep)]) : QString());
}

void Form3::ShowStep(std::int32_t step) {
  if (inLoad_ || step < 0 || step >= app_.model.StepCount) return;
  app_.model.CurrentStep = step;
  {
    const QSignalBlocker block(HScroll1);
    HScroll1->setValue(step + 1);
  }
  Label12->setText(Q(StepLabelText(step)));
  ShowStepTitle();
  RedrawView();
}

void Form3::OnStepScroll(int value) {
  if (inLoad_) return;
  app_.model.CurrentStep = value - 1;
  Label12->setText(Q(StepLabelText(value - 1)));
  ShowStepTitle();
  RedrawView();
}

void Form3::OnSpeedScroll(int value) {
  animation_.SetSpeed(value);
  Timer2->setInterval(animation_.IntervalMs());
}

void Form3::OnAnimationTick() {
  if (inLoad_ || timersHeld_ || app_.model.StepCount < 1) return;
  const std::int32_t step = AnimationTick(app_.model);
  ShowStepTitle();
  HScroll1->setValue(step + 1);
}

void Form3::OnRotationTick() {
  if (inLoad_ || timersHeld_) return;
  Rotate(Turn::CounterClockwise);
}

void Form3::Rotate(Turn turn) {
  if (RotateFromText(app_.model, RotationAxis(), Text1->text().toStdString(), turn)) RedrawView();
}

void Form3::Translate(float dx, float dy, float dz) {
  TranslateView(app_.model, dx, dy, dz);
  RedrawView();
}

void Form3::Scale(float factor) {
  ScaleView(app_.model, factor);
  RedrawView();
}

void Form3::SetBondWidth(int width) {
  settings_.bondWidth = width;
  Picture().SetDrawWidth(width);
  mnuWidth[width]->setChecked(true);
  RedrawView();
}

void Form3::SetAtomSizeItem(int index) {
  if (!SetAtomSize(app_.model, index)) return;
  settings_.atomSizeIndex = index;
  mnuAtsize[index]->setChecked(true);
  RedrawView();
}

void Form3::SetHiddenLine(HiddenLineMode mode) {
  settings_.hiddenLine = mode;
  RedrawView();
}

// ---- the vibration list ------------------------------------------------------------------

void Form3::ShowVibrationList(const std::vector<std::string>& items) {
  Combo1->clear();
  for (const std::string& item : items) Combo1->addItem(Q(item));
  if (!items.empty()) Combo1->setCurrentIndex(0);
  vibrationShown_ = true;
  Combo1->setEnabled(true);
  Combo1->show();
  Label6->show();
  ApplyControlStates();
}

bool Form3::eventFilter(QObject* watched, QEvent* event) {
  // The inner area covers the window below the menu bar, so its paint is the window's.
  if (watched == inner_ && event->type() == QEvent::Paint) QueueFirstLoad();
  if (watched == Combo1 && event->type() == QEvent::FocusOut) {
    // Opening the list's own popup takes the focus for a moment; that is not leaving it.
    const auto* focus = static_cast<QFocusEvent*>(event);
    if (focus->reason() != Qt::PopupFocusReason) RebuildVibrationFromList();
  }
  return QMainWindow::eventFilter(watched, event);
}

void Form3::RebuildVibrationFromList() {
  if (inLoad_) return;
  if (RebuildVibration(app_.model, app_.vib, Combo1->currentText().toStdString(), ui_.dialogs)) {
    ShowStepTitle();
    RedrawView();
  }
}

// ---- resizing and closing ----------------------------------------------------------------

void Form3::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  ApplyResize({event->size().width(), event->size().height()});
}

void Form3::ApplyResize(PixelSize current) {
  const ResizeDecision d =
      DecideResize(isMinimized(), app_.ViewerLoaded, current, reference_, MinimumWindowSize());
  if (d.kind == ResizeDecision::Kind::Ignore) return;
  reference_ = d.reference;
  if (d.kind == ResizeDecision::Kind::TakeReference) return;
  if (d.dW == 0 && d.dH == 0 && !d.tooSmall) return;

  const BusyPointer busy(ui_.busy);
  setUpdatesEnabled(false);
  const auto placements = Form3Placements();
  for (std::size_t i = 0; i < placements.size(); ++i) {
    rects_[i] = MovedForResize(rects_[i], placements[i].region, d.dW, d.dH);
    const PixelRect& r = rects_[i];
    QWidget* w = controls_.find(placements[i].name)->second;
    if (w == Picture1) {
      Picture1->move(r.left, r.top);
      Picture1->ResizeArea(std::max(1, r.width), std::max(1, r.height));
    } else {
      w->setGeometry(r.left, r.top, r.width, r.height);
    }
  }
  setUpdatesEnabled(true);
  RedrawView();

  if (d.tooSmall) {
    resize(d.size.width, d.size.height);
    // The warning waits until the resize is over; a modal box inside the resize event would
    // run its own event loop in the middle of it.
    QTimer::singleShot(0, this, &Form3::ShowTooSmallMessage);
  }
}

void Form3::ShowTooSmallMessage() { ui_.dialogs.Warn(kTooSmallMessage); }

void Form3::closeEvent(QCloseEvent* event) {
  Timer1->stop();
  Timer2->stop();
  if (animation_.Rotating()) animation_.ToggleRotation();
  animation_.Stop();
  event->accept();
  if (app_.startedWithFile) {
    CallHook(hooks_.endProgram);
    return;
  }
  // The next opening starts with a fresh load, and the vibration writer shows its list again.
  app_.ViewerLoaded = false;
  vibrationShown_ = false;
  Label6->hide();
  Combo1->hide();
  ApplyControlStates();
  CallHook(hooks_.closed);
}

}  // namespace quorvel
