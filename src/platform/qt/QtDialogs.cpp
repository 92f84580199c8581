#include "platform/qt/QtDialogs.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QString>

#include "platform/QtConvert.h"

namespace quorvel {
namespace {

QString TitleOrProgramName(const std::string& title) {
  return Q(title.empty() ? std::string(kProgramName) : title);
}

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::Question:
      return QMessageBox::Question;
    case MessageIcon::Exclamation:
      return QMessageBox::Warning;
    case MessageIcon::Critical:
      return QMessageBox::Critical;
    case MessageIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQtButtons(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::SaveDiscardCancel:
      return QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
    case MessageButtons::Ok:
      break;
  }
  return QMessageBox::Ok;
}

QMessageBox::StandardButton ToQtButton(Answer answer) {
  switch (answer) {
    case Answer::Yes:
      return QMessageBox::Yes;
    case Answer::No:
      return QMessageBox::No;
    case Answer::Cancel:
      return QMessageBox::Cancel;
    case Answer::Save:
      return QMessageBox::Save;
    case Answer::Discard:
      return QMessageBox::Discard;
    case Answer::Ok:
      break;
  }
  return QMessageBox::Ok;
}

// What closing the box without a button means: the answer that changes nothing.
Answer SafeAnswer(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::YesNo:
      return Answer::No;
    case MessageButtons::YesNoCancel:
    case MessageButtons::SaveDiscardCancel:
      return Answer::Cancel;
    case MessageButtons::Ok:
      break;
  }
  return Answer::Ok;
}

}  // namespace

std::unique_ptr<QMessageBox> BuildMessageBox(const MessageRequest& request, QWidget* parent) {
  auto box =
      std::make_unique<QMessageBox>(ToQtIcon(request.icon), TitleOrProgramName(request.title),
                                    Q(request.text), ToQtButtons(request.buttons), parent);
  // Message texts are the program's own words; they are never markup.
  box->setTextFormat(Qt::PlainText);
  // A default that is not among the buttons (Ok on a Yes/No box) falls back to the first one.
  QAbstractButton* wanted = box->button(ToQtButton(request.defaultButton));
  box->setDefaultButton(
      wanted ? ToQtButton(request.defaultButton)
             : (request.buttons == MessageButtons::Ok ? QMessageBox::Ok : QMessageBox::Yes));
  return box;
}

Answer AnswerOf(const QMessageBox& box, MessageButtons buttons) {
  QAbstractButton* clicked = box.clickedButton();
  if (!clicked) return SafeAnswer(buttons);
  switch (box.standardButton(clicked)) {
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    case QMessageBox::Cancel:
      return Answer::Cancel;
    case QMessageBox::Ok:
      return Answer::Ok;
    case QMessageBox::Save:
      return Answer::Save;
    case QMessageBox::Discard:
      return Answer::Discard;
    default:
      return SafeAnswer(buttons);
  }
}

std::unique_ptr<QInputDialog> BuildPromptDialog(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText, QWidget* parent) {
  auto dialog = std::make_unique<QInputDialog>(parent);
  dialog->setInputMode(QInputDialog::TextInput);
  dialog->setWindowTitle(TitleOrProgramName(title));
  dialog->setLabelText(Q(prompt));
  dialog->setTextEchoMode(QLineEdit::Normal);
  dialog->setTextValue(Q(defaultText));
  return dialog;
}

Answer QtDialogs::Message(const MessageRequest& request) {
  std::unique_ptr<QMessageBox> box = BuildMessageBox(request, parent_);
  box->exec();
  return AnswerOf(*box, request.buttons);
}

std::string QtDialogs::Prompt(const std::string& prompt, const std::string& title,
                              const std::string& defaultText) {
  std::unique_ptr<QInputDialog> dialog = BuildPromptDialog(prompt, title, defaultText, parent_);
  if (dialog->exec() != QDialog::Accepted) return {};
  return dialog->textValue().toStdString();
}

}  // namespace quorvel
