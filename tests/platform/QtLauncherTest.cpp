// The program's own launcher: real starts, its own windows, and no keystrokes anywhere.
#include "platform/qt/QtLauncher.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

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

// A program that fails once it runs (a viewer with no program for the file, or one that is
// missing) is reported afterwards; one that ends well is not. Every end is told to whoever
// waits for it, with the status.
TEST(QtLauncher, ReportsAProgramThatFailsAfterItStarted) {
  QtLauncher launcher;
  struct Case {
    std::string program;
    std::vector<std::string> arguments;
    int status;  // 0: no report
  };
  const Case cases[] = {{"false", {}, 1},
                        {"/nonexistent/xdg-open", {"picture.tga"}, 127},
                        {"sh", {"-c", "exit 4"}, 4},
                        {"true", {}, 0}};
  std::vector<int> reported(std::size(cases), 0), ended(std::size(cases), -2),
      endedOnly(std::size(cases), -2);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    LaunchRequest request{cases[i].program, cases[i].arguments, WindowMode::Normal, {}};
    request.onFailure = [&reported, i](int status) { reported[i] = status; };
    request.onEnded = [&ended, i](int status) { ended[i] = status; };
    ASSERT_TRUE(launcher.StartDetached(request)) << cases[i].program;
    LaunchRequest waited{cases[i].program, cases[i].arguments, WindowMode::Normal, {}};
    waited.onEnded = [&endedOnly, i](int status) { endedOnly[i] = status; };
    ASSERT_TRUE(launcher.StartDetached(waited)) << cases[i].program;
  }
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < 3000) {
    QCoreApplication::processEvents();
    QThread::msleep(20);
  }
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(reported[i], cases[i].status) << cases[i].program;
    EXPECT_EQ(ended[i], cases[i].status) << cases[i].program;
    EXPECT_EQ(endedOnly[i], cases[i].status) << cases[i].program;
  }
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
