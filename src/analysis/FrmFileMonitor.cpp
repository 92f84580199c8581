#include "analysis/FrmFileMonitor.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QStorageInfo>
#include <algorithm>
#include <vector>

#include "analysis/MonitorFile.h"
#include "platform/Colour.h"
#include "platform/Files.h"
#include "viewer/Form3Layout.h"

namespace quorvel {

namespace {

constexpr int kWidthTwips = 6360;
constexpr int kHeightTwips = 4020;

QString Q(const char* text) { return QString::fromUtf8(text); }
QString Q(const std::string& text) { return QString::fromStdString(text); }

void SetTwips(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                 TwipsToPixels(height));
}

bool ListableDirectory(const std::string& path) {
  const QFileInfo info(Q(path));
  return !path.empty() && info.isDir() && info.isReadable();
}

}  // namespace

FrmFileMonitor::FrmFileMonitor(const AppState& app, Ui ui, const std::string& directory,
                               QWidget* parent)
    : QWidget(parent, Qt::Window), app_(app), ui_(ui) {
  setObjectName("FrmFileMonitor");
  setWindowTitle(Q(kFrmFileMonitorCaption));
  BuildControls();
  FillDriveList();
  SetDirectory(ListableDirectory(directory) ? directory : CurrentDirectory());
}

FrmFileMonitor::~FrmFileMonitor() = default;

void FrmFileMonitor::BuildControls() {
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window,
               QColor(RedOf(kLightYellow), GreenOf(kLightYellow), BlueOf(kLightYellow)));
  setPalette(pal);
  QFont small = font();
  small.setPixelSize(11);
  setFont(small);
  setFixedSize(TwipsToPixels(kWidthTwips), TwipsToPixels(kHeightTwips));

  Label1 = new QLabel(Q(kFileMonitorExplanation), this);
  Label1->setObjectName("Label1");
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  SetTwips(Label1, 120, 60, 6120, 1380);
  Label2 = new QLabel(Q("Filename:"), this);
  Label2->setObjectName("Label2");
  SetTwips(Label2, 120, 1500, 900, 285);
  Text1 = new QLineEdit(this);
  Text1->setObjectName("Text1");
  SetTwips(Text1, 1080, 1470, 3240, 315);
  File1 = new QListWidget(this);
  File1->setObjectName("File1");
  SetTwips(File1, 120, 1860, 2055, 2040);
  Dir1 = new QListWidget(this);
  Dir1->setObjectName("Dir1");
  SetTwips(Dir1, 2280, 1860, 2055, 1620);
  Drive1 = new QComboBox(this);
  Drive1->setObjectName("Drive1");
  SetTwips(Drive1, 2280, 3540, 2055, 315);
  Command1 = new QPushButton(Q("&Create Monitor File"), this);
  Command1->setObjectName("Command1");
  SetTwips(Command1, 4440, 1860, 1800, 375);
  Command2 = new QPushButton(Q("E&xit Window"), this);
  Command2->setObjectName("Command2");
  SetTwips(Command2, 4440, 2340, 1800, 375);
  for (QPushButton* b : {Command1, Command2}) b->setAutoDefault(false);

  connect(Command1, &QPushButton::clicked, this, &FrmFileMonitor::CreateFile);
  connect(Command2, &QPushButton::clicked, this, &QWidget::close);
  connect(File1, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { Text1->setText(item->text()); });
  connect(Dir1, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    SetDirectory(item->data(Qt::UserRole).toString().toStdString());
  });
  connect(Drive1, &QComboBox::activated, this, [this](int index) {
    if (index >= 0) SetDirectory(Drive1->itemText(index).toStdString());
  });
}

void FrmFileMonitor::SetDirectory(const std::string& directory) {
  // A directory that cannot be listed leaves the lists where they were.
  if (!ListableDirectory(directory)) return;
  directory_ = QDir(Q(directory)).absolutePath().toStdString();
  FillDirectoryList();
  FillFileList();
  const int drive = Drive1->findText(QStorageInfo(Q(directory_)).rootPath());
  if (drive >= 0) Drive1->setCurrentIndex(drive);
}

void FrmFileMonitor::FillDriveList() {
  std::vector<QString> roots;
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
    if (volume.isValid() && volume.isReady()) roots.push_back(volume.rootPath());
  std::sort(roots.begin(), roots.end());
  roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
  for (const QString& root : roots) Drive1->addItem(root);
}

void FrmFileMonitor::FillDirectoryList() {
  // The directories from the root down to the one shown, then the ones inside it.
  Dir1->clear();
  std::vector<QString> chain;
  QDir dir(Q(directory_));
  for (;;) {
    chain.push_back(dir.absolutePath());
    if (dir.isRoot() || !dir.cdUp()) break;
  }
  std::reverse(chain.begin(), chain.end());
  int depth = 0;
  for (const QString& path : chain) {
    const QString name = QDir(path).isRoot() ? path : QFileInfo(path).fileName();
    auto* item = new QListWidgetItem(QString(depth * 2, ' ') + name, Dir1);
    item->setData(Qt::UserRole, path);
    ++depth;
  }
  Dir1->setCurrentRow(static_cast<int>(chain.size()) - 1);
  const QStringList inside =
      QDir(Q(directory_))
          .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
  for (const QString& sub : inside) {
    auto* item = new QListWidgetItem(QString(depth * 2, ' ') + sub, Dir1);
    item->setData(Qt::UserRole, Q(JoinPath(directory_, sub.toStdString())));
  }
}

void FrmFileMonitor::FillFileList() {
  File1->clear();
  File1->addItems(
      QDir(Q(directory_)).entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase));
}

void FrmFileMonitor::CreateFile() {
  const MonitorFileOutcome outcome =
      CreateMonitorFile(app_, directory_, Text1->text().toStdString(), ui_);
  if (outcome == MonitorFileOutcome::Written) {
    close();
    return;
  }
  if (outcome == MonitorFileOutcome::Failed) FillFileList();
}

}  // namespace quorvel
