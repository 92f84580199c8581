// The viewer window on the offscreen platform: its controls and menus, the load at the first
// paint, the view, display and animation controls, the vibration list, resizing and closing.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/TempFiles.h"
#include "common/ViewerUnderTest.h"
#include "common/WidgetProbes.h"
#include "model/AppState.h"
#include "platform/ImageCanvas.h"
#include "platform/RecentFiles.h"
#include "platform/doubles/RecordingProgress.h"
#include "platform/doubles/ScriptedDialogs.h"
#include "platform/qt/CanvasWidget.h"
#include "viewer/Animation.h"
#include "viewer/Renderer.h"
#include "viewer/ViewTransform.h"
#include "viewer/ui/ViewerWindow.h"

namespace quorvel {
namespace {

std::string Data(const char* name) { return std::string(QUORVEL_TEST_DATA) + "/" + name; }

using test::WaitFor;

struct ViewTables {
  std::vector<float> x, y, z, r;
  float scale = 0;
  explicit ViewTables(const StructureModel& m)
      : x(m.ViewX), y(m.ViewY), z(m.ViewZ), r(m.DrawRadius), scale(m.ScaleFactor) {}
};

void ExpectSameView(const StructureModel& actual, const StructureModel& expected) {
  ASSERT_EQ(actual.ViewX.size(), expected.ViewX.size());
  for (std::size_t i = 0; i < actual.ViewX.size(); ++i) {
    EXPECT_FLOAT_EQ(actual.ViewX[i], expected.ViewX[i]) << i;
    EXPECT_FLOAT_EQ(actual.ViewY[i], expected.ViewY[i]) << i;
    EXPECT_FLOAT_EQ(actual.ViewZ[i], expected.ViewZ[i]) << i;
    EXPECT_FLOAT_EQ(actual.DrawRadius[i], expected.DrawRadius[i]) << i;
  }
  EXPECT_FLOAT_EQ(actual.ScaleFactor, expected.ScaleFactor);
}

int LitPixels(const QImage& image) {
  int lit = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) != 0) ++lit;
  return lit;
}

class ViewerWindowTest : public ::testing::Test, public test::WindowSession<> {
 public:  // the case tables drive the window through these
  std::unique_ptr<ViewerWindow> form;
  int quitCalls = 0, closedCalls = 0;

  void Make(const std::string& file) {
    app.CurrentFile = file;
    form = std::make_unique<ViewerWindow>(app, ui);
    QObject::connect(form.get(), &ViewerWindow::quitRequested, [this] { ++quitCalls; });
    QObject::connect(form.get(), &ViewerWindow::closed, [this] { ++closedCalls; });
  }
  // Opens the window on a fixture; the first paint loads it.
  void Open(const char* fixture) {
    Make(Data(fixture));
    ASSERT_TRUE(ShowLoaded(*form)) << "no load at the first paint";
  }

  template <class T>
  T* Get(const char* name) {
    return test::NamedChild<T>(*form, name);
  }
  QPushButton* Button(const char* name) { return Get<QPushButton>(name); }
  QAction* Action(const char* name) { return Get<QAction>(name); }
  QLabel* Label(const char* name) { return Get<QLabel>(name); }
  QScrollBar* Scroll(const char* name) { return Get<QScrollBar>(name); }
  QTimer* Timer(const char* name) { return Get<QTimer>(name); }
  void Type(const char* box, const char* text) { Get<QLineEdit>(box)->setText(text); }
  const QImage& Picture() { return form->PictureWidget()->Canvas().Image(); }
  QSize Size() const { return form->size(); }
};

// ---- files like a desktop program -------------------------------------------------------

// The standard dialogs, the recent files and a drop, with the settings in a folder of the
// test's own.
class ViewerFilesTest : public ViewerWindowTest {
 protected:
  void SetUp() override {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(settingsDir.Path()));
    QSettings().clear();
  }
  QFileDialog* Dialog(const char* name) { return form->findChild<QFileDialog*>(name); }
  // Types the path into the dialog's name box and presses its Open or Save button, as a
  // user would.
  static void Choose(QFileDialog& dialog, const std::string& path,
                     QDialogButtonBox::StandardButton button) {
    auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
    ASSERT_NE(name, nullptr);
    ASSERT_NE(buttons, nullptr);
    name->setText(QString::fromStdString(path));
    buttons->button(button)->click();
  }
  test::TempDir settingsDir;
};

TEST_F(ViewerFilesTest, OpenShowsTheStandardDialogAndLoadsTheChosenFile) {
  Open("form3_three_steps.xyz");
  EXPECT_EQ(Action("mnuOpen")->shortcut(), QKeySequence(QKeySequence::Open));
  Action("mnuOpen")->trigger();
  QFileDialog* dialog = Dialog("OpenFileDialog");
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
  EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
  EXPECT_EQ(dialog->directory().absolutePath().toStdString() + "/form3_three_steps.xyz",
            Data("form3_three_steps.xyz"));
  const QStringList filters = dialog->nameFilters();
  ASSERT_GE(filters.size(), 3);
  for (const char* type : {"*.xyz", "*.out", "FOR006", "*.vib", "*.extxyz"})
    EXPECT_TRUE(filters.first().contains(type)) << type;
  EXPECT_TRUE(filters.last().contains("(*)"));

  const std::string other = Data("form3_one_step.xyz");
  Choose(*dialog, other, QDialogButtonBox::Open);
  EXPECT_EQ(app.CurrentFile, other);
  EXPECT_EQ(app.model.StepCount, 1);
  QSettings settings;
  EXPECT_EQ(RecentFiles(settings), QStringList{QString::fromStdString(other)});
}

