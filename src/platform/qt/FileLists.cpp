#include "platform/qt/FileLists.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QStorageInfo>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <algorithm>

#include "platform/FilePatterns.h"
#include "platform/Files.h"
#include "platform/QtConvert.h"

namespace quorvel {
namespace {

// Directory list entries are indented by their depth below the root.
constexpr int kIndentPerLevel = 2;

}  // namespace

FileLists::FileLists(QComboBox* drive, QListWidget* directories, QListWidget* files,
                     const std::string& filter)
    : QObject(drive->parentWidget()),
      drive_(drive),
      directories_(directories),
      files_(files),
      filter_(filter) {
  connect(directories_, &QListWidget::itemActivated, this, &FileLists::OnDirectoryActivated);
  connect(drive_, &QComboBox::activated, this, &FileLists::OnDriveChosen);
  connect(files_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { emit fileClicked(item->text()); });
  connect(files_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { emit fileDoubleClicked(item->text()); });

  std::string start = CurrentDirectory();
  if (start.empty()) start = QDir::homePath().toStdString();
  FillDrives();
  if (!SetDirectory(start)) SetDirectory(QDir::rootPath().toStdString());
}

bool FileLists::SetDirectory(const std::string& directory) {
  const QFileInfo info(Q(directory));
  if (directory.empty() || !info.isDir() || !info.isReadable()) return false;
  directory_ = QDir::cleanPath(info.absoluteFilePath()).toStdString();
  FillDirectories();
  FillFiles();
  const QString root = QStorageInfo(Q(directory_)).rootPath();
  int index = drive_->findText(root);
  if (index < 0 && !root.isEmpty()) {
    drive_->addItem(root);
    index = drive_->count() - 1;
  }
  if (index >= 0) drive_->setCurrentIndex(index);
  emit directoryChanged(Q(directory_));
  return true;
}

void FileLists::SetFilter(const std::string& filter) {
  filter_ = filter;
  FillFiles();
}

void FileLists::Refresh() {
  FillDirectories();
  FillFiles();
}

std::vector<std::string> FileLists::FileNames() const {
  std::vector<std::string> names;
  for (int i = 0; i < files_->count(); ++i) names.push_back(files_->item(i)->text().toStdString());
  return names;
}

void FileLists::FillDrives() {
  QStringList roots;
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
    if (volume.isValid() && volume.isReady()) roots << volume.rootPath();
  roots.removeDuplicates();
  std::sort(roots.begin(), roots.end());
  drive_->clear();
  drive_->addItems(roots);
}

void FileLists::FillDirectories() {
  // The path from the root down to the shown directory, then the directories inside it.
  directories_->clear();
  QStringList chain;
  for (QDir d(Q(directory_));;) {
    chain.prepend(d.absolutePath());
    if (d.isRoot() || !d.cdUp()) break;
  }
  int depth = 0;
  for (const QString& path : chain) {
    const QString name = depth == 0 ? path : QDir(path).dirName();
    auto* item = new QListWidgetItem(QString(depth * kIndentPerLevel, ' ') + name, directories_);
    item->setData(Qt::UserRole, path);
    ++depth;
  }
  directories_->setCurrentRow(directories_->count() - 1);
  const QDir shown(Q(directory_));
  const QStringList inside = shown.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable,
                                             QDir::Name | QDir::IgnoreCase);
  for (const QString& name : inside) {
    auto* item = new QListWidgetItem(QString(depth * kIndentPerLevel, ' ') + name, directories_);
    item->setData(Qt::UserRole, shown.absoluteFilePath(name));
  }
}

void FileLists::FillFiles() {
  files_->clear();
  for (const std::string& name : ListMatchingFiles(directory_, filter_)) files_->addItem(Q(name));
}

void FileLists::OnDirectoryActivated(QListWidgetItem* item) {
  if (item) SetDirectory(item->data(Qt::UserRole).toString().toStdString());
}

void FileLists::OnDriveChosen(int index) {
  if (index >= 0) SetDirectory(drive_->itemText(index).toStdString());
}

}  // namespace quorvel
