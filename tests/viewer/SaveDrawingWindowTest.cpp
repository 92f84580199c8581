// "Save &Picture..." and "Save &Movie..." driven through their windows on a loaded viewer:
// the defaults the windows start with, the picture that repeats the screen, the checks and
// questions that keep a window open, and a movie cancelled from its progress window.
#include "viewer/ui/SaveDrawingWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "common/TempFiles.h"
#include "common/ViewerUnderTest.h"
#include "platform/qt/CanvasWidget.h"
#include "viewer/Movie.h"
#include "viewer/PictureTestSupport.h"
#include "viewer/ui/MovieProgressWindow.h"

namespace quorvel {
namespace {

using test::FindColour;

constexpr Colour kCarbon = MakeColour(150, 120, 150);

std::string Ethane() { return JoinPath(QUORVEL_EXAMPLES_DIR, "ethane_rotation.xyz"); }

struct SaveWindows : test::WindowSession<>, ::testing::Test {
  void SetUp() override {
    viewer = QuietViewer(Ethane());
    ASSERT_TRUE(ShowLoaded(*viewer));
  }

  QAction* Item(const char* name) { return viewer->findChild<QAction*>(name); }

  // Triggers the menu item and, once its window is up, lets `fill` work on it.
  void Use(const char* item, const std::function<void(SaveDrawingWindow&)>& fill) {
    bool seen = false;
    QTimer::singleShot(0, viewer.get(), [&] {
      auto* window = qobject_cast<SaveDrawingWindow*>(QApplication::activeModalWidget());
      ASSERT_NE(window, nullptr) << "the window is shown, modal";
      seen = true;
      fill(*window);
      if (window->isVisible()) window->CancelButton()->click();
    });
    Item(item)->trigger();
    EXPECT_TRUE(seen);
  }

  test::TempDir dir;
  std::unique_ptr<ViewerWindow> viewer;
};

void Type(SaveDrawingWindow& w, const char* box, const std::string& text) {
  w.Box(box)->setText(QString::fromStdString(text));
}

TEST_F(SaveWindows, APictureTwiceTheScreensSizeHasTheAtomsWhereTheScreenHasThem) {
  const QImage screen = viewer->PictureWidget()->Canvas().Image().copy();
  const std::string name = dir.File("shot");
  Use("mnuSavePicture", [&](SaveDrawingWindow& w) {
    EXPECT_EQ(w.windowTitle(), "Save Picture");
    EXPECT_EQ(w.Box("TxtWidth")->text().toInt(), screen.width()) << "the drawing area's size";
    EXPECT_EQ(w.Box("TxtHeight")->text().toInt(), screen.height());
    EXPECT_TRUE(w.Option("OptFormat1")->isChecked());
    EXPECT_TRUE(w.Option("OptBlack")->isChecked());
    Type(w, "TxtFile", name);
    Type(w, "TxtWidth", std::to_string(2 * screen.width()));
    Type(w, "TxtHeight", std::to_string(2 * screen.height()));
    w.SaveButton()->click();
  });
  EXPECT_TRUE(dialogs.messages.empty()) << dialogs.Texts().front();
  const QImage picture(QString::fromStdString(name + ".png"));
  ASSERT_EQ(picture.size(), 2 * screen.size());
  const test::Blob small = FindColour(screen, kCarbon, 20);
  const test::Blob big = FindColour(picture, kCarbon, 20);
  ASSERT_GT(small.pixels, 10);
  EXPECT_NEAR(big.x, 2 * small.x, 1.5);
  EXPECT_NEAR(big.y, 2 * small.y, 1.5);
}

TEST_F(SaveWindows, ChoosingSvgChangesTheNameAndWhiteIsKept) {
  const std::string name = dir.File("shot.png");
  Use("mnuSavePicture", [&](SaveDrawingWindow& w) {
    Type(w, "TxtFile", name);
    w.Option("OptFormat2")->setChecked(true);
    EXPECT_EQ(w.Box("TxtFile")->text().toStdString(), dir.File("shot.svg"));
    w.Option("OptWhite")->setChecked(true);
    w.SaveButton()->click();
  });
  const std::string svg = test::Slurp(dir.File("shot.svg"));
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("#ffffff"), std::string::npos) << "the white background";
}

TEST_F(SaveWindows, ABadSizeOrARefusedReplaceKeepsTheWindowOpen) {
  const std::string existing = dir.Write("old.png", "keep me");
  dialogs.answers.push_back(Answer::No);
  std::string height;
  Use("mnuSavePicture", [&](SaveDrawingWindow& w) {
    height = w.Box("TxtHeight")->text().toStdString();
    Type(w, "TxtFile", existing);
    Type(w, "TxtWidth", "9000");
    w.SaveButton()->click();
    EXPECT_TRUE(w.isVisible());
    Type(w, "TxtWidth", "200");
    w.SaveButton()->click();
    EXPECT_TRUE(w.isVisible()) << "the user would not replace the file";
  });
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.messages[0].text,
            "A picture is 1 to 8192 pixels wide and high; 9000 x " + height + " cannot be drawn.");
  EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Exclamation);
  EXPECT_EQ(dialogs.messages[1].text,
            "The file " + existing + " already exists. Do you want to replace it?");
  EXPECT_EQ(test::Slurp(existing), "keep me");
}

