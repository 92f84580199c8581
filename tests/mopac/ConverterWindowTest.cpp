// The converter window on the offscreen platform: its controls, the enabling rules, the file
// lists and filters, the conversions driven through the buttons on a real MOPAC listing, the
// file choice with the text viewer, the help and about windows, and leaving the window.
#include "mopac/ui/ConverterWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "MopacTestSupport.h"
#include "common/ViewerUnderTest.h"
#include "common/WidgetProbes.h"
#include "common/doubles/RecordingTextChunkViewer.h"
#include "mopac/ui/ConverterAboutWindow.h"
#include "mopac/ui/ConverterHelpWindow.h"
#include "mopac/ui/FileChoiceWindow.h"
#include "mopac/ui/TextViewerWindow.h"
#include "platform/Files.h"
#include "platform/doubles/RecordingProgress.h"
#include "platform/doubles/ScriptedDialogs.h"
#include "platform/qt/FileLists.h"

namespace quorvel {
namespace {

using test::ScratchDir;

// Acts on the modal window each time another one becomes the active one (a window that
// comes back after another closed counts again), one action each, in order.
class ModalDriver {
 public:
  std::vector<QString> seen;  // the object names of the modal windows, in order

  explicit ModalDriver(std::vector<std::function<void(QWidget&)>> acts) : acts_(std::move(acts)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(10);
  }

 private:
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || modal == last_) return;
    last_ = modal;
    seen.push_back(modal->objectName());
    const std::size_t i = seen.size() - 1;
    if (i < acts_.size()) acts_[i](*modal);
  }

  std::vector<std::function<void(QWidget&)>> acts_;
  QTimer timer_;
  QWidget* last_ = nullptr;
};

class ConverterWindowTest : public ScratchDir, public test::WindowSession<> {
 protected:
  void SetUp() override {
    ScratchDir::SetUp();
    form = std::make_unique<ConverterWindow>(app, ui);
    form->Hooks().closed = [this] { ++closedCalls; };
    form->Hooks().showViewer = [this] {
      ++viewerCalls;
      viewerSawHidden = form->isHidden() && !form->isEnabled();
    };
    form->Hooks().quitProgram = [this] { ++quitCalls; };
    form->Hooks().endProgram = [this] { ++endCalls; };
    viewer.answerWhenEmpty = false;  // "&Stop Reading File and Close" after the first chunk
    form->SetTextViewer(&viewer);
    ASSERT_TRUE(form->SetInputDirectory(Dir()));
    ASSERT_TRUE(form->SetOutputDirectory(Dir()));
  }

  template <class T>
  T* Get(const char* name) {
    return test::NamedChild<T>(*form, name);
  }
  QPushButton* Button(const char* name) { return Get<QPushButton>(name); }
  QLineEdit* Box(const char* name) { return Get<QLineEdit>(name); }
  QListWidget* List(const char* name) { return Get<QListWidget>(name); }
  void Type(const char* box, const std::string& text) {
    Box(box)->setText(QString::fromStdString(text));
  }
  // A click on the file of that name in a file list.
  void ClickFile(const char* list, const std::string& name) {
    QListWidget* files = List(list);
    const auto found = files->findItems(QString::fromStdString(name), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name << " is not listed in " << list;
    emit files->itemClicked(found.front());
  }
  std::vector<std::string> Listed(const char* list) {
    std::vector<std::string> names;
    QListWidget* files = List(list);
    for (int i = 0; i < files->count(); ++i) names.push_back(files->item(i)->text().toStdString());
    return names;
  }
  void Reply(std::vector<Answer> answers) {
    dialogs.answers.assign(answers.begin(), answers.end());
  }
  std::vector<std::string> Said() const { return dialogs.Texts(); }

  RecordingTextChunkViewer viewer;
  std::unique_ptr<ConverterWindow> form;
  int closedCalls = 0, viewerCalls = 0, quitCalls = 0, endCalls = 0;
  bool viewerSawHidden = false;
};

// ---- the window as built ---------------------------------------------------------------

TEST_F(ConverterWindowTest, ControlsHaveTheirCaptionsPlacesAndStartingStates) {
  EXPECT_EQ(form->windowTitle().toStdString(), "MOPAC reaction >>> Multi xyz file converter");
  EXPECT_EQ(form->size(), QSize(7575 / 15, 5685 / 15));
  EXPECT_EQ(form->palette().color(QPalette::Window), QColor(255, 255, 224));

  struct Control {
    const char* name;
    const char* caption;
    int left, top, width, height;  // twips
    bool enabled;
  } buttons[] = {
      {"Cmdabout", "About Converter", 5400, 960, 1695, 375, true},
      {"Cmdconvert", ">>>&Convert >>>", 3000, 1560, 1815, 375, false},
      {"Cmdhighest", "&Extract Highest En.", 3000, 2040, 1815, 375, false},
      {"Cmdlowest", "Extract &Lowest En.", 3000, 2520, 1815, 375, false},
      {"Cmdnumber", "Extract &Step #", 3000, 3000, 1335, 375, false},
      {"Cmdfileview", "&View Files", 3000, 3480, 1815, 375, false},
      {"Cmdhelp", "&Help", 3000, 3960, 1815, 375, true},
      {"Command1", "Close &Window", 3000, 4440, 1815, 375, true},
      {"Quit", "&Quit Program", 3000, 4920, 1815, 375, true},
  };
  for (const Control& c : buttons) {
    QPushButton* b = Button(c.name);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->text().toStdString(), c.caption) << c.name;
    EXPECT_EQ(b->geometry(), QRect(c.left / 15, c.top / 15, c.width / 15, c.height / 15)) << c.name;
    EXPECT_EQ(b->isEnabled(), c.enabled) << c.name;
  }
  EXPECT_TRUE(Button("Cmdconvert")->isDefault());

