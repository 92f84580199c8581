#pragma once
// The text viewer window Form2: one chunk of a text file in a scrolled box, with "&Continue
// Reading File" (Enter) and "&Stop Reading File and Close" (Esc). A fresh window is made for
// every chunk, so each starts from its design values. Closing it through the window frame
// leaves ContinueReading as it was (true), so the next chunk follows.

#include <QDialog>
#include <QPointer>
#include <string>

#include "mopac/ShowTextFile.h"

class QPlainTextEdit;
class QPushButton;

namespace quorvel {

inline constexpr const char* kForm2Caption = "QUORVEL File Viewer";

class Form2 : public QDialog {
  Q_OBJECT

 public:
  // `continueReading` is the flag shared with ShowTextFile; the buttons set it.
  explicit Form2(bool& continueReading, QWidget* parent = nullptr);

  // Puts a chunk (lines ended by CR LF) into the text box and enables "&Continue Reading
  // File" or not.
  void SetChunk(const std::string& chunkText, bool continueEnabled);

  QPlainTextEdit* TextBox() const { return Txtfileview; }
  QPushButton* ContinueButton() const { return Command1; }
  QPushButton* StopButton() const { return Command2; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool& continueReading_;
  QPlainTextEdit* Txtfileview = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
};

// Shows each chunk in a new modal Form2 over `parent`.
class Form2Viewer : public TextChunkViewer {
 public:
  explicit Form2Viewer(QWidget* parent = nullptr) : parent_(parent) {}
  bool ShowChunk(const std::string& chunkText, bool continueEnabled) override;

 private:
  QPointer<QWidget> parent_;
  bool ContinueReading = true;
};

// The text viewer as the windows use it: ShowTextFile with Form2 over `parent`.
TextViewOutcome ShowTextFileInForm2(const std::string& path, std::int32_t chunkLimit,
                                    Dialogs& dialogs, QWidget* parent = nullptr);

}  // namespace quorvel
