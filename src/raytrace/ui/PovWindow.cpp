#include "raytrace/ui/PovWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStorageInfo>
#include <algorithm>

#include "platform/Colour.h"
#include "platform/Files.h"
#include "raytrace/GoCommand.h"
#include "raytrace/PovDirectories.h"

namespace quorvel {

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int Px(int twips) { return twips / kTwipsPerPixel; }

constexpr Colour kLightOrange = MakeColour(255, 224, 192);

QString Q(const std::string& text) { return QString::fromStdString(text); }

void SetTwips(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(Px(left), Px(top), Px(width), Px(height));
}

// The platform's fonts are wider than the ones the window was laid out for: a caption that
// would be cut at its control's edge gets a smaller type, only as far as it needs.
void FitCaption(QWidget* w) {
  constexpr int kSmallest = 6;
  QFont font = w->font();
  while (w->sizeHint().width() > w->width() && font.pointSize() > kSmallest) {
    font.setPointSize(font.pointSize() - 1);
    w->setFont(font);
  }
}

void Paint(QWidget* w, Colour colour) {
  w->setAutoFillBackground(true);
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)));
  w->setPalette(pal);
}

constexpr const char* kSurfaceCaptions[] = {
    "&Shiny", "&Matt", "&Polished Chrome", "&Cork", "Meta&llic Finish", "&Glass"};
constexpr const char* kVisibleCaptions[] = {"&Atoms", "&Bonds", "&Floor", "&Sky"};
constexpr const char* kAtomSizeCaptions[] = {"&Very Small", "&Small", "&Covalent", "&VDW"};
constexpr const char* kBondSizeCaptions[] = {"&Thin", "&Medium", "Thic&k"};
constexpr const char* kPerspectiveCaptions[] = {"&Strong", "&Normal", "&Weak"};
constexpr const char* kQualityCaptions[] = {"&Low", "&Medium (Slow)", "&High (Very Slow)",
                                            "&Excellent (Extremely Slow)"};

// The ticked item of a group (1-based), or `fallback` when none is.
template <std::size_t N>
int TickedIndex(const std::array<QAction*, N>& items, int fallback) {
  for (std::size_t i = 1; i < N; ++i)
    if (items[i]->isChecked()) return static_cast<int>(i);
  return fallback;
}

}  // namespace

PovWindow::PovWindow(const StructureModel& model, double leftEdge, const ViewerTicks& viewer, Ui ui,
                     Launcher& launcher, const std::string& applicationDir, QWidget* parent)
    : QMainWindow(parent), model_(model), leftEdge_(leftEdge), ui_(ui), launcher_(launcher) {
  setObjectName("FrmPOV");
  setWindowTitle(kPovWindowTitle);
  move(Px(810), Px(690));
  BuildControls(applicationDir);
  BuildMenus(OptionsAtOpen(viewer));
  UpdateStatus();
  ApplyPathBoxes();
  SetSceneDirectory(CurrentDirectory());
  ConnectControls();
}

PovWindow::~PovWindow() = default;