TEST_F(ViewerFilesTest, RecentFilesAreListedNewestFirstAndOpen) {
  Open("form3_one_step.xyz");
  form->OpenFile(QString::fromStdString(Data("form3_three_steps.xyz")));
  form->OpenFile(QString::fromStdString(Data("form3_one_step.xyz")));
  QMenu* recent = Get<QMenu>("mnuRecent");
  emit recent->aboutToShow();
  ASSERT_EQ(recent->actions().size(), 2);
  EXPECT_EQ(recent->actions()[0]->text().toStdString(), "&1 " + Data("form3_one_step.xyz"));
  EXPECT_EQ(recent->actions()[1]->text().toStdString(), "&2 " + Data("form3_three_steps.xyz"));
  recent->actions()[1]->trigger();
  EXPECT_EQ(app.CurrentFile, Data("form3_three_steps.xyz"));
  EXPECT_EQ(app.model.StepCount, 3);
  // A file that does not load is not remembered.
  form->OpenFile(QString::fromStdString(Data("missing.xyz")));
  QSettings settings;
  EXPECT_EQ(RecentFiles(settings).size(), 2);
}

TEST_F(ViewerFilesTest, SaveAsHandsTheChosenPathOnAndAFileDroppedOpens) {
  Open("form3_three_steps.xyz");
  QStringList chosen;
  QObject::connect(form.get(), &ViewerWindow::saveAsChosen,
                   [&chosen](const QString& path) { chosen << path; });
  Action("mnuSaveAsDialog")->trigger();
  QFileDialog* dialog = Dialog("SaveAsFileDialog");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
  const QString target = QString::fromStdString(settingsDir.File("copy.xyz"));
  Choose(*dialog, target.toStdString(), QDialogButtonBox::Save);
  EXPECT_EQ(chosen, QStringList{target});

  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(Data("form3_one_step.xyz")))});
  QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(form.get(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(form.get(), &drop);
  QCoreApplication::processEvents();
  EXPECT_EQ(app.CurrentFile, Data("form3_one_step.xyz"));
  EXPECT_EQ(app.model.StepCount, 1);
}

// ---- the window as built ---------------------------------------------------------------

TEST_F(ViewerWindowTest, ControlsHaveTheirCaptionsPositionsAndStartStates) {
  Make("");
  EXPECT_EQ(form->windowTitle().toStdString(), "QUORVEL Viewer/Animator");
  EXPECT_EQ(form->centralWidget()->palette().color(QPalette::Window), QColor(255, 255, 224));

  for (const ControlRow& p : ViewerRows()) {
    const std::string name(p.name);
    auto* w = form->findChild<QWidget*>(QString::fromStdString(name));
    ASSERT_NE(w, nullptr) << name;
    const PixelRect r = ToPixels(p);
    EXPECT_EQ(w->geometry(), QRect(r.left, r.top, r.width, r.height)) << name;
  }

  const std::pair<const char*, const char*> captions[] = {
      {"Cmdreset", "D&isplay Reset"},  {"Cmdrotate", "&CCW"},       {"Command9", "C&W"},
      {"Optrotx", "About X axis"},     {"Optroty", "About Y axis"}, {"Optrotz", "About Z axis"},
      {"Cmdconrot", "Cont. &Rotate"},  {"CmdTrans", "&Translate"},  {"Command3", "&Left"},
      {"Command4", "Ri&ght"},          {"Command1", "&Up"},         {"Command2", "Dow&n"},
      {"Cmdscale", "&Scale by"},       {"CmdMonitor", "&Monitor"},  {"Command10", "Cl&ear Mon"},
      {"Command8", "Close Window"},    {"Command6", "&Pong"},       {"Command5", "L&oop"},
      {"Command7", "Stop &Animation"},
  };
  for (const auto& [name, caption] : captions)
    EXPECT_EQ(Get<QAbstractButton>(name)->text().toStdString(), caption) << name;
  const std::pair<const char*, const char*> labels[] = {
      {"Label5", "Rotate"},
      {"Label1", "Angle"},
      {"Label7", "X"},
      {"Label3", "Y"},
      {"Label8", "Z"},
      {"Label2", "%"},
      {"Label11", "Step No."},
      {"Label13", "Animation Speed"},
      {"Label6", "View Vibration"},
  };
  for (const auto& [name, caption] : labels)
    EXPECT_EQ(Label(name)->text().toStdString(), caption) << name;
  const std::pair<const char*, const char*> boxes[] = {{"Text1", "10"},
                                                       {"TxttransX", "0"},
                                                       {"TxttransY", "0"},
                                                       {"TxttransZ", "0"},
                                                       {"Txtscale", "100"}};
  for (const auto& [name, text] : boxes)
    EXPECT_EQ(Get<QLineEdit>(name)->text().toStdString(), text) << name;

  EXPECT_TRUE(Get<QRadioButton>("Optrotx")->isChecked());
  EXPECT_FALSE(Button("Command7")->isEnabled());
  EXPECT_EQ(Scroll("HScroll1")->maximum(), 50);
  EXPECT_EQ(Scroll("HScroll3")->minimum(), 0);
  EXPECT_EQ(Scroll("HScroll3")->maximum(), 500);
  EXPECT_EQ(Scroll("HScroll3")->singleStep(), 20);
  EXPECT_EQ(Scroll("HScroll3")->pageStep(), 100);
  EXPECT_FALSE(Timer("Timer1")->isActive());
  EXPECT_FALSE(Timer("Timer2")->isActive());
  EXPECT_EQ(Timer("Timer1")->interval(), 100);
  EXPECT_EQ(Button("Command8")->shortcut(), QKeySequence(Qt::Key_Escape));
  form->show();
  EXPECT_FALSE(Label("Label6")->isVisible());
  EXPECT_FALSE(Get<QComboBox>("Combo1")->isVisible());
}

std::vector<std::string> Items(const QList<QAction*>& actions) {
  std::vector<std::string> out;
  for (QAction* a : actions) out.push_back(a->isSeparator() ? "-" : a->text().toStdString());
  return out;
}

TEST_F(ViewerWindowTest, MenusHoldTheirItemsSeparatorsAndTicks) {
  Make("");
  using V = std::vector<std::string>;
  EXPECT_EQ(Items(form->menuBar()->actions()),
            (V{"&File", "&Edit", "&Display Opts", "&About...", "&Help"}));
  EXPECT_EQ(
      Items(Get<QMenu>("mnuFile")->actions()),
      (V{"Save &Image", "Save &Picture...", "Save &Movie...", "&Create Ray-traced Images/Anim.",
         "&Save XYZ File", "Save XYZ &As", "&View Current XYZ file", "-", "&Open...", "Sav&e As...",
         "Recent &Files", "-", "E&xit Window", "-", "&Quit Program"}));
  EXPECT_EQ(Items(Get<QMenu>("mnuEdit")->actions()),
            (V{"&Remove Step(s)", "&Insert Step(s)", "Re&verse Steps", "&Make Bond", "&Delete Bond",
               "-", "&Undo", "R&edo"}));
  EXPECT_EQ(Action("mnuUndo")->shortcut(), QKeySequence("Ctrl+Z"));
  EXPECT_EQ(Action("mnuRedo")->shortcut(), QKeySequence("Ctrl+Shift+Z"));
  EXPECT_FALSE(Action("mnuUndo")->isEnabled()) << "nothing to undo yet";
  EXPECT_FALSE(Action("mnuRedo")->isEnabled());
  EXPECT_EQ(Items(Get<QMenu>("mnuDisplay")->actions()), (V{"&Atoms Visible",
                                                           "&Bonds Visible",
                                                           "&Labels Visible",
                                                           "&Charges Visible",
                                                           "-",
                                                           "&Enlarge",
                                                           "&Reduce",
                                                           "-",
                                                           "&Split Bonds",
                                                           "Bond &Orders...",
                                                           "-",
                                                           "Bond &Width",
                                                           "Atom Si&ze",
                                                           "-",
                                                           "&Hidden Line Removal",
                                                           "-",
                                                           "Ali&gn Structures",
                                                           "-",
                                                           "&Quickview",
                                                           "&Plot..."}));
  EXPECT_EQ(Items(Get<QMenu>("mnuBondwidth")->actions()),
            (V{"&1", "&2", "&3", "&4", "&5", "&6", "&7", "&8"}));
  EXPECT_EQ(Items(Get<QMenu>("mnuAtomsize")->actions()),
            (V{"&Very Small", "&Small", "&Covalent", "&VDW"}));
  EXPECT_EQ(Items(Get<QMenu>("mnuhidden")->actions()), (V{"&None", "&Quick", "&Slow", "S&haded"}));
  EXPECT_EQ(test::CaptionRuleBreaks(*form), QStringList{});

  std::vector<std::string> ticked;
  for (QAction* a : form->findChildren<QAction*>())
    if (a->isCheckable() && a->isChecked()) ticked.push_back(a->objectName().toStdString());
  std::sort(ticked.begin(), ticked.end());
  EXPECT_EQ(ticked, (V{"mnuAtomsvis", "mnuAtsize2", "mnuBondsvis", "mnuHiddenslow", "mnuWidth2"}));
  for (const char* name : {"mnuLabelsvis", "mnuChargesvis", "mnuSplit", "mnuWidth8", "mnuAtsize4",
                           "mnuhiddennone", "mnuHiddenquick", "mnuHiddenshaded"})
    EXPECT_TRUE(Action(name)->isCheckable()) << name;
}

// ---- loading ----------------------------------------------------------------------------

TEST_F(ViewerWindowTest, FirstPaintLoadsTheFileAndSetsTheControls) {
  Open("form3_three_steps.xyz");
  EXPECT_EQ(app.model.StepCount, 3);
  EXPECT_EQ(Label("Label10")->text().toStdString(), Data("form3_three_steps.xyz"));
  EXPECT_EQ(Label("Label4")->text().toStdString(), "step one");
  EXPECT_EQ(Label("Label12")->text().toStdString(), "1");
  EXPECT_EQ(Scroll("HScroll1")->value(), 1);
  EXPECT_EQ(Scroll("HScroll1")->maximum(), 3);
  EXPECT_EQ(Scroll("HScroll3")->value(), 500);
  EXPECT_TRUE(Button("Command5")->isEnabled());
  EXPECT_TRUE(Button("Command6")->isEnabled());
  EXPECT_FALSE(Button("Command7")->isEnabled());
  EXPECT_EQ(busy.depth, 0);

  const LogicalFrame frame = form->Picture().Frame();
  const double R = app.model.ViewRange;
  ASSERT_GT(R, 0);
  EXPECT_DOUBLE_EQ(frame.left, -0.6 * R);
  EXPECT_DOUBLE_EQ(frame.top, 0.6 * R);
  EXPECT_DOUBLE_EQ(frame.width, 1.2 * R);
  EXPECT_DOUBLE_EQ(frame.height, -1.2 * R);
  EXPECT_EQ(frame.pixelWidth, 393);
  EXPECT_EQ(frame.pixelHeight, 353);
  EXPECT_GT(LitPixels(Picture()), 100) << "the structure was not drawn";

  // Only the first paint loads: later paints leave the view alone.
  RotateView(app.model, Axis::Z, 45);
  const ViewTables turned(app.model);
  form->update();
  WaitFor([] { return false; }, 50);
  EXPECT_EQ(app.model.ViewX, turned.x);
}

TEST_F(ViewerWindowTest, OneStepFileLeavesLoopAndPongDisabled) {
  Open("form3_one_step.xyz");
  EXPECT_EQ(app.model.StepCount, 1);
  EXPECT_FALSE(Button("Command5")->isEnabled());
  EXPECT_FALSE(Button("Command6")->isEnabled());
  EXPECT_EQ(Scroll("HScroll1")->maximum(), 1);
}

TEST_F(ViewerWindowTest, RejectedFileKeepsTheWindowOpenWithAnEmptyPicture) {
  Open("form3_not_xyz.xyz");
  ASSERT_EQ(dialogs.Texts(), std::vector<std::string>{"File does not contain correct XYZ format."});
  EXPECT_TRUE(app.CurrentFile.empty());
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(LitPixels(Picture()), 0);
  EXPECT_EQ(busy.depth, 0);
  // The controls act on the empty model without failing.
  Button("Cmdrotate")->click();
  Button("Command1")->click();
  Action("mnuEnlarge")->trigger();
  Action("mnuAtsize4")->trigger();
  Scroll("HScroll1")->setValue(7);
  EXPECT_EQ(LitPixels(Picture()), 0);
}

// ---- the view ----------------------------------------------------------------------------

TEST_F(ViewerWindowTest, ViewButtonsTransformEveryStepAndRedraw) {
  struct Case {
    const char* what;
    std::function<void(ViewerWindowTest&)> act;
    std::function<void(StructureModel&)> expected;
  };
  const Case cases[] = {
      {"CCW about Z by 90",
       [](ViewerWindowTest& t) {
         t.Get<QRadioButton>("Optrotz")->setChecked(true);
         t.Type("Text1", "90");
         t.Button("Cmdrotate")->click();
       },
       [](StructureModel& m) { RotateView(m, Axis::Z, 90); }},
      {"CW about Y by 30",
       [](ViewerWindowTest& t) {
         t.Get<QRadioButton>("Optroty")->setChecked(true);
         t.Type("Text1", "30");
         t.Button("Command9")->click();
       },
       [](StructureModel& m) { RotateView(m, Axis::Y, -30); }},
      {"CCW about X with the default angle",
       [](ViewerWindowTest& t) { t.Button("Cmdrotate")->click(); },
       [](StructureModel& m) { RotateView(m, Axis::X, 10); }},
      {"Translate by the three boxes",
       [](ViewerWindowTest& t) {
         t.Type("TxttransX", "1.5");
         t.Type("TxttransY", "-2");
         t.Type("TxttransZ", ".5");
         t.Button("CmdTrans")->click();
       },
       [](StructureModel& m) { TranslateView(m, 1.5F, -2, 0.5F); }},
      {"Up", [](ViewerWindowTest& t) { t.Button("Command1")->click(); },
       [](StructureModel& m) { TranslateView(m, 0, 1, 0); }},
      {"Down", [](ViewerWindowTest& t) { t.Button("Command2")->click(); },
       [](StructureModel& m) { TranslateView(m, 0, -1, 0); }},
      {"Left", [](ViewerWindowTest& t) { t.Button("Command3")->click(); },
       [](StructureModel& m) { TranslateView(m, -1, 0, 0); }},
      {"Right", [](ViewerWindowTest& t) { t.Button("Command4")->click(); },
       [](StructureModel& m) { TranslateView(m, 1, 0, 0); }},
      {"Scale by 50",
       [](ViewerWindowTest& t) {
         t.Type("Txtscale", "50");
         t.Button("Cmdscale")->click();
       },
       [](StructureModel& m) { ScaleView(m, 0.5F); }},
      {"Scale by 100 does nothing", [](ViewerWindowTest& t) { t.Button("Cmdscale")->click(); },
       [](StructureModel&) {}},
      {"Enlarge", [](ViewerWindowTest& t) { t.Action("mnuEnlarge")->trigger(); },
       [](StructureModel& m) { ScaleView(m, kEnlargeFactor); }},
      {"Reduce", [](ViewerWindowTest& t) { t.Action("mnuReduce")->trigger(); },
       [](StructureModel& m) { ScaleView(m, kReduceFactor); }},
  };
  Open("form3_three_steps.xyz");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts from the loaded view and the boxes' start texts.
    Button("Cmdreset")->click();
    Get<QRadioButton>("Optrotx")->setChecked(true);
    Type("Text1", "10");
    for (const char* box : {"TxttransX", "TxttransY", "TxttransZ"}) Type(box, "0");
    Type("Txtscale", "100");
    StructureModel expected = app.model;
    c.expected(expected);
    const QImage before = Picture().copy();
    int told = 0;
    const QMetaObject::Connection watch =
        QObject::connect(form.get(), &ViewerWindow::viewChanged, [&told] { ++told; });
    c.act(*this);
    QObject::disconnect(watch);
    ExpectSameView(app.model, expected);
    const bool changes = std::string(c.what) != "Scale by 100 does nothing";
    if (changes) {
      EXPECT_TRUE(Picture() != before) << "not redrawn";
    }
    EXPECT_EQ(told, changes ? 1 : 0) << "viewChanged";
  }
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ViewerWindowTest, DisplayResetReloadsAndClearsPicks) {
  Open("form3_three_steps.xyz");
  const ViewTables loaded(app.model);
  Type("Text1", "33");
  Button("Cmdrotate")->click();
  Action("mnuEnlarge")->trigger();
  Type("Txtscale", "250");
  Button("Cmdscale")->click();
  Scroll("HScroll1")->setValue(3);
  app.picks.PickSlot = {1, 2, 3, 0};
  app.picks.PickCount = 3;
  app.picks.MonitorLevel = 3;

  Button("Cmdreset")->click();
  EXPECT_EQ(app.model.ViewX, loaded.x);
  EXPECT_EQ(app.model.ViewY, loaded.y);
  EXPECT_FLOAT_EQ(app.model.ScaleFactor, 1.0F);
  // The scale box says what the reset scale is, as when the window opened.
  EXPECT_EQ(Get<QLineEdit>("Txtscale")->text().toStdString(), "100");
  EXPECT_EQ(app.model.CurrentStep, 0);
  EXPECT_EQ(Scroll("HScroll1")->value(), 1);
  EXPECT_EQ(Label("Label12")->text().toStdString(), "1");
  EXPECT_EQ(Label("Label4")->text().toStdString(), "step one");
  EXPECT_EQ(app.picks.PickSlot, (std::array<std::int32_t, 4>{}));
  EXPECT_EQ(app.picks.PickCount, 0);
  EXPECT_EQ(app.picks.MonitorLevel, 0);
}

