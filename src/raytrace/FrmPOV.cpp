#include "raytrace/FrmPOV.h"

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

FrmPOV::FrmPOV(const StructureModel& model, double leftEdge, const ViewerTicks& viewer, Ui ui,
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

FrmPOV::~FrmPOV() = default;

void FrmPOV::BuildControls(const std::string& applicationDir) {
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

  Label1 = label(inner, "Label1", "Filename", 120, 120, 855, 255);
  Text1 = textBox("Text1", "", 120, 360, 4215, 375);
  File1 = new QListWidget(inner);
  File1->setObjectName("File1");
  SetTwips(File1, 120, 840, 1815, 1980);
  Dir1 = new QListWidget(inner);
  Dir1->setObjectName("Dir1");
  SetTwips(Dir1, 2160, 840, 2175, 2055);
  Label2 = label(inner, "Label2", "List Files of Type", 120, 2880, 2175, 255);
  Text2 = textBox("Text2", "*.pov", 120, 3120, 1815, 285);
  Drive1 = new QComboBox(inner);
  Drive1->setObjectName("Drive1");
  SetTwips(Drive1, 2160, 3000, 2175, 315);

  const PovDirectories dirs = DefaultPovDirectories(applicationDir, defaults_.Programs);
  Label4 = label(inner, "Label4", "Path to POV:", 120, 3720, 1200, 285);
  Txtpov = textBox("Txtpov", dirs.PovDir, 1320, 3720, 3015, 285);
  Label9 = label(inner, "Label9", "Path to POV include files:", 120, 4080, 2280, 285);
  Txtpovinc = textBox("Txtpovinc", dirs.IncludeDir, 2400, 4080, 1935, 285);
  Label5 = label(inner, "Label5", "Path to DTA:", 120, 4440, 1200, 285);
  Txtdta = textBox("Txtdta", dirs.DtaDir, 1320, 4440, 3015, 285);
  Label6 = label(inner, "Label6", "Path to AAwin:", 120, 4800, 1320, 285);
  Txtaawin = textBox("Txtaawin", dirs.AawinDir, 1440, 4800, 2895, 285);
  Label7 = label(inner, "Label7", "Path to Lview:", 120, 5160, 1320, 285);
  Txtlview = textBox("Txtlview", dirs.LviewDir, 1440, 5160, 2895, 285);
  Label8 = label(inner, "Label8", "Path to PSP:", 120, 5520, 1320, 285);
  Txtpsp = textBox("Txtpsp", dirs.PspDir, 1440, 5520, 2895, 285);

  Command4 = button("Command4", "&Go", 4680, 360, 1335, 375);
  Frame4 = frame("Frame4", "", 4680, 720, 4095, 735);
  Opt_create[0] = option(Frame4, "Opt_create(0)", "Create a targa image of the current image", 120,
                         120, 3855, 255);
  Opt_create[1] =
      option(Frame4, "Opt_create(1)", "Create an animation sequence", 120, 360, 3615, 255);
  Opt_create[0]->setChecked(true);

  Frame1 = frame("Frame1", "Status Box", 4680, 1560, 4095, 2055);
  Label3 = label(Frame1, "Label3", "Current Options (use the menus to alter)", 120, 240, 3615, 255);
  int top = 480;
  for (QLabel** status : {&LblSurface, &LblVisible, &LblAtsize, &LblBsize, &LblPer, &LblQuality}) {
    *status = new QLabel(Frame1);
    SetTwips(*status, 120, top, 3855, 255);
    Paint(*status, kLightOrange);
    top += 240;
  }
  LblSurface->setObjectName("LblSurface");
  LblVisible->setObjectName("LblVisible");
  LblAtsize->setObjectName("LblAtsize");
  LblBsize->setObjectName("LblBsize");
  LblPer->setObjectName("LblPer");
  LblQuality->setObjectName("LblQuality");

  Frame2 = frame("Frame2", "", 4680, 3840, 4215, 975);
  Option1[0] = option(Frame2, "Option1(0)", "Prepare necessary files but do not process", 120, 120,
                      3975, 255);
  Option1[1] = option(Frame2, "Option1(1)", "Process now", 120, 360, 1935, 255);
  Option1[2] =
      option(Frame2, "Option1(2)", "Process now and view/animate result", 120, 600, 3615, 255);
  Option1[0]->setChecked(true);

  Frame3 = frame("Frame3", "", 4680, 4920, 4215, 735);
  Option2[0] = option(Frame3, "Option2(0)", "View single image using 'lview'", 120, 120, 3975, 255);
  Option2[1] = option(Frame3, "Option2(1)", "View single image using 'psp'", 120, 360, 3975, 255);
  Option2[0]->setChecked(true);

  for (QWidget* w : {static_cast<QWidget*>(Label3), static_cast<QWidget*>(Opt_create[0]),
                     static_cast<QWidget*>(Opt_create[1]), static_cast<QWidget*>(Option1[0]),
                     static_cast<QWidget*>(Option1[1]), static_cast<QWidget*>(Option1[2]),
                     static_cast<QWidget*>(Option2[0]), static_cast<QWidget*>(Option2[1])})
    FitCaption(w);

  Command3 = button("Command3", "&Quit Program", 6120, 5760, 1335, 375);
  Command1 = button("Command1", "Close &Window", 7560, 5760, 1335, 375);
  FillDriveList();
}

void FrmPOV::BuildMenus(const PovOptions& initial) {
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
      connect(a, &QAction::triggered, this, &FrmPOV::UpdateStatus);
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
            MnuSurface.data());

  QMenu* visibility = bar->addMenu(Q("&Visibility"));
  visibility->setObjectName("MnuVis");
  const bool visible[] = {initial.AtomsVisible, initial.BondsVisible, initial.FloorVisible,
                          initial.SkyVisible};
  for (std::size_t i = 0; i < 4; ++i) {
    QAction* a = visibility->addAction(Q(kVisibleCaptions[i]));
    a->setObjectName(Q("MnuVisible(" + std::to_string(i + 1) + ")"));
    a->setCheckable(true);
    a->setChecked(visible[i]);
    MnuVisible[i + 1] = a;
    connect(a, &QAction::triggered, this, &FrmPOV::UpdateStatus);
  }

  QMenu* sizes = bar->addMenu(Q("Si&zes"));
  sizes->setObjectName("MnuSizes");
  QMenu* atoms = sizes->addMenu(Q("&Atoms"));
  atoms->setObjectName("MnuAtomsize");
  tickGroup(atoms, "MnuAtsize", kAtomSizeCaptions, 4, static_cast<int>(initial.AtomSize),
            MnuAtsize.data());
  QMenu* bonds = sizes->addMenu(Q("&Bonds"));
  bonds->setObjectName("MnuBonds");
  tickGroup(bonds, "MnuBsize", kBondSizeCaptions, 3, static_cast<int>(initial.BondSize),
            MnuBsize.data());

  QMenu* perspective = bar->addMenu(Q("&Perspective"));
  perspective->setObjectName("MnuPerspective");
  tickGroup(perspective, "MnuPer", kPerspectiveCaptions, 3, static_cast<int>(initial.Perspective),
            MnuPer.data());

  QMenu* quality = bar->addMenu(Q("&Quality"));
  quality->setObjectName("MnuQuality");
  tickGroup(quality, "MnuQual", kQualityCaptions, 4, static_cast<int>(initial.Quality),
            MnuQual.data());

  QAction* help = bar->addAction(Q("&Help"));
  help->setObjectName("MnuHelp");
  connect(help, &QAction::triggered, this, [this] { ui_.dialogs.Inform(PovHelpText()); });
  QAction* about = bar->addAction(Q("&About..."));
  about->setObjectName("MnuAbout");
  connect(about, &QAction::triggered, this,
          [this] { ui_.dialogs.Inform(PovAboutText(defaults_.FtpSite)); });
}