void PovWindow::BuildControls(const std::string& applicationDir) {
  auto* inner = new QWidget(this);
  inner->setObjectName("FrmPOVInner");
  // Every control keeps its place; the area is big enough for the lowest and rightmost one.
  inner->setFixedSize(Px(9015), Px(6240));
  Paint(inner, kLightYellow);
  setCentralWidget(inner);

  const auto label = [&](QWidget* parentWidget, const char* name, const char* text, int l, int t,
                         int w, int h) {
    auto* lbl = new QLabel(Q(text), parentWidget);
    lbl->setObjectName(name);
    SetTwips(lbl, l, t, w, h);
    return lbl;
  };
  const auto textBox = [&](const char* name, const std::string& text, int l, int t, int w, int h) {
    auto* box = new QLineEdit(Q(text), inner);
    box->setObjectName(name);
    SetTwips(box, l, t, w, h);
    return box;
  };
  const auto frame = [&](const char* name, const char* caption, int l, int t, int w, int h) {
    auto* f = new QGroupBox(Q(caption), inner);
    f->setObjectName(name);
    SetTwips(f, l, t, w, h);
    Paint(f, kLightYellow);
    return f;
  };
  const auto option = [&](QWidget* parentWidget, const std::string& name, const char* caption,
                          int l, int t, int w, int h) {
    auto* o = new QRadioButton(Q(caption), parentWidget);
    o->setObjectName(Q(name));
    SetTwips(o, l, t, w, h);
    return o;
  };
  const auto button = [&](const char* name, const char* caption, int l, int t, int w, int h) {
    auto* b = new QPushButton(Q(caption), inner);
    b->setObjectName(name);
    SetTwips(b, l, t, w, h);
    return b;
  };

  fileNameLabel_ = label(inner, "Label1", "Filename", 120, 120, 855, 255);
  fileNameBox_ = textBox("Text1", "", 120, 360, 4215, 375);
  fileList_ = new QListWidget(inner);
  fileList_->setObjectName("File1");
  SetTwips(fileList_, 120, 840, 1815, 1980);
  directoryList_ = new QListWidget(inner);
  directoryList_->setObjectName("Dir1");
  SetTwips(directoryList_, 2160, 840, 2175, 2055);
  fileTypeLabel_ = label(inner, "Label2", "List Files of Type", 120, 2880, 2175, 255);
  fileTypeBox_ = textBox("Text2", "*.pov", 120, 3120, 1815, 285);
  driveList_ = new QComboBox(inner);
  driveList_->setObjectName("Drive1");
  SetTwips(driveList_, 2160, 3000, 2175, 315);

  const PovDirectories dirs = DefaultPovDirectories(applicationDir, defaults_.Programs);
  povPathLabel_ = label(inner, "Label4", "Path to POV:", 120, 3720, 1200, 285);
  povPathBox_ = textBox("Txtpov", dirs.PovDir, 1320, 3720, 3015, 285);
  povIncludeLabel_ = label(inner, "Label9", "Path to POV include files:", 120, 4080, 2280, 285);
  povIncludeBox_ = textBox("Txtpovinc", dirs.IncludeDir, 2400, 4080, 1935, 285);
  dtaPathLabel_ = label(inner, "Label5", "Path to DTA:", 120, 4440, 1200, 285);
  dtaPathBox_ = textBox("Txtdta", dirs.DtaDir, 1320, 4440, 3015, 285);
  aawinPathLabel_ = label(inner, "Label6", "Path to AAwin:", 120, 4800, 1320, 285);
  aawinPathBox_ = textBox("Txtaawin", dirs.AawinDir, 1440, 4800, 2895, 285);
  lviewPathLabel_ = label(inner, "Label7", "Path to Lview:", 120, 5160, 1320, 285);
  lviewPathBox_ = textBox("Txtlview", dirs.LviewDir, 1440, 5160, 2895, 285);
  pspPathLabel_ = label(inner, "Label8", "Path to PSP:", 120, 5520, 1320, 285);
  pspPathBox_ = textBox("Txtpsp", dirs.PspDir, 1440, 5520, 2895, 285);

  goButton_ = button("Command4", "&Go", 4680, 360, 1335, 375);
  createFrame_ = frame("Frame4", "", 4680, 720, 4095, 735);
  createOptions_[0] = option(createFrame_, "Opt_create(0)",
                             "Create a targa image of the current image", 120, 120, 3855, 255);
  createOptions_[1] =
      option(createFrame_, "Opt_create(1)", "Create an animation sequence", 120, 360, 3615, 255);
  createOptions_[0]->setChecked(true);

  statusFrame_ = frame("Frame1", "Status Box", 4680, 1560, 4095, 2055);
  optionsHeading_ = label(statusFrame_, "Label3", "Current Options (use the menus to alter)", 120,
                          240, 3615, 255);
  int top = 480;
  for (QLabel** status : {&surfaceStatus_, &visibleStatus_, &atomSizeStatus_, &bondSizeStatus_,
                          &perspectiveStatus_, &qualityStatus_}) {
    *status = new QLabel(statusFrame_);
    SetTwips(*status, 120, top, 3855, 255);
    Paint(*status, kLightOrange);
    top += 240;
  }
  surfaceStatus_->setObjectName("LblSurface");
  visibleStatus_->setObjectName("LblVisible");
  atomSizeStatus_->setObjectName("LblAtsize");
  bondSizeStatus_->setObjectName("LblBsize");
  perspectiveStatus_->setObjectName("LblPer");
  qualityStatus_->setObjectName("LblQuality");

  processFrame_ = frame("Frame2", "", 4680, 3840, 4215, 975);
  processOptions_[0] = option(processFrame_, "Option1(0)",
                              "Prepare necessary files but do not process", 120, 120, 3975, 255);
  processOptions_[1] = option(processFrame_, "Option1(1)", "Process now", 120, 360, 1935, 255);
  processOptions_[2] = option(processFrame_, "Option1(2)", "Process now and view/animate result",
                              120, 600, 3615, 255);
  processOptions_[0]->setChecked(true);

  viewerFrame_ = frame("Frame3", "", 4680, 4920, 4215, 735);
  viewerOptions_[0] =
      option(viewerFrame_, "Option2(0)", "View single image using 'lview'", 120, 120, 3975, 255);
  viewerOptions_[1] =
      option(viewerFrame_, "Option2(1)", "View single image using 'psp'", 120, 360, 3975, 255);
  viewerOptions_[0]->setChecked(true);

  for (QWidget* w :
       {static_cast<QWidget*>(optionsHeading_), static_cast<QWidget*>(createOptions_[0]),
        static_cast<QWidget*>(createOptions_[1]), static_cast<QWidget*>(processOptions_[0]),
        static_cast<QWidget*>(processOptions_[1]), static_cast<QWidget*>(processOptions_[2]),
        static_cast<QWidget*>(viewerOptions_[0]), static_cast<QWidget*>(viewerOptions_[1])})
    FitCaption(w);

  quitButton_ = button("Command3", "&Quit Program", 6120, 5760, 1335, 375);
  closeButton_ = button("Command1", "Close &Window", 7560, 5760, 1335, 375);
  FillDriveList();
}