// ---- the display menu ---------------------------------------------------------------------

TEST_F(ViewerWindowTest, DisplayTogglesFlipTheirTicksAndSettings) {
  Open("form3_three_steps.xyz");
  struct Toggle {
    const char* name;
    bool DisplaySettings::*field;
    bool start;
  };
  const Toggle toggles[] = {
      {"mnuAtomsvis", &DisplaySettings::atomsVisible, true},
      {"mnuBondsvis", &DisplaySettings::bondsVisible, true},
      {"mnuLabelsvis", &DisplaySettings::labelsVisible, false},
      {"mnuChargesvis", &DisplaySettings::chargesVisible, false},
      {"mnuSplit", &DisplaySettings::splitBonds, false},
  };
  for (const Toggle& t : toggles) {
    SCOPED_TRACE(t.name);
    EXPECT_EQ(form->Settings().*t.field, t.start);
    const QImage before = Picture().copy();
    Action(t.name)->trigger();
    EXPECT_EQ(Action(t.name)->isChecked(), !t.start);
    EXPECT_EQ(form->Settings().*t.field, !t.start);
    EXPECT_TRUE(Picture() != before) << "not redrawn";
    Action(t.name)->trigger();
    EXPECT_EQ(form->Settings().*t.field, t.start);
  }
}

