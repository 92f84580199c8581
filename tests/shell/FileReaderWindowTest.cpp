// The file reader: "&Open" as a plain operation (the name rules, the messages, the line-ending
// check), and the window on the offscreen platform (its layout, the file list following the
// file-type box, clicks, double clicks and the ways of leaving it).
#include "shell/FileReaderWindow.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <string>
#include <vector>

#include "common/TempFiles.h"
#include "common/ViewerUnderTest.h"
#include "common/WidgetProbes.h"
#include "platform/Files.h"
#include "platform/doubles/RecordingProgress.h"
#include "platform/doubles/ScriptedDialogs.h"
#include "platform/qt/FileLists.h"
#include "shell/OpenChosenFile.h"

namespace quorvel {
namespace {

using test::Slurp;
using test::Spit;

constexpr const char* kCrLfXyz = "1\r\nwater\r\nO 0 0 0\r\n";
constexpr const char* kLfXyz = "1\nwater\nO 0 0 0\n";

// A directory with files of every type the reader offers, in the current directory for the
// duration of the test (the line-ending conversion keeps its backup there).
class ReaderFixture : public ::testing::Test, public test::WindowSession<> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    for (const char* name : {"mol.xyz", "Big.XYZ", "FOR006", "for006.dat", "path.out", "modes.vib",
                             "run.qlp", "run.aux", "notes.txt", ".hidden.xyz", "frames.extxyz",
                             "xtbopt.log", "xtb.trj", "other.log", "md.trj"})
      Spit(Path(name), kCrLfXyz);
    Spit(Path("unix.xyz"), kLfXyz);
    ASSERT_TRUE(QDir(dir_.path()).mkdir("sub"));
    Spit(Path("sub/inner.xyz"), kCrLfXyz);
    previous_ = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir_.path()));
  }
  void TearDown() override { QDir::setCurrent(previous_); }

  std::string Dir() const { return dir_.path().toStdString(); }
  std::string Path(const std::string& name) const { return JoinPath(Dir(), name); }

 private:
  QTemporaryDir dir_;
  QString previous_;
};

// ---- "&Open" without the window ----------------------------------------------------------

using OpenChosenFileTest = ReaderFixture;

