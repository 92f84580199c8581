// The POV window under the offscreen platform: ticks, status lines, path boxes, file lists,
// "&Go" and leaving.
#include "raytrace/ui/PovWindow.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include <gtest/gtest.h>

#include "common/WidgetProbes.h"
#include "raytrace/GoFixture.h"
#include "raytrace/RunProgram.h"

namespace quorvel {
namespace {

using test::ReadText;

class PovWindowTest : public test::GoFixture {
 protected:
  PovWindow& Open(const ViewerTicks& ticks = {}) {
    window = std::make_unique<PovWindow>(model, -2.5, ticks, Ui{dialogs, progress, busy}, launcher,
                                         JoinPath(root, "app"));
    window->SetSceneDirectory(sceneDir);
    return *window;
  }
  template <typename T>
  T* Find(const char* name) const {
    return test::NamedChild<T>(*window, name);
  }
  std::string Label(const char* name) const { return Find<QLabel>(name)->text().toStdString(); }
  bool Ticked(const char* name) const { return Find<QAction>(name)->isChecked(); }
  bool Enabled(const char* name) const { return Find<QLineEdit>(name)->isEnabled(); }
  std::vector<std::string> ListItems(const char* name) const {
    std::vector<std::string> items;
    auto* list = Find<QListWidget>(name);
    for (int i = 0; i < list->count(); ++i) items.push_back(list->item(i)->text().toStdString());
    return items;
  }