void PovWindow::BuildMenus(const PovOptions& initial) {
  QMenuBar* bar = menuBar();
  const auto tickGroup = [&](QMenu* menu, const char* name, const char* const* captions,
                             std::size_t count, int ticked, QAction** out) {
    auto* group = new QActionGroup(this);  // ticking one clears the others of its group
    for (std::size_t i = 0; i < count; ++i) {
      QAction* a = menu->addAction(Q(captions[i]));
      a->setObjectName(Q(std::string(name) + "(" + std::to_string(i + 1) + ")"));
      a->setCheckable(true);
      a->setChecked(static_cast<int>(i + 1) == ticked);
      group->addAction(a);
      out[i + 1] = a;
      connect(a, &QAction::triggered, this, &PovWindow::UpdateStatus);
    }
  };

  QMenu* file = bar->addMenu(Q("&File"));
  file->setObjectName("MnuFile");
  QAction* quit = file->addAction(Q("E&xit Window"));
  quit->setObjectName("MnuQuit");
  connect(quit, &QAction::triggered, this, &QWidget::close);

  QMenu* surface = bar->addMenu(Q("&Surface"));
  surface->setObjectName("MnuSurf");
  tickGroup(surface, "MnuSurface", kSurfaceCaptions, 6, static_cast<int>(initial.Surface),
            surfaceItems_.data());

  QMenu* visibility = bar->addMenu(Q("&Visibility"));
  visibility->setObjectName("MnuVis");
  const bool visible[] = {initial.AtomsVisible, initial.BondsVisible, initial.FloorVisible,
                          initial.SkyVisible};
  for (std::size_t i = 0; i < 4; ++i) {
    QAction* a = visibility->addAction(Q(kVisibleCaptions[i]));
    a->setObjectName(Q("MnuVisible(" + std::to_string(i + 1) + ")"));
    a->setCheckable(true);
    a->setChecked(visible[i]);
    visibleItems_[i + 1] = a;
    connect(a, &QAction::triggered, this, &PovWindow::UpdateStatus);
  }

  QMenu* sizes = bar->addMenu(Q("Si&zes"));
  sizes->setObjectName("MnuSizes");
  QMenu* atoms = sizes->addMenu(Q("&Atoms"));
  atoms->setObjectName("MnuAtomsize");
  tickGroup(atoms, "MnuAtsize", kAtomSizeCaptions, 4, static_cast<int>(initial.AtomSize),
            atomSizeItems_.data());
  QMenu* bonds = sizes->addMenu(Q("&Bonds"));
  bonds->setObjectName("MnuBonds");
  tickGroup(bonds, "MnuBsize", kBondSizeCaptions, 3, static_cast<int>(initial.BondSize),
            bondSizeItems_.data());

  QMenu* perspective = bar->addMenu(Q("&Perspective"));
  perspective->setObjectName("MnuPerspective");
  tickGroup(perspective, "MnuPer", kPerspectiveCaptions, 3, static_cast<int>(initial.Perspective),
            perspectiveItems_.data());

  QMenu* quality = bar->addMenu(Q("&Quality"));
  quality->setObjectName("MnuQuality");
  tickGroup(quality, "MnuQual", kQualityCaptions, 4, static_cast<int>(initial.Quality),
            qualityItems_.data());

  QAction* help = bar->addAction(Q("&Help"));
  help->setObjectName("MnuHelp");
  connect(help, &QAction::triggered, this, [this] { ui_.dialogs.Inform(PovHelpText()); });
  QAction* about = bar->addAction(Q("&About..."));
  about->setObjectName("MnuAbout");
  connect(about, &QAction::triggered, this,
          [this] { ui_.dialogs.Inform(PovAboutText(defaults_.FtpSite)); });
}

