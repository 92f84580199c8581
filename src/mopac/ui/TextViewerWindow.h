#pragma once
// The text viewer window: one chunk of a text file in a scrolled box, with
// "&Continue Reading File" (Enter) and "&Stop Reading File and Close" (Esc). A fresh window is made
// for every chunk, so each starts from its initial values. Closing it through the window frame
// leaves ContinueReading as it was (true), so the next chunk follows.

#include <QDialog>
#include <QPointer>
#include <string>

#include "mopac/ShowTextFile.h"

class QPlainTextEdit;
class QPushButton;

namespace quorvel {

inline constexpr const char* kTextViewerCaption = "QUORVEL File Viewer";

class TextViewerWindow : public QDialog {
  Q_OBJECT

 public:
  // `continueReading` is the flag shared with ShowTextFile; the buttons set it.
  explicit TextViewerWindow(bool& continueReading, QWidget* parent = nullptr);

  // Puts a chunk (lines ended by CR LF) into the text box and enables "&Continue Reading
  // File" or not.
  void SetChunk(const std::string& chunkText, bool continueEnabled);

  QPlainTextEdit* TextBox() const { return textBox_; }
  QPushButton* ContinueButton() const { return continueButton_; }
  QPushButton* StopButton() const { return stopButton_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool& continueReading_;
  QPlainTextEdit* textBox_ = nullptr;
  QPushButton* continueButton_ = nullptr;
  QPushButton* stopButton_ = nullptr;
};

// Shows each chunk in a new modal TextViewerWindow over `parent`.
class TextWindowChunkViewer : public TextChunkViewer {
 public:
  explicit TextWindowChunkViewer(QWidget* parent = nullptr) : parent_(parent) {}
  bool ShowChunk(const std::string& chunkText, bool continueEnabled) override;

 private:
  QPointer<QWidget> parent_;
  bool continueReading_ = true;
};

// The text viewer as the windows use it: ShowTextFile with TextViewerWindow over `parent`.
TextViewOutcome ShowTextFileInWindow(const std::string& path, std::int32_t chunkLimit,
                                     Dialogs& dialogs, QWidget* parent = nullptr);

}  // namespace quorvel
