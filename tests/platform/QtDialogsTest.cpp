// Real message boxes and prompts: built from a request, then shown modally and answered by a
// timer that acts like the user.
#include "platform/qt/QtDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>

#include <gtest/gtest.h>

namespace quorvel {
namespace {

// Runs `act` on the modal dialog of type T once it is open. If none opens in time, any modal
// dialog is closed so the test fails instead of hanging.
template <class T>
void WhenModalOpens(std::function<void(T&)> act) {
  auto* timer = new QTimer;
  auto ticks = std::make_shared<int>(0);
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, ticks, act] {
    QWidget* modal = QApplication::activeModalWidget();
    if (T* dialog = qobject_cast<T*>(modal)) {
      timer->stop();
      timer->deleteLater();
      act(*dialog);
    } else if (++*ticks > 600) {
      timer->stop();
      timer->deleteLater();
      ADD_FAILURE() << "the expected dialog did not open";
      if (auto* other = qobject_cast<QDialog*>(modal)) other->reject();
    }
  });
  timer->start();
}

void PressKey(QWidget& target, Qt::Key key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(&target, &press);
}

TEST(QtDialogsTest, MessageBoxHasTheRequestedIconButtonsDefaultAndTitle) {
  struct Case {
    MessageRequest request;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton;
    const char* title;
  };
  const Case cases[] = {
      {{"Conversion complete.", "", MessageButtons::Ok, MessageIcon::None, Answer::Ok},
       QMessageBox::NoIcon,
       QMessageBox::Ok,
       QMessageBox::Ok,
       "QUORVEL"},
      {{"Too small", "Resize", MessageButtons::Ok, MessageIcon::Exclamation, Answer::Ok},
       QMessageBox::Warning,
       QMessageBox::Ok,
       QMessageBox::Ok,
       "Resize"},
      {{"Info", "", MessageButtons::Ok, MessageIcon::Information, Answer::Ok},
       QMessageBox::Information,
       QMessageBox::Ok,
       QMessageBox::Ok,
       "QUORVEL"},
      {{"Bad", "", MessageButtons::Ok, MessageIcon::Critical, Answer::Ok},
       QMessageBox::Critical,
       QMessageBox::Ok,
       QMessageBox::Ok,
       "QUORVEL"},
      {{"Convert?", "", MessageButtons::YesNo, MessageIcon::Question, Answer::No},
       QMessageBox::Question,
       QMessageBox::Yes | QMessageBox::No,
       QMessageBox::No,
       "QUORVEL"},
      {{"Save?", "Save", MessageButtons::YesNoCancel, MessageIcon::Question, Answer::Cancel},
       QMessageBox::Question,
       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
       QMessageBox::Cancel,
       "Save"},
      {{"Save the changes?", "", MessageButtons::SaveDiscardCancel, MessageIcon::Exclamation,
        Answer::Save},
       QMessageBox::Warning,
       QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
       QMessageBox::Save,
       "QUORVEL"},
      // A default that the box does not have falls back to its first button.
      {{"Go on?", "", MessageButtons::YesNo, MessageIcon::Question, Answer::Ok},
       QMessageBox::Question,
       QMessageBox::Yes | QMessageBox::No,
       QMessageBox::Yes,
       "QUORVEL"},
  };
  for (const Case& c : cases) {
    auto box = BuildMessageBox(c.request, nullptr);
    SCOPED_TRACE(c.request.text);
    EXPECT_EQ(box->text().toStdString(), c.request.text);
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->icon(), c.icon);
    EXPECT_EQ(box->standardButtons(), c.buttons);
    EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(c.defaultButton));
    EXPECT_EQ(box->windowTitle().toStdString(), c.title);
  }
}

