#pragma once
// The converter's about window: what the converter does. "&OK" (Enter and Esc) only hides
// it, so it keeps its place while the converter is loaded.

#include <QDialog>

class QPushButton;

namespace quorvel {

inline constexpr const char* kAboutCaption = "About QUORVEL Reaction Path Converter";
inline constexpr const char* kAboutText =
    "This module converts reaction path MOPAC output files to XYZ format files which can be "
    "animated by other modules within QUORVEL or are readable by other programs. You can "
    "choose to convert all of the steps in the reaction path, to extract the highest energy "
    "step (which could be the T.S.), to extract the lowest energy step (which could be the "
    "product) or to extract a given step number. In all cases an XYZ formatted file will be "
    "produced.";
inline constexpr const char* kAboutNote =
    "N.B. A reaction path is defined by change in a single internal coordinate, although all "
    "other internal can be optimized.";

class ConverterAboutWindow : public QDialog {
  Q_OBJECT

 public:
  explicit ConverterAboutWindow(QWidget* parent = nullptr);
  QPushButton* OkButton() const { return okButton_; }

 private:
  QPushButton* okButton_ = nullptr;
};

}  // namespace quorvel