TEST_F(ViewerWindowTest, TickGroupsMoveTheirSingleTick) {
  Open("form3_three_steps.xyz");
  auto ticked = [this](std::initializer_list<const char*> names) {
    std::vector<std::string> on;
    for (const char* n : names)
      if (Action(n)->isChecked()) on.push_back(n);
    return on;
  };
  using V = std::vector<std::string>;
  const auto widths = {"mnuWidth1", "mnuWidth2", "mnuWidth3", "mnuWidth4",
                       "mnuWidth5", "mnuWidth6", "mnuWidth7", "mnuWidth8"};
  Action("mnuWidth5")->trigger();
  EXPECT_EQ(ticked(widths), V{"mnuWidth5"});
  EXPECT_EQ(form->Settings().bondWidth, 5);
  EXPECT_EQ(form->Picture().DrawWidth(), 5);
  Action("mnuWidth5")->trigger();  // choosing the ticked item keeps it ticked
  EXPECT_EQ(ticked(widths), V{"mnuWidth5"});

  const auto hidden = {"mnuhiddennone", "mnuHiddenquick", "mnuHiddenslow", "mnuHiddenshaded"};
  Action("mnuHiddenquick")->trigger();
  EXPECT_EQ(ticked(hidden), V{"mnuHiddenquick"});
  EXPECT_EQ(form->Settings().hiddenLine, HiddenLineMode::Quick);
  Action("mnuhiddennone")->trigger();
  EXPECT_EQ(ticked(hidden), V{"mnuhiddennone"});
  EXPECT_EQ(form->Settings().hiddenLine, HiddenLineMode::None);
  // Shaded repaints the view as the renderer's Shaded drawing of the same step.
  Action("mnuHiddenslow")->trigger();
  const QImage flat = Picture().copy();
  Action("mnuHiddenshaded")->trigger();
  EXPECT_EQ(ticked(hidden), V{"mnuHiddenshaded"});
  EXPECT_EQ(form->Settings().hiddenLine, HiddenLineMode::Shaded);
  {
    const LogicalFrame frame = form->Picture().Frame();
    ImageCanvas shaded(frame.pixelWidth, frame.pixelHeight);
    shaded.SetCoordinates(frame.left, frame.top, frame.width, frame.height);
    DrawStructure(app.model, form->Settings(), shaded);
    EXPECT_TRUE(Picture() == shaded.Image()) << "not the Shaded drawing";
    EXPECT_TRUE(Picture() != flat);
  }
  Action("mnuHiddenslow")->trigger();
  EXPECT_EQ(ticked(hidden), V{"mnuHiddenslow"});
  EXPECT_EQ(Picture(), flat) << "Slow after Shaded draws as before";

  // "&VDW" after "&Enlarge": discs at the unscaled radius, coordinates still enlarged.
  const ViewTables loaded(app.model);
  Action("mnuEnlarge")->trigger();
  Action("mnuAtsize4")->trigger();
  EXPECT_EQ(ticked({"mnuAtsize1", "mnuAtsize2", "mnuAtsize3", "mnuAtsize4"}), V{"mnuAtsize4"});
  for (std::int32_t s = 0; s < app.model.StepCount; ++s)
    for (std::int32_t a = 0; a < app.model.AtomCount; ++a) {
      const std::size_t i = app.model.Index(a, s);
      EXPECT_FLOAT_EQ(app.model.DrawRadius[i], app.model.AtomRadius(a, s));
      EXPECT_FLOAT_EQ(app.model.ViewX[i], loaded.x[i] * 1.25F);
    }
  Action("mnuAtsize1")->trigger();
  EXPECT_FLOAT_EQ(app.model.DrawRadius[0], 0.05F * app.model.AtomRadius(0, 0));
}

