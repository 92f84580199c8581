#include "mopac/Form2.h"

#include <QFont>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>

#include "mopac/WindowLook.h"

namespace quorvel {

Form2::Form2(bool& continueReading, QWidget* parent)
    : QDialog(parent), continueReading_(continueReading) {
  setObjectName("Form2");
  setWindowTitle(QString::fromUtf8(kForm2Caption));
  setModal(true);
  PaintBackground(this);
  MoveWindowTwips(this, 315, 480);
  SizeWindowTwips(this, 8760, 6435);

  Txtfileview = new QPlainTextEdit(this);
  Txtfileview->setObjectName("Txtfileview");
  Txtfileview->setReadOnly(true);
  Txtfileview->setLineWrapMode(QPlainTextEdit::NoWrap);
  Txtfileview->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Txtfileview->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont font(QStringLiteral("Courier New"));
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPointSizeF(8.25);
  Txtfileview->setFont(font);
  PlaceTwips(Txtfileview, 120, 120, 8535, 5655);

  Command1 = new QPushButton(QStringLiteral("&Continue Reading File"), this);
  Command1->setObjectName("Command1");
  Command1->setDefault(true);
  PlaceTwips(Command1, 840, 5880, 2895, 495);
  Command2 = new QPushButton(QStringLiteral("&Stop Reading File and Close"), this);
  Command2->setObjectName("Command2");
  Command2->setAutoDefault(false);
  PlaceTwips(Command2, 4680, 5880, 3015, 495);

  connect(Command1, &QPushButton::clicked, this, [this] {
    continueReading_ = true;
    accept();
  });
  connect(Command2, &QPushButton::clicked, this, [this] {
    continueReading_ = false;
    accept();
  });
  // The buttons follow the text box in the tab order.
  setTabOrder(Txtfileview, Command1);
  setTabOrder(Command1, Command2);
}

void Form2::SetChunk(const std::string& chunkText, bool continueEnabled) {
  // The box breaks lines at LF; the CR of each CR LF would show as a stray character.
  QString text = QString::fromStdString(chunkText);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  Txtfileview->setPlainText(text);
  Command1->setEnabled(continueEnabled);
  if (continueEnabled) Command1->setFocus();
}

void Form2::keyPressEvent(QKeyEvent* event) {
  // Esc is the stop button; the dialog's own Esc handling would only close the window.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    Command2->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool Form2Viewer::ShowChunk(const std::string& chunkText, bool continueEnabled) {
  ContinueReading = true;
  Form2 form(ContinueReading, parent_);
  form.SetChunk(chunkText, continueEnabled);
  form.exec();
  return ContinueReading;
}

TextViewOutcome ShowTextFileInForm2(const std::string& path, std::int32_t chunkLimit,
                                    Dialogs& dialogs, QWidget* parent) {
  Form2Viewer viewer(parent);
  return ShowTextFile(path, chunkLimit, dialogs, viewer);
}

}  // namespace quorvel
