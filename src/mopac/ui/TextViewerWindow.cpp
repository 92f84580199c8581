#include "mopac/ui/TextViewerWindow.h"

#include <QFont>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>

#include "platform/QtConvert.h"
#include "platform/qt/WindowBuilder.h"

namespace quorvel {

namespace {

using K = ControlKind;

constexpr ControlRow kRows[] = {
    {"Txtfileview", K::TextArea, "", 120, 120, 8535, 5655},
    {"Command1", K::Button, "&Continue Reading File", 840, 5880, 2895, 495},
    {"Command2", K::Button, "&Stop Reading File and Close", 4680, 5880, 3015, 495},
};

}  // namespace

TextViewerWindow::TextViewerWindow(bool& continueReading, QWidget* parent)
    : QDialog(parent), continueReading_(continueReading) {
  setObjectName("Form2");
  setWindowTitle(Q(kTextViewerCaption));
  setModal(true);
  PaintBackground(this);
  MoveWindowTwips(this, 315, 480);
  SizeWindowTwips(this, 8760, 6435);

  const WindowControls controls(this, kRows);
  textBox_ = controls.Get<QPlainTextEdit>("Txtfileview");
  continueButton_ = controls.Get<QPushButton>("Command1");
  stopButton_ = controls.Get<QPushButton>("Command2");
  textBox_->setReadOnly(true);
  textBox_->setLineWrapMode(QPlainTextEdit::NoWrap);
  textBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  textBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont font(QStringLiteral("Courier New"));
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPointSizeF(8.25);
  textBox_->setFont(font);

  continueButton_->setDefault(true);
  stopButton_->setAutoDefault(false);

  connect(continueButton_, &QPushButton::clicked, this, [this] {
    continueReading_ = true;
    accept();
  });
  connect(stopButton_, &QPushButton::clicked, this, [this] {
    continueReading_ = false;
    accept();
  });
  // The buttons follow the text box in the tab order.
  setTabOrder(textBox_, continueButton_);
  setTabOrder(continueButton_, stopButton_);
}

void TextViewerWindow::SetChunk(const std::string& chunkText, bool continueEnabled) {
  // The box breaks lines at LF; the CR of each CR LF would show as a stray character.
  QString text = Q(chunkText);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  textBox_->setPlainText(text);
  continueButton_->setEnabled(continueEnabled);
  if (continueEnabled) continueButton_->setFocus();
}

void TextViewerWindow::keyPressEvent(QKeyEvent* event) {
  // Esc is the stop button; the dialog's own Esc handling would only close the window.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    stopButton_->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool TextWindowChunkViewer::ShowChunk(const std::string& chunkText, bool continueEnabled) {
  continueReading_ = true;
  TextViewerWindow form(continueReading_, parent_);
  form.SetChunk(chunkText, continueEnabled);
  form.exec();
  return continueReading_;
}

TextViewOutcome ShowTextFileInWindow(const std::string& path, std::int32_t chunkLimit,
                                     Dialogs& dialogs, QWidget* parent) {
  TextWindowChunkViewer viewer(parent);
  return ShowTextFile(path, chunkLimit, dialogs, viewer);
}

}  // namespace quorvel