// ---- steps and animation ------------------------------------------------------------------

TEST_F(ViewerWindowTest, StepScrollBarShowsTheStep) {
  Open("form3_three_steps.xyz");
  const QImage first = Picture().copy();
  Scroll("HScroll1")->setValue(3);
  EXPECT_EQ(app.model.CurrentStep, 2);
  EXPECT_EQ(Label("Label12")->text().toStdString(), " 3");
  EXPECT_EQ(Label("Label4")->text().toStdString(), "step three");
  EXPECT_TRUE(Picture() != first);
}

TEST_F(ViewerWindowTest, LoopRunsFromTheStepShownAndStopRestoresTheControls) {
  Open("form3_three_steps.xyz");
  Scroll("HScroll1")->setValue(2);
  std::vector<int> shown;
  QObject::connect(Scroll("HScroll1"), &QScrollBar::valueChanged,
                   [&shown](int v) { shown.push_back(v); });

  Button("Command5")->click();
  EXPECT_EQ(app.model.AnimationMode, "loop");
  for (const char* off : {"Command5", "Command6", "Cmdconrot", "Cmdreset"})
    EXPECT_FALSE(Button(off)->isEnabled()) << off;
  EXPECT_TRUE(Button("Command7")->isEnabled());
  EXPECT_FALSE(Scroll("HScroll1")->isEnabled());
  EXPECT_TRUE(Timer("Timer2")->isActive());
  EXPECT_EQ(Timer("Timer2")->interval(), 1);

  ASSERT_TRUE(WaitFor([&] { return shown.size() >= 4; }));
  Button("Command7")->click();
  shown.resize(4);
  EXPECT_EQ(shown, (std::vector<int>{3, 1, 2, 3}));
  EXPECT_FALSE(Timer("Timer2")->isActive());
  for (const char* on : {"Command5", "Command6", "Cmdconrot", "Cmdreset"})
    EXPECT_TRUE(Button(on)->isEnabled()) << on;
  EXPECT_FALSE(Button("Command7")->isEnabled());
  EXPECT_TRUE(Scroll("HScroll1")->isEnabled());
  EXPECT_EQ(app.model.AnimationMode, "loop");
}

