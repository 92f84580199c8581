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
#include "platform/Twips.h"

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
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window,
               QColor(RedOf(kLightYellow), GreenOf(kLightYellow), BlueOf(kLightYellow)));
  setPalette(pal);
  QFont small = font();
  small.setPixelSize(11);
  setFont(small);
  setFixedSize(TwipsToPixels(kWidthTwips), TwipsToPixels(kHeightTwips));

  explanationLabel_ = new QLabel(Q(kFileMonitorExplanation), this);
  explanationLabel_->setObjectName("Label1");
  explanationLabel_->setWordWrap(true);
  explanationLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  SetTwips(explanationLabel_, 120, 60, 6120, 1380);
  fileNameLabel_ = new QLabel(Q("Filename:"), this);
  fileNameLabel_->setObjectName("Label2");
  SetTwips(fileNameLabel_, 120, 1500, 900, 285);
  fileNameBox_ = new QLineEdit(this);
  fileNameBox_->setObjectName("Text1");
  SetTwips(fileNameBox_, 1080, 1470, 3240, 315);
  fileList_ = new QListWidget(this);
  fileList_->setObjectName("File1");
  SetTwips(fileList_, 120, 1860, 2055, 2040);
  directoryList_ = new QListWidget(this);
  directoryList_->setObjectName("Dir1");
  SetTwips(directoryList_, 2280, 1860, 2055, 1620);
  driveList_ = new QComboBox(this);
  driveList_->setObjectName("Drive1");
  SetTwips(driveList_, 2280, 3540, 2055, 315);
  createButton_ = new QPushButton(Q("&Create Monitor File"), this);
  createButton_->setObjectName("Command1");
  SetTwips(createButton_, 4440, 1860, 1800, 375);
  exitButton_ = new QPushButton(Q("E&xit Window"), this);
  exitButton_->setObjectName("Command2");
  SetTwips(exitButton_, 4440, 2340, 1800, 375);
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
