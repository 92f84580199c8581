// The Quickview playback window on the offscreen platform: its opening state, the frame and
// speed scroll bars, looping with its wrap from the last frame to the first, and "&Quit".
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <cstdlib>
#include <string>
#include <vector>

#include "EditingTestSupport.h"
#include "analysis/ui/QuickviewWindow.h"
#include "common/ViewerUnderTest.h"

namespace quorvel {
namespace {

using test::TempDir;
using test::WaitFor;

// Three frame files, each a different colour.
struct Frames {
  TempDir dir;
  std::vector<std::string> paths;
  Frames() {
    const Colour colours[] = {MakeColour(255, 0, 0), MakeColour(0, 255, 0), MakeColour(0, 0, 255)};
    for (int f = 0; f < 3; ++f) {
      ImageCanvas canvas(60, 60);
      canvas.SetBackground(colours[f]);
      canvas.Clear();
      paths.push_back(JoinPath(dir.Path(), "kwfr" + std::to_string(f + 1) + ".bmp"));
      canvas.SaveBitmap(paths.back());
    }
  }
};

QImage Shown(const QuickviewWindow& form) { return form.Picture()->pixmap().toImage(); }

TEST(QuickviewWindow, OpensOnFrameOneAtFullSpeedWithLoopingOff) {
  Frames frames;
  QuickviewWindow form;
  for (const std::string& p : frames.paths) ASSERT_TRUE(form.AddFrame(p)) << p;
  EXPECT_FALSE(form.AddFrame(JoinPath(frames.dir.Path(), "kwfr9.bmp")));
  form.Open();

  EXPECT_EQ(form.windowTitle(), "Quickview");
  EXPECT_EQ(form.FrameCount(), 3);
  EXPECT_EQ(form.SpeedScroll()->minimum(), 0);
  EXPECT_EQ(form.SpeedScroll()->maximum(), 100);
  EXPECT_EQ(form.SpeedScroll()->value(), 100);
  EXPECT_EQ(form.LoopTimer()->interval(), 1);
  EXPECT_FALSE(form.LoopTimer()->isActive());
  EXPECT_EQ(form.FrameScroll()->minimum(), 1);
  EXPECT_EQ(form.FrameScroll()->maximum(), 3);
  EXPECT_TRUE(form.FrameScroll()->isEnabled());
  EXPECT_EQ(form.LoopButton()->text(), "&Loop");
  EXPECT_EQ(form.QuitButton()->text(), "&Quit");
  EXPECT_EQ(form.ShownFrame(), 1);
  EXPECT_EQ(Shown(form), form.Frame(1).toImage());
  EXPECT_EQ(form.Playback().CurrentFrame(), 0);
  EXPECT_TRUE(form.FrameText()->isReadOnly());
  EXPECT_EQ(form.Picture()->geometry(), QRect(64, 0, 281, 281));
}

// The window is black; the captions of the two scroll bars were once drawn black on it.
TEST(QuickviewWindow, ScrollBarCaptionsAreReadableOnTheBlackWindow) {
  QuickviewWindow form;
  form.Open();
  const QImage window = form.grab().toImage();
  for (const char* name : {"Label1", "Label2"}) {
    const auto* label = form.findChild<QLabel*>(name);
    ASSERT_NE(label, nullptr) << name;
    const QImage caption = window.copy(label->geometry());
    const QRgb background = caption.pixel(0, 0);
    EXPECT_NE(qGray(background), 0) << name << " sits on a black background";
    bool textSeen = false;
    for (int y = 0; y < caption.height() && !textSeen; ++y)
      for (int x = 0; x < caption.width() && !textSeen; ++x)
        textSeen = std::abs(qGray(caption.pixel(x, y)) - qGray(background)) > 100;
    EXPECT_TRUE(textSeen) << name << " shows no text that stands out from its background";
  }
}

TEST(QuickviewWindow, TheFrameScrollBarShowsItsFrameAndNumber) {
  Frames frames;
  QuickviewWindow form;
  for (const std::string& p : frames.paths) form.AddFrame(p);
  form.Open();
  form.FrameScroll()->setValue(3);
  EXPECT_EQ(form.FrameText()->text(), " 3");
  EXPECT_EQ(form.ShownFrame(), 3);
  EXPECT_EQ(Shown(form), form.Frame(3).toImage());
  EXPECT_NE(Shown(form), form.Frame(1).toImage());
  form.FrameScroll()->setValue(2);
  EXPECT_EQ(form.FrameText()->text(), " 2");
  EXPECT_EQ(Shown(form), form.Frame(2).toImage());
}

TEST(QuickviewWindow, TheSpeedScrollBarSetsTheInterval) {
  QuickviewWindow form;
  form.Open();
  for (const auto& [value, interval] : {std::pair{0, 501}, {50, 251}, {99, 6}, {100, 1}}) {
    form.SpeedScroll()->setValue(value);
    EXPECT_EQ(form.LoopTimer()->interval(), interval) << value;
  }
}

TEST(QuickviewWindow, LoopingRunsForwardAndWrapsFromTheLastFrameToTheFirst) {
  Frames frames;
  QuickviewWindow form;
  for (const std::string& p : frames.paths) form.AddFrame(p);
  form.Open();
  form.FrameScroll()->setValue(2);
  std::vector<int> seen;
  QObject::connect(form.FrameScroll(), &QScrollBar::valueChanged,
                   [&seen](int v) { seen.push_back(v); });

  form.LoopButton()->click();
  EXPECT_EQ(form.LoopButton()->text(), "Stop Animation");
  EXPECT_TRUE(form.LoopTimer()->isActive());
  EXPECT_FALSE(form.FrameScroll()->isEnabled());
  ASSERT_TRUE(WaitFor([&] { return seen.size() >= 5; }));
  form.LoopButton()->click();
  EXPECT_EQ(form.LoopButton()->text(), "&Loop");
  EXPECT_FALSE(form.LoopTimer()->isActive());
  EXPECT_TRUE(form.FrameScroll()->isEnabled());

  EXPECT_EQ(std::vector<int>(seen.begin(), seen.begin() + 5), (std::vector<int>{3, 1, 2, 3, 1}));
  EXPECT_EQ(form.ShownFrame(), seen.back());
}

TEST(QuickviewWindow, PlayIsModalUntilQuit) {
  Frames frames;
  QuickviewWindow form;
  for (const std::string& p : frames.paths) form.AddFrame(p);
  bool wasModalAndShown = false;
  QTimer::singleShot(0, &form, [&] {
    wasModalAndShown = form.isVisible() && QApplication::activeModalWidget() == &form;
    form.LoopButton()->click();
    form.QuitButton()->click();
  });
  form.Play();
  EXPECT_TRUE(wasModalAndShown);
  EXPECT_FALSE(form.isVisible());
  EXPECT_FALSE(form.LoopTimer()->isActive());
}

}  // namespace
}  // namespace quorvel