  const std::pair<const char*, const char*> labels[] = {
      {"Label3",
       "Please enter the names of the input and output files and click on convert or an "
       "extract option."},
      {"Label1", "Input file:"},
      {"Label2", "Output file:"},
      {"Label5", "Filter:"},
      {"Label6", "Filter:"},
  };
  for (const auto& [name, text] : labels)
    EXPECT_EQ(Get<QLabel>(name)->text().toStdString(), text) << name;
  // The heading is 15-point bold, smaller only where the platform's font would not fit.
  const QLabel* heading = Get<QLabel>("Label3");
  EXPECT_TRUE(heading->font().bold());
  EXPECT_LE(heading->font().pointSize(), 15);
  EXPECT_GE(heading->font().pointSize(), 10);
  EXPECT_LE(
      QFontMetrics(heading->font())
          .boundingRect(QRect(0, 0, heading->width(), 10000), Qt::TextWordWrap, heading->text())
          .height(),
      heading->height());
  EXPECT_FALSE(Get<QLabel>("Picture1")->pixmap().isNull());

  const std::pair<const char*, const char*> boxes[] = {{"Text1", ""},
                                                       {"Text2", ""},
                                                       {"Text3", "FOR006.; *.out; *.qlp"},
                                                       {"Text4", "*.xyz"},
                                                       {"Txtstepnum", "1"}};
  for (const auto& [name, text] : boxes) EXPECT_EQ(Box(name)->text().toStdString(), text) << name;
  EXPECT_EQ(form->InputLists().Filter(), "for006.;*.out;*.qlp");
  EXPECT_EQ(form->OutputLists().Filter(), "*.xyz");
  for (const char* name : {"Drive1", "Drive2"}) EXPECT_GT(Get<QComboBox>(name)->count(), 0);
  EXPECT_EQ(List("File1")->geometry(), QRect(480 / 15, 3960 / 15, 2295 / 15, 1200 / 15));
  EXPECT_EQ(List("Dir2")->geometry(), QRect(5040 / 15, 2520 / 15, 2295 / 15, 1380 / 15));
}

TEST_F(ConverterWindowTest, EnablingRulesFollowTheNameAndStepBoxes) {
  struct Row {
    const char *input, *output, *step;
    bool conversions, number, view;
  } rows[] = {
      {"", "", "1", false, false, false},
      {"p", "", "1", false, false, true},  // one character in Text1 enables only "&View Files"
      {"p", "o", "1", true, true, true},
      {"p", "o", "", true, false, true},  // clearing the step box disables only "Extract &Step #"
      {"p", "o", "2", true, true, true},
      {"", "o", "2", false, false, true},
      {"", "", "", false, false, false},
  };
  for (const Row& r : rows) {
    Type("Text1", r.input);
    Type("Text2", r.output);
    Type("Txtstepnum", r.step);
    const std::string where = std::string("'") + r.input + "' '" + r.output + "' '" + r.step + "'";
    for (const char* name : {"Cmdconvert", "Cmdhighest", "Cmdlowest"})
      EXPECT_EQ(Button(name)->isEnabled(), r.conversions) << name << " " << where;
    EXPECT_EQ(Button("Cmdnumber")->isEnabled(), r.number) << where;
    EXPECT_EQ(Button("Cmdfileview")->isEnabled(), r.view) << where;
  }
}

