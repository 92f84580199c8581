#pragma once
// The file reader: the program's dialog for choosing an input file, with a name
// box, drive, directory and file lists and a file-type box whose patterns the file list follows. It
// is made for each use and shown modally; loading it clears CurrentFile, and "&Open" leaves the
// chosen path there after the line-ending check has run on it.

#include <QDialog>
#include <memory>
#include <string>

#include "model/AppState.h"
#include "platform/Ui.h"
#include "shell/OpenChosenFile.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace quorvel {

class FileLists;

inline constexpr const char* kFileReaderCaption = "QUORVEL File Reader";
// The file-type box's text, and the patterns the file list starts with: the multi-step XYZ
// files the viewer reads, xtb's optimisation log and trajectory and extended XYZ included,
// and MOPAC's listings, archives, decks and .aux files, which it reads as their structures.
inline constexpr const char* kFileReaderFileTypes =
    "*.xyz; *.extxyz; xtbopt.log; xtb.trj; *.out; *.arc; *.mop; *.aux; *.vib; *.qlp; FOR006.";
inline constexpr const char* kFileReaderStartPattern =
    "*.xyz; *.extxyz; xtbopt.log; xtb.trj; *.out; *.arc; *.mop; *.aux";

// How the reader was left.
enum class FileReaderResult {
  NoFile,      // "E&xit Module", Esc, the window frame, or a file that does not exist
  Chosen,      // "&Open" found the file; CurrentFile names it
  Quit,        // "&Quit Program": the program ends
  EndProgram,  // an unexpected error opening the file was reported: the program ends
};

class FileReaderWindow : public QDialog {
  Q_OBJECT

 public:
  // The lists start in the current directory. Clears app.CurrentFile.
  FileReaderWindow(AppState& app, Ui ui, QWidget* parent = nullptr);
  ~FileReaderWindow() override;

  // Sets the file-type box, as a caller that wants other file types does before showing it;
  // the file list follows the new text.
  void SetFileTypes(const std::string& text);
  // Moves the lists to a directory; false when it is none.
  bool SetDirectory(const std::string& directory);
  FileLists& Lists() const { return *lists_; }

  FileReaderResult Result() const { return result_; }

  // The button actions, as the clicks run them.
  void Open();
  void ExitModule();
  void QuitProgram();
  // Esc and the window frame leave the reader as "E&xit Module" does.
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void Leave(FileReaderResult result);

  AppState& app_;
  Ui ui_;
  FileReaderResult result_ = FileReaderResult::NoFile;
  std::unique_ptr<FileLists> lists_;

  QLabel* promptLabel_ = nullptr;
  QLineEdit *fileNameBox_ = nullptr, *fileTypeBox_ = nullptr;
  QPushButton *openButton_ = nullptr, *exitButton_ = nullptr, *quitButton_ = nullptr;
};

// Shows a fresh reader modally over `parent` and unloads it again. `fileTypes`, when not
// empty, goes into the file-type box first. CurrentFile holds the chosen file afterwards, or
// is empty.
FileReaderResult ChooseInputFile(AppState& app, Ui ui, QWidget* parent,
                                 const std::string& fileTypes = {});

}  // namespace quorvel