TEST_F(ViewerWindowTest, PongTurnsAtTheEnds) {
  Open("form3_three_steps.xyz");
  Scroll("HScroll1")->setValue(3);
  std::vector<int> shown;
  QObject::connect(Scroll("HScroll1"), &QScrollBar::valueChanged,
                   [&shown](int v) { shown.push_back(v); });
  Button("Command6")->click();
  ASSERT_TRUE(WaitFor([&] { return shown.size() >= 4; }));
  Button("Command7")->click();
  shown.resize(4);
  // At step 3 the first tick only turns (the bar keeps its value), then 2, 1, 2, 3.
  EXPECT_EQ(shown, (std::vector<int>{2, 1, 2, 3}));
}

TEST_F(ViewerWindowTest, SpeedBarSetsTheStepInterval) {
  Open("form3_three_steps.xyz");
  Scroll("HScroll3")->setValue(0);
  EXPECT_EQ(Timer("Timer2")->interval(), 501);
  Scroll("HScroll3")->setValue(100);
  EXPECT_EQ(Timer("Timer2")->interval(), 401);
  Button("Command5")->click();
  EXPECT_EQ(Timer("Timer2")->interval(), 401);
  Button("Command7")->click();
  // A load sets the speed back to the fastest.
  Button("Cmdreset")->click();
  EXPECT_EQ(Scroll("HScroll3")->value(), 500);
  EXPECT_EQ(form->Animation().IntervalMs(), 1);
}

TEST_F(ViewerWindowTest, LoadDuringAnAnimationStopsIt) {
  Open("form3_three_steps.xyz");
  Button("Command5")->click();
  ASSERT_TRUE(Timer("Timer2")->isActive());
  form->LoadCurrentFile();  // as an edit reloads its temporary file
  EXPECT_FALSE(Timer("Timer2")->isActive());
  EXPECT_FALSE(Button("Command7")->isEnabled());
  EXPECT_TRUE(Button("Command5")->isEnabled());
  EXPECT_TRUE(Scroll("HScroll1")->isEnabled());
  EXPECT_EQ(app.model.CurrentStep, 0);
  WaitFor([] { return false; }, 30);
  EXPECT_EQ(app.model.CurrentStep, 0) << "ticks still move the steps";
}

TEST_F(ViewerWindowTest, ContinuousRotationTogglesAndTurnsAtEveryTick) {
  Open("form3_three_steps.xyz");
  const ViewTables start(app.model);
  QPushButton* conrot = Button("Cmdconrot");
  conrot->click();
  EXPECT_EQ(conrot->text().toStdString(), "Stop Rotation");
  EXPECT_TRUE(Timer("Timer1")->isActive());
  EXPECT_EQ(Timer("Timer1")->interval(), 100);
  for (const char* off : {"Cmdrotate", "Command9", "Command5", "Command6"})
    EXPECT_FALSE(Button(off)->isEnabled()) << off;

  ASSERT_TRUE(WaitFor([&] { return app.model.ViewY != start.y; }));
  // About X with the angle box: x stays, y and z turn.
  EXPECT_EQ(app.model.ViewX, start.x);

  conrot->click();
  EXPECT_EQ(conrot->text().toStdString(), "Cont. &Rotate");
  EXPECT_FALSE(Timer("Timer1")->isActive());
  for (const char* on : {"Cmdrotate", "Command9", "Command5", "Command6"})
    EXPECT_TRUE(Button(on)->isEnabled()) << on;
}

// ---- the vibration list -------------------------------------------------------------------

TEST_F(ViewerWindowTest, VibrationListRebuildsFramesWhenItLosesTheFocus) {
  Open("form3_three_steps.xyz");
  VibrationTables& vib = app.vib;
  vib.ModeCount = 2;
  vib.AtomCount = 3;
  vib.ModeFrequency = {100.0F, 250.5F};
  vib.EqX = {0, 1, 2};
  vib.EqY = {0, 0, 1};
  vib.EqZ = {0, 0, 0};
  vib.ModeVector.assign(2 * 3 * 3, 0.1F);

  form->ShowVibrationList({"1 : Freq.= 100 (1/cm)", "2 : Freq.= 250.5 (1/cm)"});
  auto* combo = Get<QComboBox>("Combo1");
  EXPECT_TRUE(combo->isVisible());
  EXPECT_TRUE(Label("Label6")->isVisible());
  EXPECT_EQ(combo->currentText().toStdString(), "1 : Freq.= 100 (1/cm)");

  // The list is disabled while an animation runs.
  Button("Command5")->click();
  EXPECT_FALSE(combo->isEnabled());
  Button("Command7")->click();
  EXPECT_TRUE(combo->isEnabled());

  combo->setCurrentIndex(1);
  QFocusEvent opened(QEvent::FocusOut, Qt::PopupFocusReason);
  QApplication::sendEvent(combo, &opened);
  EXPECT_EQ(app.model.StepTitle[0], "step one") << "opening the list is not leaving it";

  QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(combo, &left);
  for (const std::string& title : app.model.StepTitle) EXPECT_EQ(title, VibrationTitle(250.5F));
  EXPECT_EQ(Label("Label4")->text().toStdString(), VibrationTitle(250.5F));
  // Frame 1 is the equilibrium structure (sin 0 = 0), centred as the load centred the file.
  EXPECT_FLOAT_EQ(app.model.ViewX[app.model.Index(1, 0)], 1.0F - app.model.CentreX);
  EXPECT_FLOAT_EQ(app.model.ViewY[app.model.Index(2, 0)], 1.0F - app.model.CentreY);
}