// ---- the file lists ----------------------------------------------------------------------

TEST_F(ConverterWindowTest, FileListsFollowFiltersClicksAndDirectories) {
  for (const char* name : {"path.out", "run.qlp", "FOR006", "notes.txt", "old.xyz", "B.XYZ"})
    Write(name, "x");
  std::filesystem::create_directory(Path("sub"));
  Write("sub/deep.out", "x");
  form->InputLists().Refresh();
  form->OutputLists().Refresh();

  EXPECT_EQ(Listed("File1"), (std::vector<std::string>{"FOR006", "path.out", "run.qlp"}));
  EXPECT_EQ(Listed("File2"), (std::vector<std::string>{"B.XYZ", "old.xyz"}));
  Type("Text3", "*.out");
  EXPECT_EQ(Listed("File1"), (std::vector<std::string>{"path.out"}));
  Type("Text4", "*.txt; *.qlp");
  EXPECT_EQ(Listed("File2"), (std::vector<std::string>{"notes.txt", "run.qlp"}));
  Type("Text4", "*.xyz");

  // A click fills the name box and applies the enabling rules.
  ClickFile("File1", "path.out");
  EXPECT_EQ(Box("Text1")->text().toStdString(), "path.out");
  EXPECT_TRUE(Button("Cmdfileview")->isEnabled());
  EXPECT_FALSE(Button("Cmdconvert")->isEnabled());
  ClickFile("File2", "old.xyz");
  EXPECT_EQ(Box("Text2")->text().toStdString(), "old.xyz");
  EXPECT_TRUE(Button("Cmdconvert")->isEnabled());

  // Opening a directory lists its files; the fields take the list's directory.
  QListWidget* dirs = List("Dir1");
  QListWidgetItem* sub = nullptr;
  for (int i = 0; i < dirs->count(); ++i)
    if (dirs->item(i)->text().trimmed() == "sub") sub = dirs->item(i);
  ASSERT_NE(sub, nullptr);
  emit dirs->itemActivated(sub);
  EXPECT_EQ(Listed("File1"), (std::vector<std::string>{"deep.out"}));
  EXPECT_TRUE(SameFile(form->Fields().inputDirectory, Path("sub")));
  EXPECT_TRUE(SameFile(form->Fields().outputDirectory, Dir()));
  // The directory list shows the path down to the directory, which is selected.
  EXPECT_EQ(dirs->currentItem()->text().trimmed().toStdString(), "sub");
  EXPECT_FALSE(form->SetInputDirectory(Path("missing")));
  EXPECT_TRUE(SameFile(form->InputLists().Directory(), Path("sub")));
}

// ---- the conversions through the buttons --------------------------------------------------

TEST_F(ConverterWindowTest, ConvertButtonWritesEveryPointOfARealListing) {
  CopyMopac("path_ethane_rot.out");
  form->InputLists().Refresh();
  ClickFile("File1", "path_ethane_rot.out");
  Type("Text2", "ethane.xyz");
  form->show();
  // Yes to reading the output and Yes to viewing it; the listing's LF line ends are read as
  // they are, without a question.
  Reply({Answer::Yes, Answer::Yes});
  Button("Cmdconvert")->click();

  const std::string out = JoinPath(Dir(), "ethane.xyz");
  const std::vector<std::string> said = Said();
  ASSERT_EQ(said.size(), 2U) << ::testing::PrintToString(said);
  EXPECT_EQ(said[0], "All finished\n Do you want to read " + out);
  EXPECT_EQ(said[1], "Do you wish to view the output structure(s)?");
  EXPECT_EQ(dialogs.messages[1].title, "View Output structure?");

  const std::vector<std::string> lines = test::SplitLines(test::Slurp(out));
  ASSERT_EQ(lines.size(), 12U * 10U);  // 12 points of 8 atoms, each with count and title
  EXPECT_EQ(lines[0], "8");
  EXPECT_EQ(lines[1], "FINAL HEAT OF FORMATION =        -18.13348 KCAL");
  EXPECT_EQ(lines[111], "FINAL HEAT OF FORMATION =        -18.03913 KCAL");
  EXPECT_EQ(app.CurrentFile, out);

  // "View Output?" showed the output in the text viewer.
  ASSERT_EQ(viewer.shown.size(), 1U);
  EXPECT_EQ(viewer.shown[0].text.substr(0, 52),
            "8\r\nFINAL HEAT OF FORMATION =        -18.13348 KCAL\r\n");
  // "View Output structure?" hid and disabled the converter before the viewer was asked for.
  EXPECT_EQ(viewerCalls, 1);
  EXPECT_TRUE(viewerSawHidden);
  EXPECT_EQ(busy.depth, 0);
  // The output list shows the new file.
  EXPECT_EQ(Listed("File2"), (std::vector<std::string>{"ethane.xyz"}));

  // Leaving the viewer brings the converter back as it was.
  form->RestoreAfterViewer();
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(form->isEnabled());
  EXPECT_EQ(Box("Text2")->text().toStdString(), "ethane.xyz");
}

