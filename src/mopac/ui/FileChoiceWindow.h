#pragma once
// The converter's file choice: which of the two named files to read in the text viewer. An
// option is disabled when its name box is empty, and the other one is then chosen. The
// window stays open after "&View", so both files can be read in turn, until "&Cancel".

#include <QDialog>
#include <functional>
#include <string>

class QPushButton;
class QRadioButton;

namespace quorvel {

inline constexpr const char* kFileSelectCaption = "File Select";

// The two files the options stand for; an empty name means the converter's box is empty.
struct FileViewChoice {
  std::string inputName, inputPath;
  std::string outputName, outputPath;
};

class FileChoiceWindow : public QDialog {
  Q_OBJECT

 public:
  // `view` shows a file in the text viewer.
  FileChoiceWindow(FileViewChoice choice, std::function<void(const std::string& path)> view,
                   QWidget* parent = nullptr);

  QRadioButton* InputOption() const { return inputOption_; }
  QRadioButton* OutputOption() const { return outputOption_; }
  QPushButton* ViewButton() const { return viewButton_; }
  QPushButton* CancelButton() const { return cancelButton_; }
  // The file "&View" shows now.
  std::string ChosenPath() const;

 private:
  FileViewChoice choice_;
  std::function<void(const std::string&)> view_;
  QRadioButton *inputOption_ = nullptr, *outputOption_ = nullptr;
  QPushButton *viewButton_ = nullptr, *cancelButton_ = nullptr;
};

}  // namespace quorvel
