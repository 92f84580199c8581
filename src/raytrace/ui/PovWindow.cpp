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
#include <algorithm>

#include "platform/Colour.h"
#include "platform/Files.h"
#include "platform/QtConvert.h"
#include "platform/qt/FileLists.h"
#include "platform/qt/WindowBuilder.h"
#include "raytrace/GoCommand.h"
#include "raytrace/PovDirectories.h"

namespace quorvel {

namespace {

constexpr Colour kLightOrange = MakeColour(255, 224, 192);

using K = ControlKind;

// The file and path boxes on the left; on the right "&Go", what to create, the status box with
// the options the menus hold, how to process and how to view.
constexpr ControlRow kRows[] = {
    {"Label1", K::Label, "Filename", 120, 120, 855, 255},
    {"Text1", K::TextBox, "", 120, 360, 4215, 375},
    {"File1", K::List, "", 120, 840, 1815, 1980},
    {"Dir1", K::List, "", 2160, 840, 2175, 2055},
    {"Label2", K::Label, "List Files of Type", 120, 2880, 2175, 255},
    {"Text2", K::TextBox, "*.pov", 120, 3120, 1815, 285},
    {"Drive1", K::ComboBox, "", 2160, 3000, 2175, 315},
    {"Label4", K::Label, "Path to POV:", 120, 3720, 1200, 285},
    {"Txtpov", K::TextBox, "", 1320, 3720, 3015, 285},
    {"Label9", K::Label, "Path to POV include files:", 120, 4080, 2280, 285},
    {"Txtpovinc", K::TextBox, "", 2400, 4080, 1935, 285},
    {"Label5", K::Label, "Path to DTA:", 120, 4440, 1200, 285},
    {"Txtdta", K::TextBox, "", 1320, 4440, 3015, 285},
    {"Label6", K::Label, "Path to AAwin:", 120, 4800, 1320, 285},
    {"Txtaawin", K::TextBox, "", 1440, 4800, 2895, 285},
    {"Label7", K::Label, "Path to Lview:", 120, 5160, 1320, 285},
    {"Txtlview", K::TextBox, "", 1440, 5160, 2895, 285},
    {"Label8", K::Label, "Path to PSP:", 120, 5520, 1320, 285},
    {"Txtpsp", K::TextBox, "", 1440, 5520, 2895, 285},
    {"Command4", K::Button, "&Go", 4680, 360, 1335, 375},
    {"Frame4", K::Frame, "", 4680, 720, 4095, 735},
    {"Opt_create(0)", K::Option, "Create a targa image of the current image", 120, 120, 3855, 255,
     Resize::Stays, "Frame4"},
    {"Opt_create(1)", K::Option, "Create an animation sequence", 120, 360, 3615, 255, Resize::Stays,
     "Frame4"},
    {"Frame1", K::Frame, "Status Box", 4680, 1560, 4095, 2055},
    {"Label3", K::Label, "Current Options (use the menus to alter)", 120, 240, 3615, 255,
     Resize::Stays, "Frame1"},
    {"LblSurface", K::Label, "", 120, 480, 3855, 255, Resize::Stays, "Frame1"},
    {"LblVisible", K::Label, "", 120, 720, 3855, 255, Resize::Stays, "Frame1"},
    {"LblAtsize", K::Label, "", 120, 960, 3855, 255, Resize::Stays, "Frame1"},
    {"LblBsize", K::Label, "", 120, 1200, 3855, 255, Resize::Stays, "Frame1"},
    {"LblPer", K::Label, "", 120, 1440, 3855, 255, Resize::Stays, "Frame1"},
    {"LblQuality", K::Label, "", 120, 1680, 3855, 255, Resize::Stays, "Frame1"},
    {"Frame2", K::Frame, "", 4680, 3840, 4215, 975},
    {"Option1(0)", K::Option, "Prepare necessary files but do not process", 120, 120, 3975, 255,
     Resize::Stays, "Frame2"},
    {"Option1(1)", K::Option, "Process now", 120, 360, 1935, 255, Resize::Stays, "Frame2"},
    {"Option1(2)", K::Option, "Process now and view/animate result", 120, 600, 3615, 255,
     Resize::Stays, "Frame2"},
    {"Frame3", K::Frame, "", 4680, 4920, 4215, 735},
    {"Option2(0)", K::Option, "View single image using 'lview'", 120, 120, 3975, 255, Resize::Stays,
     "Frame3"},
    {"Option2(1)", K::Option, "View single image using 'psp'", 120, 360, 3975, 255, Resize::Stays,
     "Frame3"},
    {"Command3", K::Button, "&Quit Program", 6120, 5760, 1335, 375},
    {"Command1", K::Button, "Close &Window", 7560, 5760, 1335, 375},
};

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
  MoveWindowTwips(this, 810, 690);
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
  SizeWindowTwips(inner, 9015, 6240);
  PaintBackground(inner, kLightYellow);
  setCentralWidget(inner);