TEST_F(ConverterWindowTest, ExtractButtonsEachWriteTheirPoint) {
  CopyMopac("path_ethane_rot.out");
  form->InputLists().Refresh();
  ClickFile("File1", "path_ethane_rot.out");
  struct Row {
    const char* button;
    const char* step;
    const char* output;
    const char* title;
  } rows[] = {
      {"Cmdhighest", "1", "high.xyz", "FINAL HEAT OF FORMATION =        -16.70115 KCAL"},
      {"Cmdlowest", "1", "low.xyz", "FINAL HEAT OF FORMATION =        -18.13348 KCAL"},
      {"Cmdnumber", "3", "three.xyz", "FINAL HEAT OF FORMATION =        -17.78058 KCAL"},
      {"Cmdnumber", "11.5", "twelve.xyz", "FINAL HEAT OF FORMATION =        -18.03913 KCAL"},
  };
  for (const Row& r : rows) {
    Type("Text2", r.output);
    Type("Txtstepnum", r.step);
    dialogs.messages.clear();
    Reply({Answer::No, Answer::No});  // neither the text nor the structure
    Button(r.button)->click();
    const std::vector<std::string> lines = test::SplitLines(test::Slurp(Path(r.output)));
    ASSERT_EQ(lines.size(), 10U) << r.button << " " << r.step;
    EXPECT_EQ(lines[1], r.title) << r.button << " " << r.step;
    EXPECT_EQ(app.CurrentFile, JoinPath(Dir(), r.output));
    EXPECT_EQ(dialogs.messages.size(), 2U) << ::testing::PrintToString(Said());
  }
  EXPECT_EQ(viewerCalls, 0);
  EXPECT_TRUE(viewer.shown.empty());

  // A step number out of range is refused with the valid range, and nothing is written.
  Type("Text2", "none.xyz");
  Type("Txtstepnum", "13");
  dialogs.messages.clear();
  Button("Cmdnumber")->click();
  ASSERT_EQ(Said().size(), 1U);
  EXPECT_NE(Said()[0].find("Valid numbers are 1 to  12."), std::string::npos) << Said()[0];
  EXPECT_FALSE(FileExists(Path("none.xyz")));
}

TEST_F(ConverterWindowTest, StoppedConversionLeavesTheWindowAsItWas) {
  // A listing that is not a reaction path stops with its message; the converter stays shown.
  CopyMopac("force_water.out");
  Type("Text1", "force_water.out");
  Type("Text2", "water.xyz");
  form->show();
  Button("Cmdconvert")->click();
  ASSERT_FALSE(Said().empty());
  EXPECT_EQ(Said().back(),
            "Input file does not contain points on a reaction path. Choose another file.");
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(form->isEnabled());
  EXPECT_EQ(viewerCalls + endCalls, 0);
  EXPECT_EQ(busy.depth, 0);
}

// ---- the file choice and the text viewer ----------------------------------------------------