// A vibration turned side-on stays side-on when Loop starts (the list, disabled, loses the
// focus and rebuilds its frames), and "D&isplay Reset" shows the vibration the list names.
TEST_F(ViewerWindowTest, TheVibrationKeepsItsViewAndDisplayResetItsMode) {
  Open("form3_three_steps.xyz");
  VibrationTables& vib = app.vib;
  vib.ModeCount = 2;
  vib.AtomCount = 3;
  vib.ModeFrequency = {100.0F, 250.5F};
  vib.EqX = {0, 1, 2};
  vib.EqY = {0, 0, 1};
  vib.EqZ = {0, 0, 0};
  vib.ModeVector.assign(2 * 3 * 3, 0.1F);
  form->ShowVibrationList({"1 : Freq.= 100 (1/cm)", "2 : Freq.= 250.5 (1/cm)"});
  auto* combo = Get<QComboBox>("Combo1");
  combo->setCurrentIndex(1);
  emit combo->activated(1);
  ASSERT_EQ(app.model.StepTitle[0], VibrationTitle(250.5F));

  Get<QRadioButton>("Optroty")->setChecked(true);
  Type("Text1", "90");
  Button("Cmdrotate")->click();
  const StructureModel sideOn = app.model;
  Button("Command5")->click();  // "L&oop"
  QFocusEvent left(QEvent::FocusOut, Qt::OtherFocusReason);
  QApplication::sendEvent(combo, &left);
  Button("Command7")->click();
  for (std::size_t i = 0; i < sideOn.ViewX.size(); ++i) {
    EXPECT_NEAR(app.model.ViewX[i], sideOn.ViewX[i], 1e-5F) << i;
    EXPECT_NEAR(app.model.ViewZ[i], sideOn.ViewZ[i], 1e-5F) << i;
  }

  Button("Cmdreset")->click();
  EXPECT_EQ(combo->currentIndex(), 1);
  for (const std::string& title : app.model.StepTitle) EXPECT_EQ(title, VibrationTitle(250.5F));
  EXPECT_EQ(Label("Label4")->text().toStdString(), VibrationTitle(250.5F));
  EXPECT_FLOAT_EQ(app.model.ViewX[app.model.Index(1, 0)], 1.0F - app.model.CentreX)
      << "the reset view: centred, not turned";
}

// A choice in the list shows its vibration at once, the list keeping the focus; every item
// fits the open list.
TEST_F(ViewerWindowTest, VibrationListAppliesAChoiceAtOnce) {
  Open("form3_three_steps.xyz");
  VibrationTables& vib = app.vib;
  vib.ModeCount = 3;
  vib.AtomCount = 3;
  vib.ModeFrequency = {100.0F, 250.5F, 3012.25F};
  vib.EqX = {0, 1, 2};
  vib.EqY = {0, 0, 1};
  vib.EqZ = {0, 0, 0};
  vib.ModeVector.assign(3 * 3 * 3, 0.1F);
  const std::string longest = "3 : Freq.= 3012.25 (1/cm), the longest item of all";
  form->ShowVibrationList({"1 : Freq.= 100 (1/cm)", "2 : Freq.= 250.5 (1/cm)", longest});
  auto* combo = Get<QComboBox>("Combo1");
  combo->setFocus();

  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QApplication::sendEvent(combo, &down);
  EXPECT_EQ(combo->currentIndex(), 1);
  EXPECT_EQ(app.model.StepTitle[0], VibrationTitle(250.5F));
  EXPECT_EQ(Label("Label4")->text().toStdString(), VibrationTitle(250.5F));

  // A click in the open list chooses the item the same way.
  combo->setCurrentIndex(2);
  emit combo->activated(2);
  EXPECT_EQ(app.model.StepTitle[0], VibrationTitle(3012.25F));

  EXPECT_GE(combo->view()->minimumWidth(),
            combo->fontMetrics().horizontalAdvance(QString::fromStdString(longest)));
}

// ---- resizing ------------------------------------------------------------------------------

TEST_F(ViewerWindowTest, ResizeMovesThePanelAndTheStripAndStretchesTheDrawing) {
  Open("form3_three_steps.xyz");
  const QSize start = Size();
  const QRect reset = Button("Cmdreset")->geometry();
  const QRect close = Button("Command8")->geometry();
  const QRect loop = Button("Command5")->geometry();
  const QRect combo = Get<QComboBox>("Combo1")->geometry();
  const QRect name = Label("Label10")->geometry();
  const LogicalFrame frame = form->Picture().Frame();

  form->resize(start.width() + 67, start.height());
  ASSERT_TRUE(WaitFor([&] { return form->ReferenceSize().width == start.width() + 67; }));
  EXPECT_EQ(Button("Cmdreset")->geometry(), reset.translated(67, 0));
  EXPECT_EQ(Button("Command8")->geometry(), close.translated(67, 0));
  EXPECT_EQ(Button("Command5")->geometry(), loop);
  EXPECT_EQ(form->Picture().Frame().pixelWidth, 393 + 67);
  EXPECT_EQ(form->Picture().Frame().left, frame.left) << "the logical box keeps its edges";
  EXPECT_EQ(form->Picture().Frame().width, frame.width);

  form->resize(start.width() + 67, start.height() + 40);
  ASSERT_TRUE(WaitFor([&] { return form->ReferenceSize().height == start.height() + 40; }));
  EXPECT_EQ(Button("Command5")->geometry(), loop.translated(0, 40));
  EXPECT_EQ(Get<QComboBox>("Combo1")->geometry(), combo.translated(0, 40));
  EXPECT_EQ(Button("Cmdreset")->geometry(), reset.translated(67, 0));
  EXPECT_EQ(Label("Label10")->geometry(), name);
  EXPECT_EQ(form->Picture().Frame().pixelHeight, 353 + 40);
  EXPECT_GT(LitPixels(Picture()), 100);

  form->resize(start);
  ASSERT_TRUE(WaitFor([&] { return form->ReferenceSize().height == start.height(); }));
  EXPECT_EQ(Button("Cmdreset")->geometry(), reset);
  EXPECT_EQ(Button("Command5")->geometry(), loop);
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ViewerWindowTest, TooSmallResizeWarnsOnceAndRestoresBothDimensions) {
  Open("form3_three_steps.xyz");
  const PixelSize minimum = form->MinimumWindowSize();
  EXPECT_EQ(Size(), QSize(minimum.width, minimum.height));
  const QRect reset = Button("Cmdreset")->geometry();
  form->resize(minimum.width + 200, minimum.height + 100);
  ASSERT_TRUE(WaitFor([&] { return form->ReferenceSize().width == minimum.width + 200; }));

  form->resize(minimum.width + 200, minimum.height - 30);  // only the height is too small
  ASSERT_TRUE(WaitFor([&] { return !dialogs.messages.empty(); }));
  WaitFor([] { return false; }, 50);
  ASSERT_EQ(dialogs.messages.size(), 1U);
  EXPECT_EQ(dialogs.messages[0].text,
            "You can not reduce the size of this window below its original size. The original "
            "size will be used.");
  EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Exclamation);
  EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::Ok);
  EXPECT_EQ(Size(), QSize(minimum.width, minimum.height));
  EXPECT_EQ(Button("Cmdreset")->geometry(), reset);
  EXPECT_EQ(busy.depth, 0);
}