TEST_F(SaveWindows, AMovieTakesTheStepsOrderAndSizeOfItsWindow) {
  const std::string name = dir.File("path.mp4");
  Use("mnuSaveMovie", [&](SaveDrawingWindow& w) {
    EXPECT_EQ(w.windowTitle(), "Save Movie");
    EXPECT_EQ(w.Box("TxtTo")->text(), "12");
    EXPECT_TRUE(w.Option("OptOnce")->isChecked());
    EXPECT_FALSE(w.Box("TxtCycles")->isEnabled()) << "a single pass has no cycles";
    w.Option("OptPong")->setChecked(true);
    EXPECT_TRUE(w.Box("TxtCycles")->isEnabled());
    Type(w, "TxtFile", name);
    Type(w, "TxtWidth", "201");
    Type(w, "TxtHeight", "150");
    Type(w, "TxtFrom", "3");
    Type(w, "TxtTo", "9");
    Type(w, "TxtSkip", "2");  // 3 5 7 9 5 7
    Type(w, "TxtCycles", "2");
    Type(w, "TxtFps", "10");
    w.SaveButton()->click();
  });
  EXPECT_TRUE(dialogs.messages.empty()) << dialogs.Texts().front();
  const test::Probe probe = test::ProbeMovie(name);
  EXPECT_EQ(probe.codec, "h264");
  EXPECT_EQ(probe.frames, 12);
  EXPECT_EQ(probe.width, 202);  // the 201 pixels drawn and a column of background
  EXPECT_EQ(probe.height, 150);
  EXPECT_EQ(app.model.CurrentStep, 0) << "the viewer still shows its step";
}

TEST_F(SaveWindows, CancelInTheProgressWindowLeavesNoMovie) {
  const std::string name = dir.File("long.gif");
  std::string seenText;
  QTimer watcher;
  watcher.setInterval(1);
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    auto* window = qobject_cast<MovieProgressWindow*>(QApplication::activeModalWidget());
    if (window == nullptr || !window->isVisible()) return;
    const std::string text = window->FramesLabel()->text().toStdString();
    // Frames no longer wait for ffmpeg, so several may pass between two ticks of the watcher.
    if (text.rfind("Frame ", 0) != 0 || std::atoi(text.c_str() + 6) < 3) return;
    seenText = text;
    window->CancelButton()->click();
    watcher.stop();
  });
  watcher.start();
  Use("mnuSaveMovie", [&](SaveDrawingWindow& w) {
    Type(w, "TxtFile", name);
    w.Option("OptFormat2")->setChecked(true);
    w.Option("OptLoop")->setChecked(true);
    Type(w, "TxtCycles", "100");
    Type(w, "TxtWidth", "120");
    Type(w, "TxtHeight", "90");
    w.SaveButton()->click();
  });
  ASSERT_TRUE(seenText.ends_with(" of 1200")) << seenText;
  EXPECT_LT(std::atoi(seenText.c_str() + 6), 1200) << "cancelled before the last frame";
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, kMovieCancelled);
  EXPECT_TRUE(dir.Names().empty());
}

TEST(ExportForms, NamesTakeTheirFormatsExtension) {
  EXPECT_EQ(NameWithExtension("shot", ".png", ".svg"), "shot.png");
  EXPECT_EQ(NameWithExtension("shot.SVG", ".png", ".svg"), "shot.SVG");
  EXPECT_EQ(NameWithExtension("shot.v1", ".png", ".svg"), "shot.v1.png");
  EXPECT_EQ(ReplaceExtension("dir.d/shot.png", ".svg"), "dir.d/shot.svg");
  EXPECT_EQ(ReplaceExtension("dir.d/shot", ".gif"), "dir.d/shot.gif");
  EXPECT_EQ(ReplaceExtension("dir/.hidden", ".gif"), "dir/.hidden.gif");
  EXPECT_EQ(BoxWholeNumber(" 640px"), 640);
  EXPECT_EQ(BoxWholeNumber("12.9"), 12);
  EXPECT_EQ(BoxWholeNumber("wide"), 0);
  EXPECT_EQ(BoxWholeNumber("1e30"), 2147483647);
}

}  // namespace
}  // namespace quorvel