TEST_F(ConverterWindowTest, ViewFilesWithOnlyTheOutputNamedShowsTheOutput) {
  Write("only.xyz", "1\r\ntitle\r\nH 0 0 0\r\n");
  Type("Text2", "only.xyz");
  bool inputEnabled = true, outputChecked = false;
  ModalDriver driver({
      [&](QWidget& w) {
        auto& choice = dynamic_cast<FileChoiceWindow&>(w);
        EXPECT_EQ(choice.windowTitle().toStdString(), "File Select");
        inputEnabled = choice.InputOption()->isEnabled();
        outputChecked = choice.OutputOption()->isChecked();
        choice.ViewButton()->click();  // the file is shown; the choice stays open
        EXPECT_TRUE(choice.isVisible());
        choice.CancelButton()->click();
      },
  });
  form->ViewFiles();
  EXPECT_EQ(driver.seen, (std::vector<QString>{"Frmfileselect"}));
  EXPECT_FALSE(inputEnabled);
  EXPECT_TRUE(outputChecked);
  ASSERT_EQ(viewer.shown.size(), 1U);
  EXPECT_EQ(viewer.shown[0].text, "1\r\ntitle\r\nH 0 0 0\r\n");
}

TEST_F(ConverterWindowTest, ViewFilesReadsEitherFileInTurnInTheTextViewerWindow) {
  // The window's own text viewer (TextViewerWindow), 25000 characters a chunk.
  form->SetTextViewer(nullptr);
  std::string big;
  for (int i = 0; i < 400; ++i) big += std::string(79, 'a' + static_cast<char>(i % 26)) + "\n";
  Write("in.out", big);
  Write("out.xyz", "out text\n");
  Type("Text1", "in.out");
  Type("Text2", "out.xyz");
  std::vector<std::pair<std::string, bool>> shown;  // first line and "&Continue" state
  const auto record = [&](QWidget& w) {
    auto& f = dynamic_cast<TextViewerWindow&>(w);
    const QString text = f.TextBox()->toPlainText();
    shown.emplace_back(text.left(text.indexOf('\n')).toStdString(),
                       f.ContinueButton()->isEnabled());
  };
  bool inputChecked = false, bothEnabled = false;
  // A "&View" runs the text viewer modally, so it is clicked from a fresh event, not from
  // inside the driver's own tick.
  const auto view = [](FileChoiceWindow& choice) {
    QTimer::singleShot(0, &choice, [&choice] { choice.ViewButton()->click(); });
  };
  ModalDriver driver({
      [&](QWidget& w) {
        auto& choice = dynamic_cast<FileChoiceWindow&>(w);
        inputChecked = choice.InputOption()->isChecked();
        bothEnabled = choice.InputOption()->isEnabled() && choice.OutputOption()->isEnabled();
        view(choice);
      },
      [&](QWidget& w) {
        record(w);
        dynamic_cast<TextViewerWindow&>(w).StopButton()->click();
      },
      [&](QWidget& w) {  // the choice again, still open: now the output file
        auto& choice = dynamic_cast<FileChoiceWindow&>(w);
        choice.OutputOption()->setChecked(true);
        view(choice);
      },
      [&](QWidget& w) {
        record(w);
        dynamic_cast<TextViewerWindow&>(w).StopButton()->click();
      },
      [&](QWidget& w) { dynamic_cast<FileChoiceWindow&>(w).CancelButton()->click(); },
  });
  form->ViewFiles();

  EXPECT_EQ(driver.seen, (std::vector<QString>{"Frmfileselect", "Form2", "Frmfileselect", "Form2",
                                               "Frmfileselect"}));
  EXPECT_TRUE(inputChecked);
  EXPECT_TRUE(bothEnabled);
  ASSERT_EQ(shown.size(), 2U);
  EXPECT_EQ(shown[0], std::make_pair(std::string(79, 'a'), true));  // 400 x 79 > 25000
  EXPECT_EQ(shown[1], std::make_pair(std::string("out text"), false));
}

TEST_F(ConverterWindowTest, UnexpectedErrorWhileViewingEndsTheProgramAndClosesTheChoice) {
  // A link to itself cannot be opened: an unexpected error, which ends the program.
  std::filesystem::create_symlink(Path("adir"), Path("adir"));
  Type("Text1", "adir");
  ModalDriver driver(
      {[](QWidget& w) { dynamic_cast<FileChoiceWindow&>(w).ViewButton()->click(); }});
  QTimer guard;  // a choice left open would block the test: cancel it after a while
  QObject::connect(&guard, &QTimer::timeout, [] {
    if (auto* choice = qobject_cast<FileChoiceWindow*>(QApplication::activeModalWidget()))
      choice->CancelButton()->click();
  });
  guard.start(2000);
  form->ViewFiles();
  EXPECT_EQ(endCalls, 1);
  ASSERT_EQ(Said().size(), 1U);
  EXPECT_EQ(Said()[0].rfind("Error ", 0), 0U) << Said()[0];
  EXPECT_TRUE(viewer.shown.empty());
}

