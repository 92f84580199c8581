#pragma once
// A drive list, a directory list and a file list that work together, as the program's file
// choosers have them: choosing a drive moves the directory list to its root, opening a
// directory (double click or Enter) lists its files, and the file list shows the files that
// match its filter text (FilePatterns.h). A click on a file is reported with its name.

#include <QObject>
#include <QString>
#include <string>
#include <vector>

class QComboBox;
class QListWidget;
class QListWidgetItem;
class QWidget;

namespace quorvel {

class FileLists : public QObject {
  Q_OBJECT

 public:
  // Works the three lists a window made (they share a parent, which owns this object too):
  // they show the current directory and the files that match `filter`.
  FileLists(QComboBox* drive, QListWidget* directories, QListWidget* files,
            const std::string& filter);

  QComboBox* DriveList() const { return drive_; }
  QListWidget* DirectoryList() const { return directories_; }
  QListWidget* FileList() const { return files_; }

  // The directory the file list shows.
  const std::string& Directory() const { return directory_; }
  // Moves both lists to `directory`; false (and nothing changes) when it is not a directory
  // the user may list.
  bool SetDirectory(const std::string& directory);
  // The file list takes `filter` as its patterns.
  void SetFilter(const std::string& filter);
  const std::string& Filter() const { return filter_; }
  // Reads the directory again, for files and directories made since it was listed.
  void Refresh();
  // The names the file list shows, in order.
  std::vector<std::string> FileNames() const;

 signals:
  void fileClicked(const QString& name);
  void fileDoubleClicked(const QString& name);
  // The lists moved to another directory (a drive or directory chosen, or SetDirectory).
  void directoryChanged(const QString& directory);

 private:
  void FillDrives();
  void FillDirectories();
  void FillFiles();
  void OnDirectoryActivated(QListWidgetItem* item);
  void OnDriveChosen(int index);

  QComboBox* drive_ = nullptr;
  QListWidget* directories_ = nullptr;
  QListWidget* files_ = nullptr;
  std::string directory_;
  std::string filter_;
};

}  // namespace quorvel
