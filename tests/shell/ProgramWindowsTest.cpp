// The roads between the program's windows on the offscreen platform: the startup window's
// buttons, who hides and comes back, the viewer's text view and POV window, and every way of
// ending the program. The file reader is answered by the test; the program's end is recorded.
#include "shell/ProgramWindows.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/ViewerUnderTest.h"
#include "mopac/ui/ConverterAboutWindow.h"  // ConverterWindow.h needs the help and about windows' classes
#include "mopac/ui/ConverterHelpWindow.h"
#include "mopac/ui/ConverterWindow.h"
#include "mopac/ui/TextViewerWindow.h"
#include "platform/Files.h"
#include "platform/RecentFiles.h"
#include "platform/doubles/RecordingProgress.h"
#include "platform/doubles/ScriptedDialogs.h"
#include "platform/doubles/ScriptedLauncher.h"
#include "raytrace/ui/PovWindow.h"
#include "shell/StartupWindow.h"
#include "viewer/ui/ViewerWindow.h"

namespace quorvel {
namespace {

using test::WaitFor;

std::string Example(const char* name) { return std::string(QUORVEL_EXAMPLES_DIR) + "/" + name; }

class ProgramWindowsTest : public ::testing::Test, public test::WindowSession<> {
 protected:
  void SetUp() override {
    // Work files (the vibration animation, conversion backups) go to the current directory.
    ASSERT_TRUE(work_.isValid());
    previous_ = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work_.path()));
    windows_.emplace(app, ui, launcher);
    windows_->endProgram = [this](int code) { ended.push_back(code); };
    windows_->chooseFile = [this](AppState& state, Ui, QWidget*, const std::string& types) {
      offeredTypes.push_back(types);
      state.CurrentFile = chosenFile;
      state.ViewerLoaded = false;
      return chooserResult;
    };
    windows_->ShowStartup();
  }
  void TearDown() override {
    windows_.reset();
    QDir::setCurrent(previous_);
  }

  ProgramWindows& Windows() { return *windows_; }
  StartupWindow& Startup() { return windows_->Startup(); }
  // Opens the viewer on `file` through "&Open XYZ file" and waits for its load.
  ViewerWindow* OpenThroughStartup(const std::string& file) {
    chosenFile = file;
    chooserResult = FileReaderResult::Chosen;
    Startup().OpenButton()->click();
    ViewerWindow* viewer = Windows().Viewer();
    EXPECT_NE(viewer, nullptr);
    if (viewer) {
      EXPECT_TRUE(WaitForLoad()) << "no load";
    }
    return viewer;
  }
  static QAction* Action(QWidget* window, const char* name) {
    auto* action = window->findChild<QAction*>(name);
    EXPECT_NE(action, nullptr) << name;
    return action;
  }
  std::string WorkPath(const std::string& name) const {
    return JoinPath(work_.path().toStdString(), name);
  }

  ScriptedLauncher launcher;

  std::vector<int> ended;  // the exit codes the program was ended with
  std::vector<std::string> offeredTypes;
  std::string chosenFile;
  FileReaderResult chooserResult = FileReaderResult::NoFile;

 private:
  QTemporaryDir work_;
  QString previous_;
  std::optional<ProgramWindows> windows_;
};

TEST_F(ProgramWindowsTest, OpenXyzFileHidesTheStartupUntilTheViewerCloses) {
  ViewerWindow* viewer = OpenThroughStartup(Example("ethane_rotation.xyz"));
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(offeredTypes, std::vector<std::string>{""}) << "the reader's own file types";
  EXPECT_TRUE(viewer->isVisible());
  EXPECT_FALSE(Startup().isVisible());
  EXPECT_FALSE(Startup().isEnabled());
  EXPECT_EQ(app.model.StepCount, 12);

  QPointer<ViewerWindow> closing = viewer;
  viewer->close();
  EXPECT_TRUE(Startup().isVisible());
  EXPECT_TRUE(Startup().isEnabled());
  EXPECT_EQ(Windows().Viewer(), nullptr);
  EXPECT_TRUE(WaitFor([&] { return closing.isNull(); })) << "the closed viewer was not unloaded";
  EXPECT_TRUE(ended.empty());

  // The next opening starts with a fresh window and a fresh load.
  app.ViewerLoaded = true;
  ViewerWindow* again = OpenThroughStartup(Example("caffeine.xyz"));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(app.model.StepCount, 1);
}

