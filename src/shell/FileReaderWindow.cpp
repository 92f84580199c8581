#include "shell/FileReaderWindow.h"

#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "platform/QtConvert.h"
#include "platform/qt/FileLists.h"
#include "platform/qt/WindowBuilder.h"

namespace quorvel {
namespace {

using K = ControlKind;

constexpr ControlRow kRows[] = {
    {"Label3", K::Label, "Please enter the file name you wish to view ", 360, 240, 6975, 495},
    {"Label1", K::Label, "Input file:", 720, 840, 975, 255},
    {"Text1", K::TextBox, "", 720, 1080, 2295, 285},
    {"Drive1", K::ComboBox, "", 3120, 1080, 2295, 315},
    {"Dir1", K::List, "", 3120, 1440, 2295, 1605},
    {"File1", K::List, "", 720, 1440, 2295, 1590},
    {"Label5", K::Label, "File type:", 720, 3120, 1215, 255},
    {"Text3", K::TextBox, kFileReaderFileTypes, 720, 3360, 3015, 285},
    {"Cmdopen", K::Button, "&Open", 5520, 1080, 1575, 495},
    {"Command1", K::Button, "E&xit Module", 5520, 1800, 1575, 495},
    {"Cmdquit", K::Button, "&Quit Program", 5520, 2520, 1575, 495},
};

}  // namespace

FileReaderWindow::FileReaderWindow(AppState& app, Ui ui, QWidget* parent)
    : QDialog(parent), app_(app), ui_(ui) {
  setObjectName("FrmOpen");
  setWindowTitle(Q(kFileReaderCaption));
  setModal(true);
  PaintBackground(this);
  MoveWindowTwips(this, 870, 1500);
  SizeWindowTwips(this, 7365, 3840);
  // Loading the reader forgets any earlier choice.
  app_.CurrentFile.clear();
  BuildControls();
}

FileReaderWindow::~FileReaderWindow() = default;

void FileReaderWindow::BuildControls() {
  const WindowControls controls(this, kRows);
  promptLabel_ = controls.Get<QLabel>("Label3");
  fileNameBox_ = controls.Get<QLineEdit>("Text1");
  lists_ = std::make_unique<FileLists>(controls.Get<QComboBox>("Drive1"),
                                       controls.Get<QListWidget>("Dir1"),
                                       controls.Get<QListWidget>("File1"), kFileReaderStartPattern);
  fileTypeBox_ = controls.Get<QLineEdit>("Text3");
  openButton_ = controls.Get<QPushButton>("Cmdopen");
  exitButton_ = controls.Get<QPushButton>("Command1");
  quitButton_ = controls.Get<QPushButton>("Cmdquit");
  for (QPushButton* b : {openButton_, exitButton_, quitButton_}) b->setAutoDefault(false);

  // Large bold type, 15 point, made smaller only as far as needed for the heading to fit the
  // label with this platform's fonts.
  QFont heading = promptLabel_->font();
  heading.setBold(true);
  for (int points = 15; points >= 8; --points) {
    heading.setPointSize(points);
    if (QFontMetrics(heading).horizontalAdvance(promptLabel_->text()) <= promptLabel_->width())
      break;
  }
  promptLabel_->setFont(heading);
  // Enter in the directory list opens the directory; it must not also press "&Open".
  lists_->DirectoryList()->installEventFilter(this);

  fileTypeBox_->setCursorPosition(0);

  openButton_->setDefault(true);

  setTabOrder(fileNameBox_, lists_->FileList());
  setTabOrder(lists_->FileList(), lists_->DriveList());
  setTabOrder(lists_->DriveList(), lists_->DirectoryList());
  setTabOrder(lists_->DirectoryList(), fileTypeBox_);
  setTabOrder(fileTypeBox_, openButton_);
  setTabOrder(openButton_, exitButton_);
  setTabOrder(exitButton_, quitButton_);
  fileNameBox_->setFocus();

  // The file list keeps its start patterns until the file-type text is changed.
  connect(fileTypeBox_, &QLineEdit::textChanged, this,
          [this](const QString& text) { lists_->SetFilter(text.toStdString()); });
  connect(lists_.get(), &FileLists::fileClicked, fileNameBox_, &QLineEdit::setText);
  connect(lists_.get(), &FileLists::fileDoubleClicked, this, [this](const QString& name) {
    fileNameBox_->setText(name);
    Open();
  });
  connect(lists_->FileList(), &QListWidget::currentTextChanged, this, [this](const QString& name) {
    // Moving through the list with the keys picks the file as a click does.
    if (!name.isEmpty() && lists_->FileList()->hasFocus()) fileNameBox_->setText(name);
  });
  connect(openButton_, &QPushButton::clicked, this, &FileReaderWindow::Open);
  connect(exitButton_, &QPushButton::clicked, this, &FileReaderWindow::ExitModule);
  connect(quitButton_, &QPushButton::clicked, this, &FileReaderWindow::QuitProgram);
}

void FileReaderWindow::SetFileTypes(const std::string& text) {
  fileTypeBox_->setText(Q(text));
  fileTypeBox_->setCursorPosition(0);
  // Setting the same text again is no change, yet the caller wants the list to follow it.
  lists_->SetFilter(text);
}

bool FileReaderWindow::SetDirectory(const std::string& directory) {
  return lists_->SetDirectory(directory);
}

void FileReaderWindow::Open() {
  switch (OpenChosenFile(lists_->Directory(), fileNameBox_->text().toStdString(), app_, ui_)) {
    case OpenOutcome::StayOpen:
      return;
    case OpenOutcome::Chosen:
      Leave(FileReaderResult::Chosen);
      return;
    case OpenOutcome::NoFile:
      Leave(FileReaderResult::NoFile);
      return;
    case OpenOutcome::EndProgram:
      Leave(FileReaderResult::EndProgram);
      return;
  }
}

void FileReaderWindow::ExitModule() {
  app_.CurrentFile.clear();
  Leave(FileReaderResult::NoFile);
}

void FileReaderWindow::QuitProgram() {
  app_.CurrentFile.clear();
  Leave(FileReaderResult::Quit);
}

void FileReaderWindow::reject() { ExitModule(); }

void FileReaderWindow::Leave(FileReaderResult result) {
  result_ = result;
  // Hiding ends the modal showing; the caller unloads the reader.
  done(result == FileReaderResult::Chosen ? QDialog::Accepted : QDialog::Rejected);
}

bool FileReaderWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lists_->DirectoryList() && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (QListWidgetItem* item = lists_->DirectoryList()->currentItem())
        emit lists_->DirectoryList()->itemActivated(item);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

FileReaderResult ChooseInputFile(AppState& app, Ui ui, QWidget* parent,
                                 const std::string& fileTypes) {
  FileReaderWindow reader(app, ui, parent);
  if (!fileTypes.empty()) reader.SetFileTypes(fileTypes);
  reader.exec();
  return reader.Result();
}

}  // namespace quorvel
