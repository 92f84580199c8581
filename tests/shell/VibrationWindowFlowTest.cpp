// "&View MOPAC Vibs." end to end on the offscreen platform: the file reader's file types, the
// reader on a real FORCE listing, the list in a real viewer window that loads the animation,
// and the roads that stop before the viewer.
#include "shell/VibrationWindowFlow.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "common/ViewerUnderTest.h"
#include "mopac/MopacTestSupport.h"
#include "platform/Files.h"
#include "platform/WorkFolder.h"
#include "platform/doubles/RecordingProgress.h"
#include "platform/doubles/ScriptedDialogs.h"
#include "viewer/ui/ViewerWindow.h"

namespace quorvel {
namespace {

using test::ScratchDir;

class VibrationRoadTest : public ScratchDir, protected test::WindowSession<> {
 protected:
  void SetUp() override {
    ScratchDir::SetUp();
    startup.show();
    road.opener = &startup;
    road.animationPath = Path("viewvib.xyz");
    road.chooseFile = [this](const std::string& types) {
      fileTypes.push_back(types);
      app.CurrentFile = chosen;
      return readerChose && !chosen.empty();
    };
    road.viewer = [this]() -> ViewerWindow* {
      ++viewersAsked;
      if (!viewer) {
        viewer = std::make_unique<ViewerWindow>(app, ui);
        QObject::connect(viewer.get(), &ViewerWindow::closed, [this] {
          startup.show();
          startup.setEnabled(true);
        });
      }
      return viewer.get();
    };
  }

  QComboBox* Combo() { return viewer->findChild<QComboBox*>("Combo1"); }
  std::vector<std::string> Items() {
    std::vector<std::string> items;
    for (int i = 0; i < Combo()->count(); ++i) items.push_back(Combo()->itemText(i).toStdString());
    return items;
  }

  QWidget startup;
  VibrationRoad road;
  std::string chosen;       // what the user picks in the file reader
  bool readerChose = true;  // false: the reader was left in another way (the program ends)
  std::vector<std::string> fileTypes;
  std::unique_ptr<ViewerWindow> viewer;
  int viewersAsked = 0;
};

// The animation is a work file of the program's own: a user's "viewvib.xyz" in the folder the
// program runs in is never replaced.
TEST_F(VibrationRoadTest, TheAnimationGoesToTheWorkFolder) {
  road.animationPath.clear();
  chosen = CopyMopac("force_water.out");
  const std::string users = Path("viewvib.xyz");
  test::Spit(users, "the user's own\r\n");
  const std::string old = CurrentDirectory();
  ASSERT_EQ(::chdir(Dir().c_str()), 0);
  const bool opened = ViewMopacVibrations(app, ui, road);
  ASSERT_EQ(::chdir(old.c_str()), 0);
  ASSERT_TRUE(opened);
  EXPECT_EQ(app.CurrentFile, WorkFilePath("viewvib.xyz"));
  EXPECT_EQ(test::Slurp(users), "the user's own\r\n");
  ASSERT_TRUE(WaitForLoad());
  EXPECT_EQ(app.model.StepCount, 20);
  // The viewer names the listing the frames come from, never the work file.
  EXPECT_EQ(viewer->findChild<QLabel*>("Label10")->text().toStdString(), chosen);
}

TEST_F(VibrationRoadTest, WaterOpensTheViewerWithItsVibrationList) {
  chosen = CopyMopac("force_water.out");
  ASSERT_TRUE(ViewMopacVibrations(app, ui, road));

  EXPECT_EQ(fileTypes, (std::vector<std::string>{"FOR006.; *.out; *.aux; *.qlp; *.vib"}));
  EXPECT_TRUE(dialogs.messages.empty()) << ::testing::PrintToString(dialogs.Texts());
  EXPECT_TRUE(startup.isHidden());
  EXPECT_FALSE(startup.isEnabled());
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(viewer->isVisible());
  EXPECT_TRUE(Combo()->isVisible());
  EXPECT_TRUE(Combo()->isEnabled());
  EXPECT_TRUE(viewer->findChild<QLabel*>("Label6")->isVisible());
  ASSERT_EQ(Combo()->count(), 3);
  EXPECT_EQ(Combo()->currentIndex(), 0);
  EXPECT_EQ(Items(), VibrationListItems(app.vib));
  EXPECT_EQ(Items()[0].rfind("1 : Freq.= ", 0), 0U) << Items()[0];

  // The viewer loads the written animation at its first paint: 20 frames of 3 atoms, with
  // the bonds of the first frame only.
  EXPECT_EQ(app.CurrentFile, Path("viewvib.xyz"));
  EXPECT_TRUE(app.model.FirstStepBondsOnly);
  ASSERT_TRUE(WaitForLoad());
  EXPECT_EQ(app.model.StepCount, 20);
  EXPECT_EQ(app.model.AtomCount, 3);
  EXPECT_EQ(app.model.StepTitle[0].rfind("Frequency of vibration = ", 0), 0U);
  EXPECT_EQ(busy.depth, 0);

  // Leaving the viewer brings the startup window back; a second listing replaces the list
  // and the animation whole, with the linear-molecule message on the way.
  viewer->close();
  EXPECT_TRUE(startup.isVisible());
  chosen = CopyMopac("force_hcn.out");
  ASSERT_TRUE(ViewMopacVibrations(app, ui, road));
  EXPECT_EQ(viewersAsked, 2);
  ASSERT_EQ(dialogs.messages.size(), 1U);
  EXPECT_EQ(dialogs.messages[0].text,
            "This molecule is linear therefore has 3N-5 vibrations (in this case N = 3 therefore "
            "there are 4 vibrations)");
  EXPECT_EQ(Combo()->count(), 4);
  EXPECT_TRUE(Combo()->isVisible());
  ASSERT_TRUE(WaitForLoad());
  EXPECT_EQ(app.model.StepCount, 20);
  EXPECT_EQ(app.model.AtomCount, 3);
  // The animation is of vibration 1 of the new listing: its frequency is in every title.
  const std::string first = Items()[0];
  const std::string frequency = first.substr(11, first.size() - 11 - 7);  // between the texts
  EXPECT_NE(app.model.StepTitle[0].find(frequency), std::string::npos)
      << app.model.StepTitle[0] << " / " << first;
}

TEST_F(VibrationRoadTest, RoadsThatStopLeaveTheStartupWindowAsItWas) {
  struct Case {
    const char* what;
    std::function<std::string()> choose;
    bool readerChose;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"no file chosen", [] { return std::string(); }, true, {}},
      {"reader left to end the program",
       [this] { return CopyMopac("force_water.out"); },
       false,
       {}},
      {"not a FORCE listing",
       [this] { return CopyMopac("path_ethane_rot.out"); },
       true,
       {"This file does not contain vibrational information"}},
  };
  for (const Case& c : cases) {
    dialogs.messages.clear();
    chosen = c.choose();
    readerChose = c.readerChose;
    app.CurrentFile = "left over from before.xyz";
    EXPECT_FALSE(ViewMopacVibrations(app, ui, road)) << c.what;
    EXPECT_EQ(dialogs.Texts(), c.messages) << c.what;
    EXPECT_TRUE(startup.isVisible()) << c.what;
    EXPECT_TRUE(startup.isEnabled()) << c.what;
    EXPECT_EQ(viewersAsked, 0) << c.what;
    EXPECT_FALSE(FileExists(Path("viewvib.xyz"))) << c.what;
    EXPECT_EQ(busy.depth, 0) << c.what;
  }
}

}  // namespace
}  // namespace quorvel