// A file opened through the reader joins the recent files; one chosen from the startup
// window's list opens in the viewer as the reader's would, and a missing one says so.
TEST_F(ProgramWindowsTest, RecentFilesOfTheStartupWindowOpenInTheViewer) {
  QSettings().clear();
  ViewerWindow* viewer = OpenThroughStartup(Example("ethane_rotation.xyz"));
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(RecentFiles(QSettings()),
            QStringList{QString::fromStdString(Example("ethane_rotation.xyz"))});
  viewer->close();
  ASSERT_TRUE(Startup().isVisible());
  ASSERT_EQ(Startup().RecentList()->count(), 2);

  emit Startup().RecentList()->activated(1);
  ASSERT_NE(Windows().Viewer(), nullptr);
  EXPECT_TRUE(WaitForLoad());
  EXPECT_EQ(app.CurrentFile, Example("ethane_rotation.xyz"));
  EXPECT_EQ(app.model.StepCount, 12);
  Windows().Viewer()->close();

  Startup().Hooks().openFile(WorkPath("gone.xyz"));
  EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"File does not exist"});
  EXPECT_EQ(Windows().Viewer(), nullptr);
  EXPECT_TRUE(Startup().isVisible());
}

TEST_F(ProgramWindowsTest, LeavingTheReaderWithoutAFile) {
  struct Case {
    const char* what;
    FileReaderResult result;
    std::vector<int> ended;
  };
  const Case cases[] = {
      {"Exit Module", FileReaderResult::NoFile, {}},
      {"Quit Program", FileReaderResult::Quit, {0}},
      {"an unexpected error", FileReaderResult::EndProgram, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ended.clear();
    chosenFile.clear();
    chooserResult = c.result;
    Startup().OpenButton()->click();
    EXPECT_EQ(Windows().Viewer(), nullptr);
    EXPECT_TRUE(Startup().isVisible());
    EXPECT_TRUE(Startup().isEnabled());
    EXPECT_EQ(ended, c.ended);
  }
}

TEST_F(ProgramWindowsTest, WaysOfEndingTheProgram) {
  Startup().QuitButton()->click();
  EXPECT_EQ(ended, std::vector<int>{0});

  ended.clear();
  ViewerWindow* viewer = OpenThroughStartup(Example("caffeine.xyz"));
  ASSERT_NE(viewer, nullptr);
  Action(viewer, "mnuQuit")->trigger();
  EXPECT_EQ(ended, std::vector<int>{0});
}

TEST_F(ProgramWindowsTest, ClosingAViewerStartedWithAFileEndsTheProgram) {
  app.CurrentFile = Example("caffeine.xyz");
  app.startedWithFile = true;
  Startup().hide();
  ViewerWindow* viewer = Windows().OpenViewer();
  ASSERT_TRUE(WaitForLoad());
  viewer->close();
  EXPECT_EQ(ended, std::vector<int>{0});
  EXPECT_FALSE(Startup().isVisible());
}

TEST_F(ProgramWindowsTest, ViewCurrentXyzFileShowsItInTheTextViewer) {
  ViewerWindow* viewer = OpenThroughStartup(Example("caffeine.xyz"));
  ASSERT_NE(viewer, nullptr);
  QString shown;
  QTimer driver;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    auto* form = qobject_cast<TextViewerWindow*>(QApplication::activeModalWidget());
    if (!form) return;
    shown = form->TextBox()->toPlainText();
    form->StopButton()->click();
  });
  driver.start(10);
  Action(viewer, "mnuXYZview")->trigger();
  driver.stop();
  ASSERT_FALSE(shown.isEmpty());
  EXPECT_TRUE(shown.startsWith("24\n")) << shown.left(40).toStdString();
  EXPECT_TRUE(ended.empty());
}

TEST_F(ProgramWindowsTest, ViewCurrentXyzFileThatCannotBeOpened) {
  ViewerWindow* viewer = OpenThroughStartup(Example("caffeine.xyz"));
  ASSERT_NE(viewer, nullptr);
  dialogs.messages.clear();
  app.CurrentFile = WorkPath("gone.xyz");
  Action(viewer, "mnuXYZview")->trigger();
  EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"File not found, try again."});
  EXPECT_TRUE(ended.empty());

  dialogs.messages.clear();
  app.CurrentFile = WorkPath("");  // a folder: a clear message, and the program goes on
  Action(viewer, "mnuXYZview")->trigger();
  EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"The file \"" + WorkPath("") +
                                                      "\" cannot be read: it is a folder."});
  EXPECT_TRUE(ended.empty());

  dialogs.messages.clear();
  app.CurrentFile = WorkPath("loop.xyz");  // a link to itself: an unexpected error
  ASSERT_EQ(::symlink(app.CurrentFile.c_str(), app.CurrentFile.c_str()), 0);
  Action(viewer, "mnuXYZview")->trigger();
  EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Error 40 has occurred."});
  EXPECT_EQ(ended, std::vector<int>{1});
}