void FrmPOV::ConnectControls() {
  connect(Command4, &QPushButton::clicked, this, &FrmPOV::Go);
  connect(Command3, &QPushButton::clicked, this, [this] {
    if (hooks_.quitProgram) hooks_.quitProgram();
  });
  connect(Command1, &QPushButton::clicked, this, &QWidget::close);
  for (int i = 0; i < 2; ++i)
    connect(Opt_create[static_cast<std::size_t>(i)], &QRadioButton::toggled, this,
            [this, i](bool on) {
              if (on) OnCreateChosen(i == 1);
            });
  for (int i = 0; i < 3; ++i)
    connect(Option1[static_cast<std::size_t>(i)], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) OnProcessChosen(static_cast<PovProcessMode>(i));
    });
  connect(Text2, &QLineEdit::textChanged, this, [this] { FillFileList(); });
  connect(File1, &QListWidget::itemClicked, this, &FrmPOV::OnFileClicked);
  connect(File1, &QListWidget::itemDoubleClicked, this, &FrmPOV::OnFileDoubleClicked);
  connect(Dir1, &QListWidget::itemActivated, this, &FrmPOV::OnDirectoryActivated);
  connect(Drive1, &QComboBox::activated, this, &FrmPOV::OnDriveChosen);
}

PovOptions FrmPOV::Options() const {
  PovOptions o;
  o.Surface = static_cast<PovSurface>(TickedIndex(MnuSurface, 1));
  o.AtomsVisible = MnuVisible[1]->isChecked();
  o.BondsVisible = MnuVisible[2]->isChecked();
  o.FloorVisible = MnuVisible[3]->isChecked();
  o.SkyVisible = MnuVisible[4]->isChecked();
  o.AtomSize = static_cast<PovAtomSize>(TickedIndex(MnuAtsize, 2));
  o.BondSize = static_cast<PovBondSize>(TickedIndex(MnuBsize, 2));
  o.Perspective = static_cast<PovPerspective>(TickedIndex(MnuPer, 2));
  o.Quality = static_cast<PovQuality>(TickedIndex(MnuQual, 2));
  return o;
}

