// The startup window on the offscreen platform: its layout, the opening picture from the
// program's resources, and where its buttons and keys lead.
#include "platform/RecentFiles.h"
#include "shell/StartupWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QUrl>
#include <set>
#include <string>
#include <vector>

namespace quorvel {
namespace {

void PressKey(QWidget* widget, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
}

TEST(StartupWindow, DesignValues) {
  StartupWindow form;
  EXPECT_EQ(form.windowTitle(), "QUORVEL");
  EXPECT_EQ(form.size(), QSize(536, 446));
  EXPECT_EQ(form.pos(), QPoint(9, 26));
  EXPECT_EQ(form.palette().color(QPalette::Window), QColor(0, 0, 64));
  EXPECT_EQ(form.Description()->palette().color(QPalette::WindowText), QColor(192, 255, 255));

  EXPECT_EQ(form.Picture()->geometry(), QRect(72, 0, 361, 241));
  EXPECT_EQ(form.Description()->geometry(), QRect(32, 256, 513, 105));
  struct Button {
    QPushButton* button;
    const char* caption;
    QRect place;
  };
  const Button buttons[] = {
      {form.ConvertButton(), "&Convert Mopac Path", QRect(32, 360, 129, 25)},
      {form.VibrationsButton(), "&View MOPAC Vibs.", QRect(32, 392, 129, 25)},
      {form.OpenButton(), "&Open XYZ file", QRect(320, 360, 129, 25)},
      {form.QuitButton(), "&Quit", QRect(320, 392, 129, 25)},
  };
  for (const Button& b : buttons) {
    SCOPED_TRACE(b.caption);
    EXPECT_EQ(b.button->text(), b.caption);
    EXPECT_EQ(b.button->geometry(), b.place);
  }
  EXPECT_TRUE(form.OpenButton()->isDefault());
}

TEST(StartupWindow, DescriptionStartsEachItemOnANewLine) {
  StartupWindow form;
  const QStringList lines = form.Description()->text().split('\n');
  ASSERT_EQ(lines.size(), 7);
  EXPECT_EQ(lines[0], "QUORVEL is a molecular viewer, animator, and MOPAC converter. It can:");
  EXPECT_EQ(lines[1],
            "1) Extract molecular coordinates from a reaction path MOPAC (6) output file;");
  EXPECT_EQ(lines[5],
            "5) Automate the production of very high quality images and animation sequences");
  EXPECT_EQ(lines[6], "utilizing freeware or shareware programs (POV, DTA, AAWIN).");
  // Every line fits the label's width, so only the item breaks start new lines.
  const QFontMetrics metrics(form.Description()->font());
  for (const QString& line : lines)
    EXPECT_LE(metrics.horizontalAdvance(line), form.Description()->width()) << line.toStdString();
  EXPECT_LE(metrics.lineSpacing() * 7, form.Description()->height());
}

TEST(StartupWindow, OpeningPictureIs360By240In256Colours) {
  const QImage picture(QString::fromUtf8(kStartupPicture));
  ASSERT_FALSE(picture.isNull()) << "the picture is not in the resources";
  EXPECT_EQ(picture.size(), QSize(360, 240));
  EXPECT_LE(picture.colorCount(), 256);
  EXPECT_EQ(picture.format(), QImage::Format_Indexed8);
  // A drawing, not an empty frame: several colours appear.
  std::set<QRgb> seen;
  for (int y = 0; y < picture.height(); y += 4)
    for (int x = 0; x < picture.width(); x += 4) seen.insert(picture.pixel(x, y));
  EXPECT_GT(seen.size(), 4u);

  StartupWindow form;
  EXPECT_EQ(form.Picture()->pixmap().size(), QSize(360, 240));
}

TEST(StartupWindow, TabOrder) {
  StartupWindow form;
  std::vector<QWidget*> order;
  QWidget* w = form.Picture();
  for (int i = 0; i < 5; ++i) {
    order.push_back(w);
    w = w->nextInFocusChain();
    while (w->focusPolicy() == Qt::NoFocus) w = w->nextInFocusChain();
  }
  const std::vector<QWidget*> expected = {form.Picture(), form.ConvertButton(), form.OpenButton(),
                                          form.VibrationsButton(), form.QuitButton()};
  EXPECT_EQ(order, expected);
}

TEST(StartupWindow, ButtonsAndKeysCallTheirHooks) {
  StartupWindow form;
  std::vector<std::string> calls;
  form.Hooks().convertMopacPath = [&] { calls.push_back("convert"); };
  form.Hooks().openXyzFile = [&] { calls.push_back("open"); };
  form.Hooks().viewMopacVibs = [&] { calls.push_back("vibs"); };
  form.Hooks().quit = [&] { calls.push_back("quit"); };
  form.show();
  QApplication::processEvents();

  form.ConvertButton()->click();
  form.VibrationsButton()->click();
  form.OpenButton()->click();
  form.QuitButton()->click();
  form.Picture()->setFocus();
  PressKey(&form, Qt::Key_Return);  // the default button
  PressKey(&form, Qt::Key_Escape);  // the cancel button
  form.close();                     // the window frame ends the program too
  EXPECT_EQ(calls,
            (std::vector<std::string>{"convert", "vibs", "open", "quit", "open", "quit", "quit"}));
  EXPECT_TRUE(form.isVisible()) << "only the hook decides what quitting does";
}

// The files opened lately are offered, newest first; choosing one or dropping a file on the
// window hands its path to the opener.
TEST(StartupWindow, RecentFilesAndADroppedFileOpen) {
  QSettings settings;
  settings.clear();
  AddRecentFile(settings, "/data/old.xyz");
  AddRecentFile(settings, "/data/new.xyz");
  StartupWindow form;
  std::vector<std::string> opened;
  form.Hooks().openFile = [&opened](const std::string& path) { opened.push_back(path); };
  QComboBox* list = form.RecentList();
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->itemText(1).toStdString(), "/data/new.xyz");
  EXPECT_EQ(list->itemText(2).toStdString(), "/data/old.xyz");
  emit list->activated(0);  // the heading opens nothing
  emit list->activated(2);
  EXPECT_EQ(opened, std::vector<std::string>{"/data/old.xyz"});

  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile("/data/dropped.xyz")});
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&form, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&form, &drop);
  QCoreApplication::processEvents();
  EXPECT_EQ(opened, (std::vector<std::string>{"/data/old.xyz", "/data/dropped.xyz"}));

  settings.clear();
  form.ShowRecentFiles();
  EXPECT_EQ(list->count(), 1);
  EXPECT_FALSE(list->isEnabled());
}

TEST(StartupWindow, HiddenMeansDisabledAndBack) {
  StartupWindow form;
  form.show();
  form.HideAndDisable();
  EXPECT_FALSE(form.isVisible());
  EXPECT_FALSE(form.isEnabled());
  form.ShowAndEnable();
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(form.isEnabled());
}

}  // namespace
}  // namespace quorvel