TEST_F(ProgramWindowsTest, ConverterHidesTheStartupUntilItCloses) {
  Startup().ConvertButton()->click();
  ConverterWindow* window = Windows().Converter();
  ASSERT_NE(window, nullptr);
  QPointer<ConverterWindow> converter = window;
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(Startup().isVisible());
  EXPECT_FALSE(Startup().isEnabled());

  // Esc is "Close &Window".
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(window, &escape);
  EXPECT_TRUE(Startup().isVisible());
  EXPECT_TRUE(Startup().isEnabled());
  EXPECT_TRUE(WaitFor([&] { return converter.isNull(); })) << "the converter was not unloaded";
}

TEST_F(ProgramWindowsTest, ViewerOpenedByTheConverterBringsBothBack) {
  Startup().ConvertButton()->click();
  ConverterWindow* converter = Windows().Converter();
  ASSERT_NE(converter, nullptr);
  // As after "View Output structure?": the converter hides and disables itself.
  app.CurrentFile = Example("ethane_rotation.xyz");
  converter->hide();
  converter->setEnabled(false);
  ViewerWindow* viewer = Windows().OpenViewer(converter);
  ASSERT_TRUE(WaitForLoad());
  viewer->close();
  EXPECT_TRUE(converter->isVisible());
  EXPECT_TRUE(converter->isEnabled());
  EXPECT_TRUE(Startup().isVisible());
  // The user comes back to the converter, not to the startup window in front of it.
  EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == converter; }));
}

TEST_F(ProgramWindowsTest, PovWindowHidesTheViewerUntilItCloses) {
  ViewerWindow* viewer = OpenThroughStartup(Example("caffeine.xyz"));
  ASSERT_NE(viewer, nullptr);
  Action(viewer, "mnuWritePOV")->trigger();
  PovWindow* window = Windows().Pov();
  if (!window) FAIL() << "no POV window";
  QPointer<PovWindow> pov = window;
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(viewer->isVisible());
  EXPECT_FALSE(viewer->isEnabled());

  window->close();
  EXPECT_TRUE(viewer->isVisible());
  EXPECT_TRUE(viewer->isEnabled());
  EXPECT_TRUE(WaitFor([&] { return pov.isNull(); }));
  EXPECT_FALSE(Startup().isVisible()) << "the startup window stays behind the viewer";
}

// The POV window's "&Quit Program" would take the viewer's edits along: it asks first.
TEST_F(ProgramWindowsTest, QuittingFromThePovWindowAsksAboutUnsavedEdits) {
  const std::string file = WorkPath("ethane.xyz");
  std::filesystem::copy_file(Example("ethane_rotation.xyz"), file);
  ViewerWindow* viewer = OpenThroughStartup(file);
  ASSERT_NE(viewer, nullptr);
  dialogs.promptAnswers = {"1"};
  Action(viewer, "mnuInsert")->trigger();
  Action(viewer, "mnuWritePOV")->trigger();
  ASSERT_NE(Windows().Pov(), nullptr);
  auto* quit = Windows().Pov()->findChild<QPushButton*>("Command3");
  ASSERT_NE(quit, nullptr);
  dialogs.messages.clear();
  dialogs.answers = {Answer::Cancel};
  quit->click();
  EXPECT_EQ(dialogs.Texts(),
            std::vector<std::string>{"Save the changes to " + file + " before closing?"});
  EXPECT_TRUE(ended.empty());
  dialogs.answers = {Answer::Discard};
  quit->click();
  EXPECT_EQ(ended, std::vector<int>{0});
}