// ---- help, about and leaving ----------------------------------------------------------------

TEST_F(ConverterWindowTest, HelpAndAboutOpenBesideTheConverterAndOnlyHide) {
  form->show();
  EXPECT_EQ(form->HelpWindow(), nullptr);
  Button("Cmdhelp")->click();
  ConverterHelpWindow* help = form->HelpWindow();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_FALSE(help->isModal());
  EXPECT_EQ(help->windowTitle().toStdString(), "Mopac Converter Help Screen");
  EXPECT_EQ(help->size(), QSize(7485 / 15, 4455 / 15));
  std::vector<std::string> texts;
  for (const QLabel* l : help->findChildren<QLabel*>()) texts.push_back(l->text().toStdString());
  for (const char* expected :
       {"Input and Output File Names:", "File Conversion Options:",
        "Extracts the step with the number entered in the adjacent box.",
        "Generates a XYZ file which contains all of the structures within the MOPAC output file."})
    EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
  std::vector<std::string> copies;
  for (const QPushButton* b : help->findChildren<QPushButton*>())
    if (b != help->OkButton()) copies.push_back(b->text().toStdString());
  EXPECT_EQ(copies, (std::vector<std::string>{">>>Convert>>>", "Extract Highest En.",
                                              "Extract Lowest En.", "Extract Step #"}));
  // The converter stays usable while help is open.
  Type("Text1", "x");
  EXPECT_TRUE(Button("Cmdfileview")->isEnabled());

  const QPoint place(40, 60);
  help->move(place);
  help->OkButton()->click();
  EXPECT_FALSE(help->isVisible());
  Button("Cmdhelp")->click();
  EXPECT_EQ(form->HelpWindow(), help);  // the same window, in the place it was left
  EXPECT_EQ(help->pos(), place);

  Button("Cmdabout")->click();
  ConverterAboutWindow* about = form->AboutWindow();
  ASSERT_NE(about, nullptr);
  EXPECT_TRUE(about->isVisible());
  EXPECT_EQ(about->windowTitle().toStdString(), "About QUORVEL Reaction Path Converter");
  const QString aboutText = about->findChild<QLabel*>("Label1")->text();
  EXPECT_TRUE(aboutText.startsWith("This module converts reaction path MOPAC output files"));
  EXPECT_TRUE(aboutText.contains("(which could be the T.S.)"));
  EXPECT_TRUE(aboutText.contains("(which could be the product)"));
  EXPECT_TRUE(aboutText.endsWith("In all cases an XYZ formatted file will be produced."));
  EXPECT_TRUE(about->OkButton()->isDefault());
  about->reject();  // Esc
  EXPECT_FALSE(about->isVisible());
  EXPECT_EQ(form->AboutWindow(), about);
}

TEST_F(ConverterWindowTest, CloseWindowEscapeAndFrameAllReturnToTheStartupWindow) {
  const std::vector<std::function<void()>> ways = {
      [this] { Button("Command1")->click(); }, [this] { form->reject(); },  // Esc
      [this] { form->close(); },                                            // the window frame
  };
  for (std::size_t i = 0; i < ways.size(); ++i) {
    form->show();
    ways[i]();
    EXPECT_FALSE(form->isVisible()) << i;
    EXPECT_EQ(closedCalls, static_cast<int>(i) + 1) << i;
  }
  EXPECT_EQ(quitCalls, 0);
  Button("Quit")->click();
  EXPECT_EQ(quitCalls, 1);
}

TEST_F(ConverterWindowTest, EnterInANameBoxConvertsAndEscapeCloses) {
  form->show();
  Type("Text1", "missing.out");
  Type("Text2", "o.xyz");
  const auto press = [](QWidget* target, int key) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &down);
  };
  press(Box("Text2"), Qt::Key_Return);
  // The conversion ran: its input check answered.
  EXPECT_EQ(Said(), (std::vector<std::string>{"Input file not found, try again"}));
  EXPECT_EQ(closedCalls, 0);
  press(Box("Text1"), Qt::Key_Escape);
  EXPECT_EQ(closedCalls, 1);
  EXPECT_FALSE(form->isVisible());
}

}  // namespace
}  // namespace quorvel