  const WindowControls c(inner, kRows);
  fileNameBox_ = c.Get<QLineEdit>("Text1");
  fileTypeBox_ = c.Get<QLineEdit>("Text2");
  lists_ = new FileLists(c.Get<QComboBox>("Drive1"), c.Get<QListWidget>("Dir1"),
                         c.Get<QListWidget>("File1"), fileTypeBox_->text().toStdString());
  povPathBox_ = c.Get<QLineEdit>("Txtpov");
  povIncludeBox_ = c.Get<QLineEdit>("Txtpovinc");
  dtaPathBox_ = c.Get<QLineEdit>("Txtdta");
  aawinPathBox_ = c.Get<QLineEdit>("Txtaawin");
  lviewPathBox_ = c.Get<QLineEdit>("Txtlview");
  pspPathBox_ = c.Get<QLineEdit>("Txtpsp");
  goButton_ = c.Get<QPushButton>("Command4");
  createOptions_ = {c.Get<QRadioButton>("Opt_create(0)"), c.Get<QRadioButton>("Opt_create(1)")};
  surfaceStatus_ = c.Get<QLabel>("LblSurface");
  visibleStatus_ = c.Get<QLabel>("LblVisible");
  atomSizeStatus_ = c.Get<QLabel>("LblAtsize");
  bondSizeStatus_ = c.Get<QLabel>("LblBsize");
  perspectiveStatus_ = c.Get<QLabel>("LblPer");
  qualityStatus_ = c.Get<QLabel>("LblQuality");
  processOptions_ = {c.Get<QRadioButton>("Option1(0)"), c.Get<QRadioButton>("Option1(1)"),
                     c.Get<QRadioButton>("Option1(2)")};
  viewerOptions_ = {c.Get<QRadioButton>("Option2(0)"), c.Get<QRadioButton>("Option2(1)")};
  quitButton_ = c.Get<QPushButton>("Command3");
  closeButton_ = c.Get<QPushButton>("Command1");

  const PovDirectories dirs = DefaultPovDirectories(applicationDir, defaults_.Programs);
  povPathBox_->setText(Q(dirs.PovDir));
  povIncludeBox_->setText(Q(dirs.IncludeDir));
  dtaPathBox_->setText(Q(dirs.DtaDir));
  aawinPathBox_->setText(Q(dirs.AawinDir));
  lviewPathBox_->setText(Q(dirs.LviewDir));
  pspPathBox_->setText(Q(dirs.PspDir));
  for (const char* frame : {"Frame1", "Frame2", "Frame3", "Frame4"})
    PaintBackground(c.Get<QGroupBox>(frame), kLightYellow);
  for (QLabel* status : {surfaceStatus_, visibleStatus_, atomSizeStatus_, bondSizeStatus_,
                         perspectiveStatus_, qualityStatus_})
    PaintBackground(status, kLightOrange);
  createOptions_[0]->setChecked(true);
  processOptions_[0]->setChecked(true);
  viewerOptions_[0]->setChecked(true);
  for (const char* name : {"Label3", "Opt_create(0)", "Opt_create(1)", "Option1(0)", "Option1(1)",
                           "Option1(2)", "Option2(0)", "Option2(1)"})
    FitCaption(c.Find(name));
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
  connect(fileTypeBox_, &QLineEdit::textChanged, this,
          [this](const QString& text) { lists_->SetFilter(text.toStdString()); });
  connect(lists_, &FileLists::fileClicked, this, &PovWindow::OnFileClicked);
  connect(lists_, &FileLists::fileDoubleClicked, this, &PovWindow::OnFileDoubleClicked);
  connect(lists_, &FileLists::directoryChanged, this,
          [this](const QString& directory) { sceneDir_ = directory.toStdString(); });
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
  lists_->Refresh();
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
  // A directory that cannot be listed is still where the scene goes; the lists stay.
  if (!lists_->SetDirectory(dir)) sceneDir_ = QDir::cleanPath(Q(dir)).toStdString();
}

void PovWindow::OnFileClicked(const QString& name) {
  fileNameBox_->setText(Q(JoinPath(sceneDir_, name.toStdString())));
}

void PovWindow::OnFileDoubleClicked() {
  if (fileNameBox_->text().isEmpty()) ui_.dialogs.Inform("Please enter file name.");
}

}  // namespace quorvel