TEST(QtDialogsTest, MessageReturnsTheButtonTheUserChose) {
  struct Case {
    MessageButtons buttons;
    Answer defaultButton;
    std::function<void(QMessageBox&)> user;
    Answer expected;
  };
  auto clickDefault = [](QMessageBox& box) { box.defaultButton()->click(); };
  auto clickNo = [](QMessageBox& box) { box.button(QMessageBox::No)->click(); };
  auto enter = [](QMessageBox& box) { PressKey(box, Qt::Key_Return); };
  auto escape = [](QMessageBox& box) { PressKey(box, Qt::Key_Escape); };
  const Case cases[] = {
      {MessageButtons::Ok, Answer::Ok, clickDefault, Answer::Ok},
      {MessageButtons::YesNo, Answer::Yes, clickDefault, Answer::Yes},
      {MessageButtons::YesNo, Answer::No, clickDefault, Answer::No},
      {MessageButtons::YesNo, Answer::Yes, clickNo, Answer::No},
      {MessageButtons::YesNoCancel, Answer::Cancel, clickDefault, Answer::Cancel},
      {MessageButtons::YesNoCancel, Answer::No, enter, Answer::No},
      {MessageButtons::YesNoCancel, Answer::Cancel, enter, Answer::Cancel},
      {MessageButtons::YesNo, Answer::No, enter, Answer::No},
      {MessageButtons::YesNo, Answer::Yes, enter, Answer::Yes},
      {MessageButtons::YesNo, Answer::Yes, escape, Answer::No},
      {MessageButtons::YesNoCancel, Answer::Yes, escape, Answer::Cancel},
      {MessageButtons::SaveDiscardCancel, Answer::Save, enter, Answer::Save},
      {MessageButtons::SaveDiscardCancel, Answer::Save,
       [](QMessageBox& box) { box.button(QMessageBox::Discard)->click(); }, Answer::Discard},
      {MessageButtons::SaveDiscardCancel, Answer::Save, escape, Answer::Cancel},
  };
  QtDialogs dialogs;
  for (const Case& c : cases) {
    WhenModalOpens<QMessageBox>(c.user);
    const Answer got =
        dialogs.Message({"Question", "", c.buttons, MessageIcon::Question, c.defaultButton});
    EXPECT_EQ(got, c.expected) << "buttons " << static_cast<int>(c.buttons) << ", default "
                               << static_cast<int>(c.defaultButton);
  }
}

TEST(QtDialogsTest, MessageBoxIsModalToTheParentWindow) {
  QWidget viewer;
  viewer.show();
  QtDialogs dialogs;
  dialogs.SetParent(&viewer);
  QWidget* seenParent = nullptr;
  WhenModalOpens<QMessageBox>([&](QMessageBox& box) {
    seenParent = box.parentWidget();
    box.defaultButton()->click();
  });
  dialogs.Inform("Done");
  EXPECT_EQ(seenParent, &viewer);

  // A parent window that is deleted leaves the next box parentless rather than dangling.
  auto* monitor = new QWidget;
  dialogs.SetParent(monitor);
  delete monitor;
  EXPECT_EQ(dialogs.Parent(), nullptr);
  WhenModalOpens<QMessageBox>([&](QMessageBox& box) {
    seenParent = box.parentWidget();
    box.defaultButton()->click();
  });
  dialogs.Inform("Done");
  EXPECT_EQ(seenParent, nullptr);
}

TEST(QtDialogsTest, PromptShowsDefaultTextAndReturnsWhatWasTyped) {
  QtDialogs dialogs;
  QString shownDefault, shownLabel, shownTitle;
  WhenModalOpens<QInputDialog>([&](QInputDialog& dialog) {
    shownDefault = dialog.textValue();
    shownLabel = dialog.labelText();
    shownTitle = dialog.windowTitle();
    dialog.setTextValue("pic5.bmp");
    dialog.accept();
  });
  EXPECT_EQ(dialogs.Prompt("Enter a file name", "Save Image", "test2.bmp"), "pic5.bmp");
  EXPECT_EQ(shownDefault, "test2.bmp");
  EXPECT_EQ(shownLabel, "Enter a file name");
  EXPECT_EQ(shownTitle, "Save Image");

  WhenModalOpens<QInputDialog>([&](QInputDialog& dialog) {
    shownTitle = dialog.windowTitle();
    dialog.accept();
  });
  EXPECT_EQ(dialogs.Prompt("Number of steps", "", "3"), "3") << "OK keeps the default text";
  EXPECT_EQ(shownTitle, "QUORVEL");
}

TEST(QtDialogsTest, CancelledPromptGivesEmptyText) {
  QtDialogs dialogs;
  WhenModalOpens<QInputDialog>([](QInputDialog& dialog) {
    dialog.setTextValue("typed but cancelled");
    dialog.reject();
  });
  EXPECT_EQ(dialogs.Prompt("Number of steps", "Insert", "1"), "");

  WhenModalOpens<QInputDialog>([](QInputDialog& dialog) { PressKey(dialog, Qt::Key_Escape); });
  EXPECT_EQ(dialogs.Prompt("Number of steps", "Insert", "1"), "");
}

}  // namespace
}  // namespace quorvel