TEST_F(OpenChosenFileTest, Outcomes) {
  struct Case {
    const char* what;
    std::string name;
    OpenOutcome outcome;
    std::string currentFile;
    std::vector<std::string> messages;
  };
  const std::string dirDoesNotExist = "File does not exist";
  ASSERT_TRUE(QFile::link("/dev/zero", QString::fromStdString(Path("zero.xyz"))));
  ASSERT_EQ(::symlink(Path("loop.xyz").c_str(), Path("loop.xyz").c_str()), 0);
  // clang-format off
  const Case cases[] = {
      {"empty name", "", OpenOutcome::StayOpen, "", {"Please enter file name"}},
      {"existing file", "mol.xyz", OpenOutcome::Chosen, Path("mol.xyz"), {}},
      {"a name in a directory below", "sub/inner.xyz", OpenOutcome::Chosen,
       Path("sub/inner.xyz"), {}},
      {"missing file", "missing.xyz", OpenOutcome::NoFile, "", {dirDoesNotExist}},
      {"a full path is used as it is", Path("mol.xyz"), OpenOutcome::Chosen, Path("mol.xyz"), {}},
      {"a name too long for the system", std::string(5000, 'a') + ".xyz", OpenOutcome::NoFile, "",
       {dirDoesNotExist}},
      {"a folder: the reader stays open", "sub", OpenOutcome::StayOpen, "",
       {"The file \"" + Path("sub") + "\" cannot be read: it is a folder."}},
      {"a folder as a full path", Dir(), OpenOutcome::StayOpen, "",
       {"The file \"" + Dir() + "\" cannot be read: it is a folder."}},
      {"a link to a device that never ends", "zero.xyz", OpenOutcome::StayOpen, "",
       {"The file \"" + Path("zero.xyz") + "\" cannot be read: it is a device, a pipe or a socket, not a file."}},
      {"a loop of links", "loop.xyz", OpenOutcome::EndProgram, "", {"Error number 40 has occurred"}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs.messages.clear();
    app.CurrentFile = "before";
    app.ViewerLoaded = true;
    EXPECT_EQ(OpenChosenFile(Dir(), c.name, app, ui), c.outcome);
    EXPECT_EQ(app.CurrentFile, c.outcome == OpenOutcome::StayOpen ? "before" : c.currentFile);
    EXPECT_EQ(app.ViewerLoaded, c.outcome != OpenOutcome::Chosen);
    EXPECT_EQ(dialogs.Texts(), c.messages);
  }
}

TEST_F(OpenChosenFileTest, LineFeedFileIsReadAsItIs) {
  EXPECT_EQ(OpenChosenFile(Dir(), "unix.xyz", app, ui), OpenOutcome::Chosen);
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(Slurp(Path("unix.xyz")), kLfXyz);
  EXPECT_FALSE(FileExists(Path("tempfile.tmp")));
}

// A title line with a carriage return inside it, beyond the first 255 characters: the check
// still flags such a file.
const std::string kFlaggedXyz = "1\n" + std::string(300, 't') + "\rt\nO 0 0 0\n";

TEST_F(OpenChosenFileTest, AFlaggedFileIsOfferedTheConversion) {
  Spit(Path("flagged.xyz"), kFlaggedXyz);
  dialogs.answers = {Answer::Yes};
  EXPECT_EQ(OpenChosenFile(Dir(), "flagged.xyz", app, ui), OpenOutcome::Chosen);
  ASSERT_FALSE(dialogs.messages.empty());
  EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(dialogs.messages.back().text, "Conversion complete.");
  EXPECT_EQ(Slurp(Path("flagged.xyz")), "1\r\n" + std::string(300, 't') + "\rt\r\nO 0 0 0\r\n");
  EXPECT_EQ(Slurp(Path("tempfile.tmp")), kFlaggedXyz);
  EXPECT_EQ(busy.depth, 0);
}

TEST_F(OpenChosenFileTest, DecliningTheConversionLeavesTheFileAndStillChoosesIt) {
  Spit(Path("flagged.xyz"), kFlaggedXyz);
  dialogs.answers = {Answer::No};
  EXPECT_EQ(OpenChosenFile(Dir(), "flagged.xyz", app, ui), OpenOutcome::Chosen);
  EXPECT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(Slurp(Path("flagged.xyz")), kFlaggedXyz);
  EXPECT_EQ(app.CurrentFile, Path("flagged.xyz"));
}

// ---- the window --------------------------------------------------------------------------

class FileReaderWindowTest : public ReaderFixture {
 protected:
  template <typename T>
  T* Control(FileReaderWindow& form, const char* name) {
    return test::NamedChild<T>(form, name);
  }
  static std::vector<std::string> Listed(FileReaderWindow& form) {
    return form.Lists().FileNames();
  }
};

TEST_F(FileReaderWindowTest, DesignValues) {
  FileReaderWindow form(app, ui);
  EXPECT_EQ(form.windowTitle(), "QUORVEL File Reader");
  EXPECT_EQ(form.size(), QSize(491, 256));
  EXPECT_EQ(form.pos(), QPoint(58, 100));
  EXPECT_EQ(form.palette().color(QPalette::Window), QColor(255, 255, 224));
  EXPECT_TRUE(form.isModal());

  struct Place {
    const char* name;
    QRect rect;
  };
  const Place places[] = {
      {"Label3", QRect(24, 16, 465, 33)},    {"Label1", QRect(48, 56, 65, 17)},
      {"Text1", QRect(48, 72, 153, 19)},     {"File1", QRect(48, 96, 153, 106)},
      {"Drive1", QRect(208, 72, 153, 21)},   {"Dir1", QRect(208, 96, 153, 107)},
      {"Label5", QRect(48, 208, 81, 17)},    {"Text3", QRect(48, 224, 201, 19)},
      {"Cmdopen", QRect(368, 72, 105, 33)},  {"Command1", QRect(368, 120, 105, 33)},
      {"Cmdquit", QRect(368, 168, 105, 33)},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.name);
    QWidget* w = form.findChild<QWidget*>(p.name);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->geometry(), p.rect);
  }
  auto* heading = Control<QLabel>(form, "Label3");
  EXPECT_EQ(heading->text(), "Please enter the file name you wish to view ");
  EXPECT_TRUE(heading->font().bold());
  EXPECT_LE(heading->font().pointSize(), 15);
  EXPECT_GE(heading->font().pointSize(), 12);
  EXPECT_LE(QFontMetrics(heading->font()).horizontalAdvance(heading->text()), heading->width());
  EXPECT_EQ(Control<QLabel>(form, "Label1")->text(), "Input file:");
  EXPECT_EQ(Control<QLabel>(form, "Label5")->text(), "File type:");
  EXPECT_EQ(Control<QLineEdit>(form, "Text1")->text(), "");
  EXPECT_EQ(
      Control<QLineEdit>(form, "Text3")->text(),
      "*.xyz; *.extxyz; xtbopt.log; xtb.trj; *.out; *.arc; *.mop; *.aux; *.vib; *.qlp; FOR006.");
  auto* open = Control<QPushButton>(form, "Cmdopen");
  EXPECT_EQ(open->text(), "&Open");
  EXPECT_TRUE(open->isDefault());
  EXPECT_EQ(Control<QPushButton>(form, "Command1")->text(), "E&xit Module");
  EXPECT_EQ(Control<QPushButton>(form, "Cmdquit")->text(), "&Quit Program");
  // The name box comes first in the tab order.
  QWidget* first = form.nextInFocusChain();
  while (first->focusPolicy() == Qt::NoFocus) first = first->nextInFocusChain();
  EXPECT_EQ(first->objectName(), "Text1");
}

