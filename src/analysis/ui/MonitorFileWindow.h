#pragma once
// The window that writes the monitor file: an explanation, the file name, drive, directory
// and file lists to choose where, "&Create Monitor File" and "E&xit Window".

#include <QWidget>
#include <functional>
#include <string>

#include "model/AppState.h"
#include "platform/Ui.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace quorvel {

class FileLists;

inline constexpr const char* kMonitorFileCaption = "FrmFileMonitor";
inline constexpr const char* kFileMonitorExplanation =
    "This module creates a structured text file which contains the monitored values for all of "
    "the steps within the xyz file. You can then use a spreadsheet or graphing package to "
    "further analyse this data. (N.B. To read the data into QuattroPro for Windows choose the "
    "TOOLS | IMPORT menu item, select your file and use the AUTO PARSE option. Other "
    "spreadsheets should enable similar importing of this data.)";

class MonitorFileWindow : public QWidget {
  Q_OBJECT

 public:
  // The picks and the structure are read from `app` when the file is written. The lists
  // start in `directory` (the current directory when it is empty or cannot be listed).
  MonitorFileWindow(const AppState& app, Ui ui, const std::string& directory = {},
                    QWidget* parent = nullptr);
  ~MonitorFileWindow() override;

  // The directory of the file list, where the file is written.
  std::string Directory() const;
  // Shows `directory` in the directory list and its files in the file list.
  void SetDirectory(const std::string& directory);
  // "&Create Monitor File": writes the file named in Text1; the window closes once it is
  // written and stays open (with a message) when it cannot be.
  void CreateFile();

 private:
  void BuildControls();

  const AppState& app_;
  Ui ui_;
  QLineEdit* fileNameBox_ = nullptr;
  FileLists* lists_ = nullptr;  // the drive, directory and file lists; owned by the window
  QPushButton *createButton_ = nullptr, *exitButton_ = nullptr;
};

}  // namespace quorvel