// ---- messages, hooks and closing ------------------------------------------------------------

TEST_F(ViewerWindowTest, AboutAndHelpShowTheirTexts) {
  Open("form3_three_steps.xyz");
  Action("mnuAbout")->trigger();
  Action("mnuHelp")->trigger();
  ASSERT_EQ(dialogs.messages.size(), 2U);
  EXPECT_EQ(dialogs.messages[0].text,
            "This viewer allows 3D viewing and manipulation of stuctures contained in an XYZ "
            "formatted file. It has not, as yet, been optimized for speed.");
  EXPECT_EQ(dialogs.messages[1].text,
            "Use the controls on the right of the window to manulate the structure in 3D "
            "space.\n\nThe menu items allow you to change the display settings, eneter "
            "Quickview, or exit this viewer.\n\nThe scroll bar at the bottom of the screen "
            "allows you to vary the step number viewed. This facility, along with Ping-Pong "
            "and Loop, can be used to animate to reaction pathway.");
  for (const auto& m : dialogs.messages) EXPECT_EQ(m.buttons, MessageButtons::Ok);
}

TEST_F(ViewerWindowTest, LaterFeaturesAreAskedForThroughTheirSignals) {
  Open("form3_three_steps.xyz");
  using Request = void (ViewerWindow::*)();
  const std::pair<const char*, Request> items[] = {
      {"mnuSavimg", &ViewerWindow::saveImageRequested},
      {"mnuWritePOV", &ViewerWindow::writePovRequested},
      {"mnusavefile", &ViewerWindow::saveFileRequested},
      {"mnusaveas", &ViewerWindow::saveAsRequested},
      {"mnuXYZview", &ViewerWindow::viewXyzFileRequested},
      {"mnuRemove", &ViewerWindow::removeStepsRequested},
      {"mnuInsert", &ViewerWindow::insertStepsRequested},
      {"mnuMakebond", &ViewerWindow::makeBondRequested},
      {"mnudeletebond", &ViewerWindow::deleteBondRequested},
      {"mnuSet_view", &ViewerWindow::alignRequested},
      {"mnuPlay", &ViewerWindow::quickviewRequested},
      {"mnuPlot", &ViewerWindow::plotRequested},
  };
  // With no one listening the items do nothing.
  for (const auto& [name, request] : items) Action(name)->trigger();
  Button("CmdMonitor")->click();
  Button("Command10")->click();

  std::vector<std::string> called;
  QObject listener;
  for (const auto& [name, request] : items)
    QObject::connect(form.get(), request, &listener, [&called, n = name] { called.push_back(n); });
  QObject::connect(form.get(), &ViewerWindow::monitorRequested, &listener,
                   [&called] { called.push_back("CmdMonitor"); });
  QObject::connect(form.get(), &ViewerWindow::clearMonitorRequested, &listener,
                   [&called] { called.push_back("Command10"); });
  std::vector<std::string> expected;
  for (const auto& [name, request] : items) {
    Action(name)->trigger();
    expected.push_back(name);
  }
  Button("CmdMonitor")->click();
  Button("Command10")->click();
  expected.push_back("CmdMonitor");
  expected.push_back("Command10");
  EXPECT_EQ(called, expected);

  // A click on the drawing area picks at its logical coordinates: the centre is the origin.
  double px = 99, py = 99;
  QObject::connect(form.get(), &ViewerWindow::picked, &listener, [&](double x, double y) {
    px = x;
    py = y;
  });
  CanvasWidget* picture = form->PictureWidget();
  const QPointF centre(picture->width() / 2.0, picture->height() / 2.0);
  test::PressAt(picture, centre);
  const double R = app.model.ViewRange;
  EXPECT_NEAR(px, 0.0, 0.01 * R);
  EXPECT_NEAR(py, 0.0, 0.01 * R);
}

TEST_F(ViewerWindowTest, ClosingWithoutACommandLineFileReturnsToTheOpener) {
  Open("form3_three_steps.xyz");
  form->ShowVibrationList({"1 : Freq.= 100 (1/cm)"});
  Button("Cmdconrot")->click();
  Button("Command8")->click();
  EXPECT_EQ(closedCalls, 1);
  EXPECT_EQ(quitCalls, 0);
  EXPECT_FALSE(form->isVisible());
  EXPECT_FALSE(app.ViewerLoaded) << "the next opening must load afresh";
  EXPECT_FALSE(Timer("Timer1")->isActive());

  ASSERT_TRUE(ShowLoaded(*form));
  EXPECT_FALSE(Get<QComboBox>("Combo1")->isVisible());
  EXPECT_FALSE(Label("Label6")->isVisible());
  Action("mnuExit")->trigger();
  EXPECT_EQ(closedCalls, 2);
}

// Whether a close ends the program is the program's choice; the viewer only tells of it.
TEST_F(ViewerWindowTest, ClosingAfterACommandLineStartOnlyTellsOfTheClose) {
  app.startedWithFile = true;
  Open("form3_three_steps.xyz");
  Action("mnuExit")->trigger();
  EXPECT_EQ(closedCalls, 1);
  EXPECT_EQ(quitCalls, 0);
}

TEST_F(ViewerWindowTest, QuitProgramEndsAtOnce) {
  Open("form3_three_steps.xyz");
  Button("Command5")->click();
  Action("mnuQuit")->trigger();
  EXPECT_EQ(quitCalls, 1);
  EXPECT_EQ(closedCalls, 0);
  EXPECT_FALSE(Timer("Timer2")->isActive());
}

}  // namespace
}  // namespace quorvel