TEST_F(FileReaderWindowTest, LoadingClearsCurrentFileAndListsTheCurrentDirectory) {
  app.CurrentFile = "left over.xyz";
  FileReaderWindow form(app, ui);
  EXPECT_EQ(app.CurrentFile, "");
  EXPECT_TRUE(SameFile(form.Lists().Directory(), Dir()));
  // The files the viewer reads at first, xtb's log and trajectory, extended XYZ and MOPAC's
  // listings and .aux files among them, whatever the file-type box shows; case does not matter.
  EXPECT_EQ(Listed(form),
            (std::vector<std::string>{"Big.XYZ", "frames.extxyz", "mol.xyz", "path.out", "run.aux",
                                      "unix.xyz", "xtb.trj", "xtbopt.log"}));
}

TEST_F(FileReaderWindowTest, FileListFollowsTheFileTypeBox) {
  FileReaderWindow form(app, ui);
  auto* types = Control<QLineEdit>(form, "Text3");
  struct Case {
    const char* text;
    std::vector<std::string> listed;
  };
  const std::vector<std::string> everyType = {"Big.XYZ",  "FOR006",   "frames.extxyz", "modes.vib",
                                              "mol.xyz",  "path.out", "run.aux",       "run.qlp",
                                              "unix.xyz", "xtb.trj",  "xtbopt.log"};
  const std::vector<std::string> xyzFiles = {"Big.XYZ", "frames.extxyz", "mol.xyz", "path.out",
                                             "run.aux", "unix.xyz",      "xtb.trj", "xtbopt.log"};
  const Case cases[] = {
      // The same text again is no change: the list keeps its start patterns.
      {"*.xyz; *.extxyz; xtbopt.log; xtb.trj; *.out; *.arc; *.mop; *.aux; *.vib; *.qlp; FOR006.",
       xyzFiles},
      {"*.xyz", {"Big.XYZ", "mol.xyz", "unix.xyz"}},
      {"FOR006.", {"FOR006"}},
      {"  *.OUT ;;*.Qlp  ", {"path.out", "run.qlp"}},
      {"*.txt", {"notes.txt"}},
      {"*.xyz; *.extxyz; xtbopt.log; xtb.trj; *.aux; *.vib; *.qlp; *.out; FOR006.", everyType},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    types->setText(c.text);
    EXPECT_EQ(Listed(form), c.listed);
  }
  // A caller's file types reach the list as well.
  form.SetFileTypes("FOR006.; *.out; *.qlp; *.vib");
  EXPECT_EQ(types->text(), "FOR006.; *.out; *.qlp; *.vib");
  EXPECT_EQ(Listed(form), (std::vector<std::string>{"FOR006", "modes.vib", "path.out", "run.qlp"}));
}

TEST_F(FileReaderWindowTest, ClickFillsTheNameAndDoubleClickOpens) {
  FileReaderWindow form(app, ui);
  form.show();
  QListWidget* files = form.Lists().FileList();
  QListWidgetItem* mol = files->findItems("mol.xyz", Qt::MatchExactly).value(0);
  ASSERT_NE(mol, nullptr);
  emit files->itemClicked(mol);
  EXPECT_EQ(Control<QLineEdit>(form, "Text1")->text(), "mol.xyz");
  EXPECT_TRUE(form.isVisible());

  QListWidgetItem* big = files->findItems("Big.XYZ", Qt::MatchExactly).value(0);
  ASSERT_NE(big, nullptr);
  emit files->itemDoubleClicked(big);
  EXPECT_EQ(Control<QLineEdit>(form, "Text1")->text(), "Big.XYZ");
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.Result(), FileReaderResult::Chosen);
  EXPECT_EQ(app.CurrentFile, Path("Big.XYZ"));
  EXPECT_FALSE(app.ViewerLoaded);
}

TEST_F(FileReaderWindowTest, ChosenDirectoryIsWhereTheNameIsLooked) {
  FileReaderWindow form(app, ui);
  ASSERT_TRUE(form.SetDirectory(Path("sub")));
  EXPECT_EQ(Listed(form), std::vector<std::string>{"inner.xyz"});
  Control<QLineEdit>(form, "Text1")->setText("inner.xyz");
  form.Open();
  EXPECT_EQ(form.Result(), FileReaderResult::Chosen);
  EXPECT_EQ(app.CurrentFile, Path("sub/inner.xyz"));
}

