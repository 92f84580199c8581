#include "analysis/ui/MonitorFileWindow.h"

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
#include "platform/QtConvert.h"
#include "platform/Twips.h"
#include "platform/qt/WindowBuilder.h"

namespace quorvel {

namespace {

constexpr int kWidthTwips = 6360;
constexpr int kHeightTwips = 4020;

using K = ControlKind;

constexpr ControlRow kRows[] = {
    {"Label1", K::Label, kFileMonitorExplanation, 120, 60, 6120, 1380},
    {"Label2", K::Label, "Filename:", 120, 1500, 900, 285},
    {"Text1", K::TextBox, "", 1080, 1470, 3240, 315},
    {"File1", K::List, "", 120, 1860, 2055, 2040},
    {"Dir1", K::List, "", 2280, 1860, 2055, 1620},
    {"Drive1", K::ComboBox, "", 2280, 3540, 2055, 315},
    {"Command1", K::Button, "&Create Monitor File", 4440, 1860, 1800, 375},
    {"Command2", K::Button, "E&xit Window", 4440, 2340, 1800, 375},
};

bool ListableDirectory(const std::string& path) {
  const QFileInfo info(Q(path));
  return !path.empty() && info.isDir() && info.isReadable();
}

}  // namespace

MonitorFileWindow::MonitorFileWindow(const AppState& app, Ui ui, const std::string& directory,
                                     QWidget* parent)
    : QWidget(parent, Qt::Window), app_(app), ui_(ui) {
  setObjectName("FrmFileMonitor");
  setWindowTitle(Q(kMonitorFileCaption));
  BuildControls();
  FillDriveList();
  SetDirectory(ListableDirectory(directory) ? directory : CurrentDirectory());
}

MonitorFileWindow::~MonitorFileWindow() = default;

void MonitorFileWindow::BuildControls() {
  PaintBackground(this, kLightYellow);
  QFont small = font();
  small.setPixelSize(11);
  setFont(small);
  SizeWindowTwips(this, kWidthTwips, kHeightTwips);

  const WindowControls controls(this, kRows);
  auto* explanation = controls.Get<QLabel>("Label1");
  explanation->setWordWrap(true);
  explanation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  fileNameBox_ = controls.Get<QLineEdit>("Text1");
  fileList_ = controls.Get<QListWidget>("File1");
  directoryList_ = controls.Get<QListWidget>("Dir1");
  driveList_ = controls.Get<QComboBox>("Drive1");
  createButton_ = controls.Get<QPushButton>("Command1");
  exitButton_ = controls.Get<QPushButton>("Command2");
  for (QPushButton* b : {createButton_, exitButton_}) b->setAutoDefault(false);

  connect(createButton_, &QPushButton::clicked, this, &MonitorFileWindow::CreateFile);
  connect(exitButton_, &QPushButton::clicked, this, &QWidget::close);
  connect(fileList_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { fileNameBox_->setText(item->text()); });
  connect(directoryList_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    SetDirectory(item->data(Qt::UserRole).toString().toStdString());
  });
  connect(driveList_, &QComboBox::activated, this, [this](int index) {
    if (index >= 0) SetDirectory(driveList_->itemText(index).toStdString());
  });
}

void MonitorFileWindow::SetDirectory(const std::string& directory) {
  // A directory that cannot be listed leaves the lists where they were.
  if (!ListableDirectory(directory)) return;
  directory_ = QDir(Q(directory)).absolutePath().toStdString();
  FillDirectoryList();
  FillFileList();
  const int drive = driveList_->findText(QStorageInfo(Q(directory_)).rootPath());
  if (drive >= 0) driveList_->setCurrentIndex(drive);
}

void MonitorFileWindow::FillDriveList() {
  std::vector<QString> roots;
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
    if (volume.isValid() && volume.isReady()) roots.push_back(volume.rootPath());
  std::sort(roots.begin(), roots.end());
  roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
  for (const QString& root : roots) driveList_->addItem(root);
}

void MonitorFileWindow::FillDirectoryList() {
  // The directories from the root down to the one shown, then the ones inside it.
  directoryList_->clear();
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
    auto* item = new QListWidgetItem(QString(depth * 2, ' ') + name, directoryList_);
    item->setData(Qt::UserRole, path);
    ++depth;
  }
  directoryList_->setCurrentRow(static_cast<int>(chain.size()) - 1);
  const QStringList inside =
      QDir(Q(directory_))
          .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
  for (const QString& sub : inside) {
    auto* item = new QListWidgetItem(QString(depth * 2, ' ') + sub, directoryList_);
    item->setData(Qt::UserRole, Q(JoinPath(directory_, sub.toStdString())));
  }
}

void MonitorFileWindow::FillFileList() {
  fileList_->clear();
  fileList_->addItems(
      QDir(Q(directory_)).entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase));
}

void MonitorFileWindow::CreateFile() {
  const MonitorFileOutcome outcome =
      CreateMonitorFile(app_, directory_, fileNameBox_->text().toStdString(), ui_);
  if (outcome == MonitorFileOutcome::Written) {
    close();
    return;
  }
  if (outcome == MonitorFileOutcome::Failed) FillFileList();
}

}  // namespace quorvel