  std::unique_ptr<PovWindow> window;
};

TEST_F(PovWindowTest, OpensWithTheViewersSizesAndItsOwnTicks) {
  Open({4, 3, true, true});
  EXPECT_EQ(window->windowTitle().toStdString(), "POV Interface - ZudaVidudave");
  EXPECT_TRUE(Ticked("MnuBsize(2)"));
  EXPECT_FALSE(Ticked("MnuBsize(1)"));
  EXPECT_TRUE(Ticked("MnuAtsize(3)"));
  EXPECT_FALSE(Ticked("MnuAtsize(2)"));
  EXPECT_TRUE(Ticked("MnuSurface(1)"));
  EXPECT_TRUE(Ticked("MnuPer(2)"));
  EXPECT_TRUE(Ticked("MnuQual(2)"));
  EXPECT_FALSE(Ticked("MnuVisible(3)"));
  EXPECT_FALSE(Ticked("MnuVisible(4)"));
  EXPECT_EQ(Label("LblSurface"), "Surface: Shiny");
  EXPECT_EQ(Label("LblVisible"), "Visible: Atoms, Bonds, ");
  EXPECT_EQ(Label("LblAtsize"), "Sizes (Atoms): Covalent");
  EXPECT_EQ(Label("LblBsize"), "Size(Bonds): Medium");
  EXPECT_EQ(Label("LblPer"), "Perspective: Normal");
  EXPECT_EQ(Label("LblQuality"), "Quality: Medium (Slow)");
}

TEST_F(PovWindowTest, CaptionsFitTheirControls) {
  // The boxes were sized for narrower fonts than this platform's.
  Open();
  for (const char* name : {"Label3", "Opt_create(0)", "Opt_create(1)", "Option1(0)", "Option1(1)",
                           "Option1(2)", "Option2(0)", "Option2(1)"}) {
    auto* w = Find<QWidget>(name);
    EXPECT_LE(w->sizeHint().width(), w->width()) << name;
  }
}

TEST_F(PovWindowTest, HiddenBondsInTheViewerAreUntickedHere) {
  Open({8, 1, true, false});
  EXPECT_FALSE(Ticked("MnuVisible(2)"));
  EXPECT_EQ(Label("LblVisible"), "Visible: Atoms, ");
  EXPECT_EQ(Label("LblBsize"), "Size(Bonds): Thick");
  EXPECT_EQ(Label("LblAtsize"), "Sizes (Atoms): Very small");
}

TEST_F(PovWindowTest, MenusTickAndWriteTheStatusLines) {
  Open();
  EXPECT_EQ(test::CaptionRuleBreaks(*window), QStringList{});
  Find<QAction>("MnuVisible(1)")->trigger();
  Find<QAction>("MnuVisible(2)")->trigger();
  EXPECT_EQ(Label("LblVisible"), "Visible: ");
  Find<QAction>("MnuVisible(4)")->trigger();
  Find<QAction>("MnuVisible(3)")->trigger();
  EXPECT_EQ(Label("LblVisible"), "Visible: Floor, Sky, ");

  const struct {
    const char* item;
    const char* label;
    const char* text;
  } cases[] = {
      {"MnuSurface(6)", "LblSurface", "Surface: Glass"},
      {"MnuSurface(3)", "LblSurface", "Surface: Polished Chrome"},
      {"MnuAtsize(4)", "LblAtsize", "Sizes (Atoms): VDW"},
      {"MnuBsize(1)", "LblBsize", "Size(Bonds): Thin"},
      {"MnuPer(3)", "LblPer", "Perspective: Weak"},
      {"MnuQual(4)", "LblQuality", "Quality: Excellent (Extremely Slow)"},
  };
  for (const auto& c : cases) {
    Find<QAction>(c.item)->trigger();
    EXPECT_EQ(Label(c.label), c.text);
    EXPECT_TRUE(Ticked(c.item));
  }
  EXPECT_FALSE(Ticked("MnuSurface(6)"));  // one tick per group

  const PovOptions o = window->Options();
  EXPECT_EQ(o.Surface, PovSurface::PolishedChrome);
  EXPECT_EQ(o.AtomSize, PovAtomSize::Vdw);
  EXPECT_EQ(o.BondSize, PovBondSize::Thin);
  EXPECT_EQ(o.Perspective, PovPerspective::Weak);
  EXPECT_EQ(o.Quality, PovQuality::Excellent);
  EXPECT_TRUE(o.FloorVisible && o.SkyVisible);
  EXPECT_FALSE(o.AtomsVisible || o.BondsVisible);
}

TEST_F(PovWindowTest, SettingsAreLostWhenTheWindowIsMadeAgain) {
  Open({4, 3, true, true});
  Find<QAction>("MnuSurface(5)")->trigger();
  Find<QAction>("MnuQual(1)")->trigger();
  Open({1, 2, true, true});
  EXPECT_EQ(Label("LblSurface"), "Surface: Shiny");
  EXPECT_EQ(Label("LblQuality"), "Quality: Medium (Slow)");
  EXPECT_EQ(Label("LblBsize"), "Size(Bonds): Thin");
}

TEST_F(PovWindowTest, OptionButtonsEnableThePathBoxes) {
  Open();
  EXPECT_TRUE(Enabled("Txtpov"));
  EXPECT_TRUE(Enabled("Txtpovinc"));
  for (const char* box : {"Txtdta", "Txtaawin", "Txtlview", "Txtpsp"}) EXPECT_FALSE(Enabled(box));

  Find<QRadioButton>("Opt_create(1)")->click();
  EXPECT_TRUE(Enabled("Txtdta"));

  Find<QRadioButton>("Option1(1)")->click();
  EXPECT_EQ(dialogs.Texts(),
            std::vector<std::string>{"This option requires 'povray', and if an animation is to be "
                                     "created, 'dta' to be installed on your system."});
  EXPECT_TRUE(Enabled("Txtdta"));
  Find<QRadioButton>("Opt_create(0)")->click();
  EXPECT_FALSE(Enabled("Txtdta"));  // "Process now", then a single image

  Find<QRadioButton>("Option1(2)")->click();
  EXPECT_EQ(dialogs.Texts().back(),
            "This option requires a) 'povray' and 'lview'/'psp' (for single images), or b) "
            "'povray', 'dta' and 'aawin' (for animations) to be installed on your system.");
  for (const char* box : {"Txtdta", "Txtaawin", "Txtlview", "Txtpsp"}) EXPECT_TRUE(Enabled(box));

  Find<QRadioButton>("Option1(0)")->click();
  EXPECT_FALSE(Enabled("Txtdta"));
  EXPECT_FALSE(Enabled("Txtaawin"));
  EXPECT_TRUE(Enabled("Txtlview"));  // keep their state
  EXPECT_TRUE(Enabled("Txtpsp"));
  EXPECT_EQ(dialogs.messages.size(), 2U);
}

TEST_F(PovWindowTest, FileListsFollowThePatternAndTheDirectory) {
  for (const char* name : {"a.pov", "b.XYZ", "c.xyz", "d.txt"}) test::WriteText(Scene(name), "");
  test::MakeDirectory(Scene("sub"));
  test::WriteText(JoinPath(Scene("sub"), "inner.pov"), "");
  Open();
  EXPECT_EQ(ListItems("File1"), std::vector<std::string>{"a.pov"});
  Find<QLineEdit>("Text2")->setText("*.xyz");
  EXPECT_EQ(ListItems("File1"), (std::vector<std::string>{"b.XYZ", "c.xyz"}));
  Find<QLineEdit>("Text2")->setText("*.pov; *.txt");
  EXPECT_EQ(ListItems("File1"), (std::vector<std::string>{"a.pov", "d.txt"}));

  // A double click with an empty name asks for one.
  auto* files = Find<QListWidget>("File1");
  emit files->itemDoubleClicked(files->item(0));
  EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Please enter file name."});
  // A click puts the file's full path into the name box.
  emit files->itemClicked(files->item(1));
  EXPECT_EQ(Find<QLineEdit>("Text1")->text().toStdString(), Scene("d.txt"));

  // The directory list ends with the subdirectories; activating one shows its files.
  auto* dirs = Find<QListWidget>("Dir1");
  const std::vector<std::string> dirItems = ListItems("Dir1");
  ASSERT_FALSE(dirItems.empty());
  EXPECT_EQ(dirItems.front(), "/");
  EXPECT_NE(dirItems.back().find("sub"), std::string::npos);
  emit dirs->itemActivated(dirs->item(dirs->count() - 1));
  EXPECT_EQ(window->SceneDirectory(), Scene("sub"));
  Find<QLineEdit>("Text2")->setText("*.pov");
  EXPECT_EQ(ListItems("File1"), std::vector<std::string>{"inner.pov"});
  EXPECT_GE(Find<QComboBox>("Drive1")->count(), 1);
}

// The POV window's list follows the rule of every file list: "NAME." is NAME without an
// extension, and the case of a name does not count.
TEST_F(PovWindowTest, FileListKeepsTheSharedPatternRule) {
  for (const char* name : {"FOR006", "for006.out", "mol.pov", "Mol.POV"})
    test::WriteText(Scene(name), "");
  Open();
  Find<QLineEdit>("Text2")->setText("FOR006.");
  EXPECT_EQ(ListItems("File1"), std::vector<std::string>{"FOR006"});
  Find<QLineEdit>("Text2")->setText("*.pov; FOR006.");
  EXPECT_EQ(ListItems("File1"), (std::vector<std::string>{"FOR006", "Mol.POV", "mol.pov"}));
}

TEST_F(PovWindowTest, GoWritesTheSceneWithTheTickedChoices) {
  Open();
  Find<QAction>("MnuSurface(6)")->trigger();
  Find<QLineEdit>("Text1")->setText("mol.pov");
  Find<QPushButton>("Command4")->click();
  EXPECT_NE(ReadText(Scene("mol.pov")).find("texture {Glass3}"), std::string::npos);
  EXPECT_TRUE(FileExists(Scene("mol.sh")));
  ASSERT_EQ(dialogs.messages.size(), 1U);
  EXPECT_EQ(dialogs.messages[0].text.substr(0, 15), "All finished.\n\n");
  EXPECT_EQ(ListItems("File1"), std::vector<std::string>{"mol.pov"});
}

TEST_F(PovWindowTest, UnexpectedErrorDuringGoEndsTheProgram) {
  Open();
  bool ended = false;
  window->Hooks().endProgram = [&] { ended = true; };
  Find<QRadioButton>("Option1(1)")->click();
  Find<QLineEdit>("Txtpov")->setText(QString::fromStdString("/" + std::string(5000, 'x')));
  Find<QPushButton>("Command4")->click();
  EXPECT_TRUE(ended);
  EXPECT_EQ(dialogs.Texts().back(), "Error 52 has occurred");
}

TEST_F(PovWindowTest, LeavingTheWindow) {
  Open();
  int closed = 0, quit = 0;
  window->Hooks().closed = [&] { ++closed; };
  window->Hooks().quitProgram = [&] { ++quit; };
  window->show();
  Find<QPushButton>("Command3")->click();
  EXPECT_EQ(quit, 1);
  EXPECT_EQ(closed, 0);
  Find<QPushButton>("Command1")->click();
  EXPECT_EQ(closed, 1);
  window->show();
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(Find<QLineEdit>("Text1"), &escape);
  EXPECT_EQ(closed, 2);
  window->show();
  Find<QAction>("MnuQuit")->trigger();
  EXPECT_EQ(closed, 3);
}

TEST_F(PovWindowTest, HelpAndAboutMessages) {
  Open();
  Find<QAction>("MnuHelp")->trigger();
  Find<QAction>("MnuAbout")->trigger();
  ASSERT_EQ(dialogs.messages.size(), 2U);
  EXPECT_EQ(dialogs.messages[0].text,
            "You must enter a filename (with a .pov extension), select the options you desire, "
            "and then click on the 'Go' button.\nThis will generate the .pov and .bat files "
            "needed to run POV-ray, and then optionally run the approprate programs.\n\nThe menu "
            "items include:\na) File provides a means of exiting this window\nb) Surface alters "
            "the appearance of the atoms;\nc) Visibility controls what will appear in the "
            "generated image;\nd) Sizes adjusts the radii of the atoms and bonds;\ne) "
            "Perspective is similar to using a wide-angle, normal, or telephoto camera lens to "
            "view the molecule; and\nf) Quality mainly controls the size of the generated image, "
            "although anti-aliasing is used during the generation of the highest quality image."
            "\ng) Help - Provides a summary of this information\nh) About - Provides general "
            "information about this module and the programs it interacts with.");
  EXPECT_EQ(dialogs.messages[1].text,
            "This module generates either single ray-traced images, or an animation sequence of "
            "multiple ray-traced images.\n\nThe high quality images are created by a Freeware "
            "ray-tracing program called Persistance of Vision (V2.0). This program can produce "
            "excellent images (the opening screen of QUORVEL has an example).\n\nPOV is Freeware "
            "and is available by anonymous FTP from:\nftp.povray.org\n\nPOV is in a "
            "self-extracting archive file POVIBM.exe.\n\nTo create animation sequences the "
            "shareware program 'Dave's Targa Animater' is required.\n\nTo view an anmation "
            "sequence he freeware program 'AAwin' is required\n\nTo view single images either the "
            "shareware program 'lview' or registered version of 'PSP' is required.");
}

TEST_F(PovWindowTest, ControlsSitWhereTheLayoutPutsThem) {
  Open();
  const struct {
    const char* name;
    QRect rect;  // twips / 15
  } cases[] = {
      {"Command4", {312, 24, 89, 25}},    {"Text1", {8, 24, 281, 25}},
      {"Frame1", {312, 104, 273, 137}},   {"LblQuality", {8, 112, 257, 17}},
      {"Txtpovinc", {160, 272, 129, 19}}, {"Command1", {504, 384, 89, 25}},
  };
  for (const auto& c : cases) EXPECT_EQ(Find<QWidget>(c.name)->geometry(), c.rect) << c.name;
  const QColor status = Find<QLabel>("LblSurface")->palette().color(QPalette::Window);
  EXPECT_EQ(status, QColor(255, 224, 192));
  EXPECT_EQ(Find<QWidget>("FrmPOVInner")->palette().color(QPalette::Window), QColor(255, 255, 224));
  EXPECT_TRUE(Find<QRadioButton>("Opt_create(0)")->isChecked());
  EXPECT_TRUE(Find<QRadioButton>("Option1(0)")->isChecked());
  EXPECT_TRUE(Find<QRadioButton>("Option2(0)")->isChecked());
  EXPECT_EQ(Find<QLineEdit>("Text2")->text().toStdString(), "*.pov");
}

TEST_F(PovWindowTest, PathBoxesStartAtTheInstalledPrograms) {
  // No bundled programs under the application directory of this test, and the set-up
  // installs POV-Ray, its include files and ffmpeg.
  ASSERT_TRUE(test::PovRayInstalled());
  ASSERT_TRUE(test::Installed(test::kFfmpeg));
  Open();
  EXPECT_EQ(Find<QLineEdit>("Txtpov")->text().toStdString(), "/usr/bin");
  EXPECT_EQ(Find<QLineEdit>("Txtpovinc")->text().toStdString(), test::kPovInclude);
  EXPECT_EQ(Find<QLineEdit>("Txtdta")->text().toStdString(), "/usr/bin");
}

TEST(PovWindowLogic, BondSizeFromTheViewersBondWidth) {
  const PovBondSize expected[] = {PovBondSize::Thin,   PovBondSize::Thin,   PovBondSize::Medium,
                                  PovBondSize::Medium, PovBondSize::Medium, PovBondSize::Thick,
                                  PovBondSize::Thick,  PovBondSize::Thick};
  for (int width = 1; width <= 8; ++width)
    EXPECT_EQ(BondSizeForWidth(width), expected[width - 1]) << "width " << width;
}

}  // namespace
}  // namespace quorvel
