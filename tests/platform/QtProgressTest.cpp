// The status window and the busy pointer.
#include "platform/qt/QtBusyIndicator.h"
#include "platform/qt/QtProgress.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "common/WidgetProbes.h"

namespace quorvel {
namespace {

using test::PaintCounter;

TEST(QtProgressTest, IsTheMessagesWindowWithOneBoldLabel) {
  QtProgress progress;
  QWidget* window = progress.Window();
  EXPECT_EQ(window->objectName(), "FrmMessages");
  EXPECT_EQ(window->windowTitle(), "Messages");
  EXPECT_TRUE(window->isWindow());
  EXPECT_EQ(progress.Label()->objectName(), "Label1");
  EXPECT_TRUE(progress.Label()->font().bold());
  EXPECT_TRUE(progress.Label()->wordWrap());
  EXPECT_EQ(window->findChildren<QLabel*>().size(), 1);

  EXPECT_FALSE(progress.Visible());
  progress.Show();
  EXPECT_TRUE(progress.Visible());
  EXPECT_TRUE(window->isVisible());
  progress.Hide();
  EXPECT_FALSE(progress.Visible());
  progress.Report("hidden");  // repainting a hidden window does nothing, and does not fail
  EXPECT_FALSE(progress.Visible());
  EXPECT_EQ(progress.Text(), "hidden");
}

TEST(QtProgressTest, RepaintShowsTheNewTextAtOnce) {
  QtProgress progress;
  progress.Show();
  progress.Report("Reading step 1");
  PaintCounter counter;
  progress.Label()->installEventFilter(&counter);

  progress.SetText("Calculating bonds for step number 20");
  EXPECT_EQ(counter.paints, 0) << "setting the text alone only schedules a paint";
  progress.Repaint();
  EXPECT_GE(counter.paints, 1) << "no event loop runs during long work; Repaint must paint";
  EXPECT_EQ(progress.Label()->text(), "Calculating bonds for step number 20");
  progress.Label()->removeEventFilter(&counter);
}

TEST(QtProgressTest, ACounterIsPaintedAtMostEveryFewMillisecondsAnythingElseAtOnce) {
  QtProgress progress;
  progress.Show();
  progress.Report("Reading stepnumber 10");
  PaintCounter counter;
  progress.Label()->installEventFilter(&counter);
  QElapsedTimer clock;
  clock.start();
  for (int k = 2; k <= 2000; ++k) progress.Report("Reading stepnumber " + std::to_string(10 * k));
  const qint64 elapsed = clock.elapsed();
  EXPECT_EQ(progress.Text(), "Reading stepnumber 20000");
  EXPECT_LE(counter.paints, elapsed / QtProgress::kCounterRepaintMs + 1);

  // Another text is painted at once, however soon it follows.
  progress.Report("Calculating viewing box");
  EXPECT_EQ(progress.Label()->text(), "Calculating viewing box");
  // A counter held back is painted once its moment has come.
  progress.Report("Calculating bonds for step number 20");
  progress.Report("Calculating bonds for step number 40");
  std::this_thread::sleep_for(std::chrono::milliseconds(QtProgress::kCounterRepaintMs + 10));
  const int before = counter.paints;
  progress.Repaint();
  EXPECT_EQ(progress.Label()->text(), "Calculating bonds for step number 40");
  EXPECT_GT(counter.paints, before);
  progress.Label()->removeEventFilter(&counter);
}

TEST(QtProgressTest, GrowsToShowAppendedLinesAndKeepsTheTextExactly) {
  QtProgress progress;
  progress.Show();
  progress.Report("Converting /home/user/data/path_ethane_rot.out");
  const int oneLine = progress.Window()->height();

  // The line-ending conversion appends its totals to what is there.
  const std::string more =
      progress.Text() + "\n\nDone - a total of 1200 processed\n" + "A total of 40 EOLs replaced";
  progress.Report(more);
  EXPECT_EQ(progress.Text(), more);
  EXPECT_EQ(progress.Label()->text().toStdString(), more);
  EXPECT_GT(progress.Window()->height(), oneLine);
  EXPECT_GE(progress.Label()->height(),
            progress.Label()->heightForWidth(progress.Label()->width()));

  // Bytes that are not UTF-8 (an old file name) come back unchanged.
  const std::string latin1 = "Reading M\xE9thane.xyz";
  progress.SetText(latin1);
  EXPECT_EQ(progress.Text(), latin1);
}

TEST(QtBusyIndicatorTest, NestedWorkKeepsTheHourglassUntilTheOutermostEnds) {
  ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
  {
    QtBusyIndicator busy;
    {
      BusyPointer outer(busy);
      ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
      EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
      {
        BusyPointer inner(busy);
        EXPECT_EQ(busy.Depth(), 2);
      }
      ASSERT_NE(QGuiApplication::overrideCursor(), nullptr) << "inner end must not restore";
      EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(busy.Depth(), 0);

    // An unmatched End leaves a pointer set by someone else alone.
    QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
    busy.End();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    QGuiApplication::restoreOverrideCursor();

    busy.Begin();  // after the stray End the count still starts from nothing
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Left open: the destructor gives the pointer back.
  }
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace quorvel