PovJob FrmPOV::Job() const {
  PovJob job = defaults_;
  job.MakeAnimation = Opt_create[1]->isChecked();
  job.ProcessMode = Option1[2]->isChecked()   ? PovProcessMode::ProcessAndView
                    : Option1[1]->isChecked() ? PovProcessMode::ProcessNow
                                              : PovProcessMode::PrepareOnly;
  job.ImageViewer = Option2[1]->isChecked() ? PovImageViewer::PaintShopPro : PovImageViewer::LView;
  job.PovDir = Txtpov->text().toStdString();
  job.IncludeDir = Txtpovinc->text().toStdString();
  job.DtaDir = Txtdta->text().toStdString();
  job.AawinDir = Txtaawin->text().toStdString();
  job.LviewDir = Txtlview->text().toStdString();
  job.PspDir = Txtpsp->text().toStdString();
  job.SceneName = Text1->text().toStdString();
  job.SceneDir = sceneDir_;
  return job;
}

void FrmPOV::Go() {
  const GoOutcome outcome =
      GoCommand(Options(), Job(), GoContext{model_, leftEdge_, ui_, launcher_});
  // The list shows the scene files just written.
  FillFileList();
  if (outcome == GoOutcome::EndApplication && hooks_.endProgram) hooks_.endProgram();
}

void FrmPOV::closeEvent(QCloseEvent* event) {
  event->accept();
  if (hooks_.closed) hooks_.closed();
}

// "Close &Window" answers Escape; the text boxes and lists pass it on to the window.
void FrmPOV::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void FrmPOV::UpdateStatus() {
  const PovOptions o = Options();
  LblSurface->setText(Q(SurfaceStatus(o.Surface)));
  LblVisible->setText(Q(VisibleStatus(o)));
  LblAtsize->setText(Q(AtomSizeStatus(o.AtomSize)));
  LblBsize->setText(Q(BondSizeStatus(o.BondSize)));
  LblPer->setText(Q(PerspectiveStatus(o.Perspective)));
  LblQuality->setText(Q(QualityStatus(o.Quality)));
}