void PovWindow::ConnectControls() {
  connect(goButton_, &QPushButton::clicked, this, &PovWindow::Go);
  connect(quitButton_, &QPushButton::clicked, this, [this] {
    if (hooks_.quitProgram) hooks_.quitProgram();
  });
  connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
  for (int i = 0; i < 2; ++i)
    connect(createOptions_[static_cast<std::size_t>(i)], &QRadioButton::toggled, this,
            [this, i](bool on) {
              if (on) OnCreateChosen(i == 1);
            });
  for (int i = 0; i < 3; ++i)
    connect(processOptions_[static_cast<std::size_t>(i)], &QRadioButton::toggled, this,
            [this, i](bool on) {
              if (on) OnProcessChosen(static_cast<PovProcessMode>(i));
            });
  connect(fileTypeBox_, &QLineEdit::textChanged, this, [this] { FillFileList(); });
  connect(fileList_, &QListWidget::itemClicked, this, &PovWindow::OnFileClicked);
  connect(fileList_, &QListWidget::itemDoubleClicked, this, &PovWindow::OnFileDoubleClicked);
  connect(directoryList_, &QListWidget::itemActivated, this, &PovWindow::OnDirectoryActivated);
  connect(driveList_, &QComboBox::activated, this, &PovWindow::OnDriveChosen);
}

PovOptions PovWindow::Options() const {
  PovOptions o;
  o.Surface = static_cast<PovSurface>(TickedIndex(surfaceItems_, 1));
  o.AtomsVisible = visibleItems_[1]->isChecked();
  o.BondsVisible = visibleItems_[2]->isChecked();
  o.FloorVisible = visibleItems_[3]->isChecked();
  o.SkyVisible = visibleItems_[4]->isChecked();
  o.AtomSize = static_cast<PovAtomSize>(TickedIndex(atomSizeItems_, 2));
  o.BondSize = static_cast<PovBondSize>(TickedIndex(bondSizeItems_, 2));
  o.Perspective = static_cast<PovPerspective>(TickedIndex(perspectiveItems_, 2));
  o.Quality = static_cast<PovQuality>(TickedIndex(qualityItems_, 2));
  return o;
}

PovJob PovWindow::Job() const {
  PovJob job = defaults_;
  job.MakeAnimation = createOptions_[1]->isChecked();
  job.ProcessMode = processOptions_[2]->isChecked()   ? PovProcessMode::ProcessAndView
                    : processOptions_[1]->isChecked() ? PovProcessMode::ProcessNow
                                                      : PovProcessMode::PrepareOnly;
  job.ImageViewer =
      viewerOptions_[1]->isChecked() ? PovImageViewer::PaintShopPro : PovImageViewer::LView;
  job.PovDir = povPathBox_->text().toStdString();
  job.IncludeDir = povIncludeBox_->text().toStdString();
  job.DtaDir = dtaPathBox_->text().toStdString();
  job.AawinDir = aawinPathBox_->text().toStdString();
  job.LviewDir = lviewPathBox_->text().toStdString();
  job.PspDir = pspPathBox_->text().toStdString();
  job.SceneName = fileNameBox_->text().toStdString();
  job.SceneDir = sceneDir_;
  return job;
}

void PovWindow::Go() {
  const GoOutcome outcome =
      GoCommand(Options(), Job(), GoContext{model_, leftEdge_, ui_, launcher_});
  // The list shows the scene files just written.
  FillFileList();
  if (outcome == GoOutcome::EndApplication && hooks_.endProgram) hooks_.endProgram();
}

void PovWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  if (hooks_.closed) hooks_.closed();
}

