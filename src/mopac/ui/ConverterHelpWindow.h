#pragma once
// The converter's help window: what the two file names are for and what each conversion
// button does, beside inert copies of the buttons. "&OK" (Enter and Esc) only hides it, so
// it keeps its place while the converter is loaded.

#include <QDialog>

class QPushButton;

namespace quorvel {

inline constexpr const char* kHelpCaption = "Mopac Converter Help Screen";

class ConverterHelpWindow : public QDialog {
  Q_OBJECT

 public:
  explicit ConverterHelpWindow(QWidget* parent = nullptr);
  QPushButton* OkButton() const { return okButton_; }

 private:
  QPushButton* okButton_ = nullptr;
};

}  // namespace quorvel