// Files handed over while a viewer is open get viewers of their own: each has its own
// sequence and work files, the first is left as it was, and the startup window comes back
// only with the last one closed.
TEST_F(ProgramWindowsTest, SeveralFilesOpenInViewersOfTheirOwn) {
  ViewerWindow* first = OpenThroughStartup(Example("ethane_rotation.xyz"));
  ASSERT_NE(first, nullptr);
  std::vector<std::string> opened;
  QObject::connect(&Windows(), &ProgramWindows::viewerOpened,
                   [&opened](const QString& file) { opened.push_back(file.toStdString()); });
  Windows().OpenFiles({Example("caffeine.xyz"), Example("ethane_rotation.xyz")});
  const std::vector<ViewerWindow*> viewers = Windows().Viewers();
  ASSERT_EQ(viewers.size(), 3U);
  EXPECT_EQ(opened,
            (std::vector<std::string>{Example("caffeine.xyz"), Example("ethane_rotation.xyz")}));
  EXPECT_EQ(viewers[0], first);
  EXPECT_EQ(Windows().Viewer(), first) << "the startup window's viewer";
  for (ViewerWindow* v : viewers) EXPECT_TRUE(v->isVisible());
  auto label = [](ViewerWindow* v) {
    return v->findChild<QLabel*>("Label10")->text().toStdString();
  };
  EXPECT_TRUE(WaitFor([&] { return label(viewers[1]) == Example("caffeine.xyz"); }));
  EXPECT_TRUE(WaitFor([&] { return label(viewers[2]) == Example("ethane_rotation.xyz"); }));
  EXPECT_EQ(app.model.StepCount, 12) << "the first viewer's sequence is untouched";
  EXPECT_EQ(label(first), Example("ethane_rotation.xyz"));

  // Edits in two viewers of one file never share a work file: the first viewer's reset
  // reloads its own work file, not the one the other viewer's edit wrote.
  dialogs.promptAnswers = {"1"};
  Action(first, "mnuInsert")->trigger();
  dialogs.promptAnswers = {"2"};
  Action(viewers[2], "mnuInsert")->trigger();
  EXPECT_EQ(app.model.StepCount, 13);
  first->findChild<QPushButton*>("Cmdreset")->click();
  EXPECT_EQ(app.model.StepCount, 13);
  EXPECT_TRUE(HasUnsavedEdits(app));

  // "&Quit Program" asks about every viewer's edits; Cancel in one keeps all open.
  dialogs.messages.clear();
  dialogs.answers = {Answer::Discard, Answer::Cancel};
  Action(viewers[1], "mnuQuit")->trigger();
  EXPECT_EQ(dialogs.messages.size(), 2U);
  EXPECT_TRUE(ended.empty());

  dialogs.answers = {Answer::Discard, Answer::Discard};
  first->close();
  viewers[2]->close();
  EXPECT_FALSE(Startup().isVisible()) << "a viewer is still open";
  EXPECT_EQ(Windows().Viewer(), viewers[1]);
  viewers[1]->close();
  EXPECT_TRUE(Startup().isVisible());
  EXPECT_TRUE(Windows().Viewers().empty());
  EXPECT_TRUE(ended.empty());
}

TEST_F(ProgramWindowsTest, AfterAStartWithAFileTheLastViewerClosedEndsTheProgram) {
  app.CurrentFile = Example("caffeine.xyz");
  app.startedWithFile = true;
  Startup().hide();
  ViewerWindow* first = Windows().OpenViewer();
  ASSERT_TRUE(WaitForLoad());
  Windows().OpenFiles({Example("ethane_rotation.xyz")});
  ASSERT_EQ(Windows().Viewers().size(), 2U);
  ViewerWindow* second = Windows().Viewers()[1];
  first->close();
  EXPECT_TRUE(ended.empty());
  second->close();
  EXPECT_EQ(ended, std::vector<int>{0});
  EXPECT_FALSE(Startup().isVisible());
}

TEST_F(ProgramWindowsTest, VibrationsOpenTheViewerWithTheirList) {
  const std::string listing = WorkPath("force_water.out");
  std::filesystem::copy_file(std::string(QUORVEL_MOPAC_DIR) + "/force_water.out", listing);
  chosenFile = listing;
  chooserResult = FileReaderResult::Chosen;
  Startup().VibrationsButton()->click();
  EXPECT_EQ(offeredTypes, std::vector<std::string>{"FOR006.; *.out; *.aux; *.qlp; *.vib"});
  ViewerWindow* viewer = Windows().Viewer();
  ASSERT_NE(viewer, nullptr);
  ASSERT_TRUE(WaitForLoad());
  EXPECT_TRUE(viewer->isVisible());
  EXPECT_FALSE(Startup().isVisible());
  auto* list = viewer->findChild<QComboBox*>("Combo1");
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->isVisible());
  EXPECT_EQ(list->count(), 3);
  EXPECT_EQ(app.model.StepCount, 20);

  viewer->close();
  EXPECT_TRUE(Startup().isVisible());
}

TEST_F(ProgramWindowsTest, VibrationReaderLeftWithoutAFileChangesNothing) {
  chooserResult = FileReaderResult::Quit;
  Startup().VibrationsButton()->click();
  EXPECT_EQ(Windows().Viewer(), nullptr);
  EXPECT_TRUE(Startup().isVisible());
  EXPECT_EQ(ended, std::vector<int>{0});
}

}  // namespace
}  // namespace quorvel