TEST_F(FileReaderWindowTest, EnterInTheDirectoryListOpensTheDirectoryOnly) {
  FileReaderWindow form(app, ui);
  form.show();
  QListWidget* dirs = form.Lists().DirectoryList();
  QListWidgetItem* sub = nullptr;
  for (int i = 0; i < dirs->count(); ++i)
    if (dirs->item(i)->text().trimmed() == "sub") sub = dirs->item(i);
  ASSERT_NE(sub, nullptr);
  dirs->setCurrentItem(sub);
  dirs->setFocus();
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(dirs, &enter);
  EXPECT_TRUE(SameFile(form.Lists().Directory(), Path("sub")));
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(dialogs.messages.empty()) << "Enter also pressed \"&Open\"";
}

TEST_F(FileReaderWindowTest, WaysOfLeaving) {
  struct Case {
    const char* what;
    std::string name;
    std::function<void(FileReaderWindow&)> leave;
    FileReaderResult result;
    std::string currentFile;
    std::vector<std::string> messages;
    bool stillOpen;
  };
  const auto click = [](const char* button) {
    return [button](FileReaderWindow& f) { f.findChild<QPushButton*>(button)->click(); };
  };
  const auto key = [](int k) {
    return [k](FileReaderWindow& f) {
      QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
      QApplication::sendEvent(&f, &press);
    };
  };
  // clang-format off
  const Case cases[] = {
      {"Open", "mol.xyz", click("Cmdopen"), FileReaderResult::Chosen, Path("mol.xyz"), {}, false},
      {"Enter is Open", "mol.xyz", key(Qt::Key_Return), FileReaderResult::Chosen, Path("mol.xyz"),
       {}, false},
      {"Open without a name stays", "", click("Cmdopen"), FileReaderResult::NoFile, "",
       {"Please enter file name"}, true},
      {"Open a missing file", "gone.xyz", click("Cmdopen"), FileReaderResult::NoFile, "",
       {"File does not exist"}, false},
      {"Open a folder stays", "sub", click("Cmdopen"), FileReaderResult::NoFile, "",
       {"The file \"" + Path("sub") + "\" cannot be read: it is a folder."}, true},
      {"Open a full path", Path("mol.xyz"), click("Cmdopen"), FileReaderResult::Chosen,
       Path("mol.xyz"), {}, false},
      {"Exit Module", "mol.xyz", click("Command1"), FileReaderResult::NoFile, "", {}, false},
      {"Esc is Exit Module", "mol.xyz", key(Qt::Key_Escape), FileReaderResult::NoFile, "", {}, false},
      {"the window frame", "mol.xyz", [](FileReaderWindow& f) { f.close(); }, FileReaderResult::NoFile, "",
       {}, false},
      {"Quit Program", "mol.xyz", click("Cmdquit"), FileReaderResult::Quit, "", {}, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs.messages.clear();
    FileReaderWindow form(app, ui);
    form.show();
    QApplication::processEvents();
    Control<QLineEdit>(form, "Text1")->setText(QString::fromStdString(c.name));
    c.leave(form);
    EXPECT_EQ(form.isVisible(), c.stillOpen);
    if (!c.stillOpen) {
      EXPECT_EQ(form.Result(), c.result);
    }
    EXPECT_EQ(app.CurrentFile, c.currentFile);
    EXPECT_EQ(dialogs.Texts(), c.messages);
  }
}

TEST_F(FileReaderWindowTest, ChooseInputFileShowsTheReaderModally) {
  // The reader shows with the caller's file types; the user picks a file and presses Enter.
  QTimer driver;
  bool sawTypes = false;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    auto* form = qobject_cast<FileReaderWindow*>(QApplication::activeModalWidget());
    if (!form) return;
    driver.stop();
    sawTypes =
        form->findChild<QLineEdit*>("Text3")->text() == "FOR006.; *.out; *.aux; *.qlp; *.vib";
    form->findChild<QLineEdit*>("Text1")->setText("FOR006");
    form->findChild<QPushButton*>("Cmdopen")->click();
  });
  driver.start(10);
  app.CurrentFile = "earlier.xyz";
  EXPECT_EQ(ChooseInputFile(app, ui, nullptr, "FOR006.; *.out; *.aux; *.qlp; *.vib"),
            FileReaderResult::Chosen);
  EXPECT_TRUE(sawTypes);
  EXPECT_EQ(app.CurrentFile, Path("FOR006"));
}

}  // namespace
}  // namespace quorvel