void FrmPOV::ApplyPathBoxes() {
  Txtdta->setEnabled(boxes_.dta);
  Txtaawin->setEnabled(boxes_.aawin);
  Txtlview->setEnabled(boxes_.lview);
  Txtpsp->setEnabled(boxes_.psp);
}

void FrmPOV::OnCreateChosen(bool animation) {
  ChooseCreate(boxes_, animation);
  ApplyPathBoxes();
}

void FrmPOV::OnProcessChosen(PovProcessMode mode) {
  const std::string message = ChooseProcessMode(boxes_, mode);
  if (!message.empty()) ui_.dialogs.Inform(message);
  ApplyPathBoxes();
}

void FrmPOV::SetSceneDirectory(const std::string& dir) {
  sceneDir_ = QDir::cleanPath(Q(dir)).toStdString();
  FillDirectoryList();
  FillFileList();
  const std::string root = QStorageInfo(Q(sceneDir_)).rootPath().toStdString();
  const int drive = Drive1->findText(Q(root));
  if (drive >= 0) Drive1->setCurrentIndex(drive);
}

void FrmPOV::FillDirectoryList() {
  // The path from the root down to the shown directory, then its subdirectories.
  Dir1->clear();
  std::vector<std::string> chain;
  for (QDir d(Q(sceneDir_));;) {
    chain.push_back(d.absolutePath().toStdString());
    if (d.isRoot() || !d.cdUp()) break;
  }
  std::reverse(chain.begin(), chain.end());
  int depth = 0;
  for (const std::string& path : chain) {
    const QString name = depth == 0 ? Q(path) : QDir(Q(path)).dirName();
    auto* item = new QListWidgetItem(QString(depth * 2, ' ') + name, Dir1);
    item->setData(Qt::UserRole, Q(path));
    ++depth;
  }
  Dir1->setCurrentRow(static_cast<int>(chain.size()) - 1);
  const QStringList subdirs =
      QDir(Q(sceneDir_))
          .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
  for (const QString& sub : subdirs) {
    auto* item = new QListWidgetItem(QString(depth * 2, ' ') + sub, Dir1);
    item->setData(Qt::UserRole, Q(JoinPath(sceneDir_, sub.toStdString())));
  }
}

void FrmPOV::FillFileList() {
  File1->clear();
  QStringList patterns;
  for (const QString& p : Text2->text().split(';', Qt::SkipEmptyParts))
    if (!p.trimmed().isEmpty()) patterns << p.trimmed();
  QDir dir(Q(sceneDir_));
  dir.setNameFilters(patterns);
  dir.setFilter(QDir::Files);
  dir.setSorting(QDir::Name | QDir::IgnoreCase);
  File1->addItems(dir.entryList());
}

void FrmPOV::FillDriveList() {
  std::vector<std::string> roots;
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
    if (volume.isValid() && volume.isReady()) roots.push_back(volume.rootPath().toStdString());
  std::sort(roots.begin(), roots.end());
  roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
  for (const std::string& r : roots) Drive1->addItem(Q(r));
}

void FrmPOV::OnFileClicked(QListWidgetItem* item) {
  Text1->setText(Q(JoinPath(sceneDir_, item->text().toStdString())));
}

void FrmPOV::OnFileDoubleClicked(QListWidgetItem* /*item*/) {
  if (Text1->text().isEmpty()) ui_.dialogs.Inform("Please enter file name.");
}

void FrmPOV::OnDirectoryActivated(QListWidgetItem* item) {
  SetSceneDirectory(item->data(Qt::UserRole).toString().toStdString());
}

void FrmPOV::OnDriveChosen(int index) {
  if (index >= 0) SetSceneDirectory(Drive1->itemText(index).toStdString());
}

}  // namespace quorvel