// "Close &Window" answers Escape; the text boxes and lists pass it on to the window.
void PovWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void PovWindow::UpdateStatus() {
  const PovOptions o = Options();
  surfaceStatus_->setText(Q(SurfaceStatus(o.Surface)));
  visibleStatus_->setText(Q(VisibleStatus(o)));
  atomSizeStatus_->setText(Q(AtomSizeStatus(o.AtomSize)));
  bondSizeStatus_->setText(Q(BondSizeStatus(o.BondSize)));
  perspectiveStatus_->setText(Q(PerspectiveStatus(o.Perspective)));
  qualityStatus_->setText(Q(QualityStatus(o.Quality)));
}

void PovWindow::ApplyPathBoxes() {
  dtaPathBox_->setEnabled(boxes_.dta);
  aawinPathBox_->setEnabled(boxes_.aawin);
  lviewPathBox_->setEnabled(boxes_.lview);
  pspPathBox_->setEnabled(boxes_.psp);
}

void PovWindow::OnCreateChosen(bool animation) {
  ChooseCreate(boxes_, animation);
  ApplyPathBoxes();
}

void PovWindow::OnProcessChosen(PovProcessMode mode) {
  const std::string message = ChooseProcessMode(boxes_, mode);
  if (!message.empty()) ui_.dialogs.Inform(message);
  ApplyPathBoxes();
}

void PovWindow::SetSceneDirectory(const std::string& dir) {
  sceneDir_ = QDir::cleanPath(Q(dir)).toStdString();
  FillDirectoryList();
  FillFileList();
  const std::string root = QStorageInfo(Q(sceneDir_)).rootPath().toStdString();
  const int drive = driveList_->findText(Q(root));
  if (drive >= 0) driveList_->setCurrentIndex(drive);
}

void PovWindow::FillDirectoryList() {
  // The path from the root down to the shown directory, then its subdirectories.
  directoryList_->clear();
  std::vector<std::string> chain;
  for (QDir d(Q(sceneDir_));;) {
    chain.push_back(d.absolutePath().toStdString());
    if (d.isRoot() || !d.cdUp()) break;
  }
  std::reverse(chain.begin(), chain.end());
  int depth = 0;
  for (const std::string& path : chain) {
    const QString name = depth == 0 ? Q(path) : QDir(Q(path)).dirName();
    auto* item = new QListWidgetItem(QString(depth * 2, ' ') + name, directoryList_);
    item->setData(Qt::UserRole, Q(path));
    ++depth;
  }
  directoryList_->setCurrentRow(static_cast<int>(chain.size()) - 1);
  const QStringList subdirs =
      QDir(Q(sceneDir_))
          .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
  for (const QString& sub : subdirs) {
    auto* item = new QListWidgetItem(QString(depth * 2, ' ') + sub, directoryList_);
    item->setData(Qt::UserRole, Q(JoinPath(sceneDir_, sub.toStdString())));
  }
}

void PovWindow::FillFileList() {
  fileList_->clear();
  QStringList patterns;
  for (const QString& p : fileTypeBox_->text().split(';', Qt::SkipEmptyParts))
    if (!p.trimmed().isEmpty()) patterns << p.trimmed();
  QDir dir(Q(sceneDir_));
  dir.setNameFilters(patterns);
  dir.setFilter(QDir::Files);
  dir.setSorting(QDir::Name | QDir::IgnoreCase);
  fileList_->addItems(dir.entryList());
}

void PovWindow::FillDriveList() {
  std::vector<std::string> roots;
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
    if (volume.isValid() && volume.isReady()) roots.push_back(volume.rootPath().toStdString());
  std::sort(roots.begin(), roots.end());
  roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
  for (const std::string& r : roots) driveList_->addItem(Q(r));
}

void PovWindow::OnFileClicked(QListWidgetItem* item) {
  fileNameBox_->setText(Q(JoinPath(sceneDir_, item->text().toStdString())));
}

void PovWindow::OnFileDoubleClicked(QListWidgetItem* /*item*/) {
  if (fileNameBox_->text().isEmpty()) ui_.dialogs.Inform("Please enter file name.");
}

void PovWindow::OnDirectoryActivated(QListWidgetItem* item) {
  SetSceneDirectory(item->data(Qt::UserRole).toString().toStdString());
}

void PovWindow::OnDriveChosen(int index) {
  if (index >= 0) SetSceneDirectory(driveList_->itemText(index).toStdString());
}

}  // namespace quorvel
