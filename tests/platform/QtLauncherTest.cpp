// The program's own launcher: real starts, its own windows, and no keystrokes anywhere.
#include "platform/qt/QtLauncher.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <cstdint>

#include <gtest/gtest.h>

#include "platform/Files.h"

namespace quorvel {
namespace {

bool WaitForFile(const std::string& path) {
  QElapsedTimer timer;
  timer.start();
  while (!FileExists(path)) {
    if (timer.elapsed() > 10000) return false;
    QThread::msleep(20);
  }
  return true;
}

TEST(QtLauncher, StartsAProgramWithItsArgumentsInItsDirectory) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string folder = dir.path().toStdString();
  QtLauncher launcher;
  // The argument reaches the program whole, blanks, quotes and "$" included, and a relative
  // name lands in the working directory.
  const std::string awkward = "it's a $HOME file";
  ASSERT_TRUE(launcher.StartDetached({"touch", {awkward}, WindowMode::NormalNoFocus, folder}));
  EXPECT_TRUE(WaitForFile(JoinPath(folder, awkward)));

  EXPECT_FALSE(
      launcher.StartDetached({JoinPath(folder, "no such program"), {}, WindowMode::Normal, {}}));
  EXPECT_FALSE(launcher.StartDetached({"", {}, WindowMode::Normal, {}}));
}

TEST(QtLauncher, StartsAfterAnEarlierProcessHasEnded) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string folder = dir.path().toStdString();
  QtLauncher launcher;
  std::int64_t sleeper = 0;
  ASSERT_TRUE(launcher.StartDetached({"sleep", {"2"}, WindowMode::Hidden, folder}, &sleeper));
  ASSERT_GT(sleeper, 0);
  const std::string awkward = "it's \"$1\" done";
  LaunchRequest after{"touch", {awkward}, WindowMode::Normal, folder};
  after.afterProcess = sleeper;
  ASSERT_TRUE(launcher.StartDetached(after));
  QThread::msleep(700);
  EXPECT_FALSE(FileExists(JoinPath(folder, awkward))) << "started before the other one ended";
  EXPECT_TRUE(WaitForFile(JoinPath(folder, awkward)));
}

TEST(QtLauncher, BringsOnlyItsOwnVisibleWindowsToTheFront) {
  QtLauncher launcher;
  QWidget window;
  window.setWindowTitle("POV Interface - ZudaVidudave");
  EXPECT_FALSE(launcher.BringToFront("POV Interface - ZudaVidudave"));  // not shown yet
  window.show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(launcher.BringToFront("POV Interface - ZudaVidudave"));
  EXPECT_FALSE(launcher.BringToFront("POV Interface"));  // the whole title or nothing
  EXPECT_FALSE(launcher.BringToFront("LView 3.1"));
}

TEST(QtLauncher, NeverTypesKeystrokes) {
  QtLauncher launcher;
  QWidget window;
  window.setWindowTitle("LView 3.1");
  window.show();
  QCoreApplication::processEvents();
  ASSERT_TRUE(launcher.BringToFront("LView 3.1"));
  EXPECT_FALSE(launcher.SendKeys("LView 3.1", "%(F)o/tmp/mol.tga{enter}"));
}

}  // namespace
}  // namespace quorvel
