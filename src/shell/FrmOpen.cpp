#include "shell/FrmOpen.h"

#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "mopac/FileLists.h"
#include "mopac/WindowLook.h"

namespace quorvel {
namespace {

QString Q(const char* text) { return QString::fromUtf8(text); }

}  // namespace

FrmOpen::FrmOpen(AppState& app, Ui ui, QWidget* parent) : QDialog(parent), app_(app), ui_(ui) {
  setObjectName("FrmOpen");
  setWindowTitle(Q(kFrmOpenCaption));
  setModal(true);
  PaintBackground(this);
  MoveWindowTwips(this, 870, 1500);
  SizeWindowTwips(this, 7365, 3840);
  // Loading the reader forgets any earlier choice.
  app_.CurrentFile.clear();
  BuildControls();
}

FrmOpen::~FrmOpen() = default;

void FrmOpen::BuildControls() {
  const auto label = [this](const char* name, const char* text, int l, int t, int w, int h) {
    return PlaceControl<QLabel>(this, name, text, l, t, w, h);
  };
  const auto box = [this](const char* name, const char* text, int l, int t, int w, int h) {
    return PlaceControl<QLineEdit>(this, name, text, l, t, w, h);
  };
  const auto button = [this](const char* name, const char* caption, int l, int t, int w, int h) {
    auto* b = PlaceControl<QPushButton>(this, name, caption, l, t, w, h);
    b->setAutoDefault(false);
    return b;
  };

  Label3 = label("Label3", "Please enter the file name you wish to view ", 360, 240, 6975, 495);
  // Large bold type, 15 point, made smaller only as far as needed for the heading to fit the
  // label with this platform's fonts.
  QFont heading = Label3->font();
  heading.setBold(true);
  for (int points = 15; points >= 8; --points) {
    heading.setPointSize(points);
    if (QFontMetrics(heading).horizontalAdvance(Label3->text()) <= Label3->width()) break;
  }
  Label3->setFont(heading);
  Label1 = label("Label1", "Input file:", 720, 840, 975, 255);
  Text1 = box("Text1", "", 720, 1080, 2295, 285);

  lists_ = std::make_unique<FileLists>(this, "Drive1", "Dir1", "File1", kFrmOpenStartPattern);
  PlaceTwips(lists_->FileList(), 720, 1440, 2295, 1590);
  PlaceTwips(lists_->DriveList(), 3120, 1080, 2295, 315);
  PlaceTwips(lists_->DirectoryList(), 3120, 1440, 2295, 1605);
  // Enter in the directory list opens the directory; it must not also press "&Open".
  lists_->DirectoryList()->installEventFilter(this);

  Label5 = label("Label5", "File type:", 720, 3120, 1215, 255);
  Text3 = box("Text3", kFrmOpenFileTypes, 720, 3360, 3015, 285);
  Text3->setCursorPosition(0);

  Cmdopen = button("Cmdopen", "&Open", 5520, 1080, 1575, 495);
  Cmdopen->setDefault(true);
  Command1 = button("Command1", "E&xit Module", 5520, 1800, 1575, 495);
  Cmdquit = button("Cmdquit", "&Quit Program", 5520, 2520, 1575, 495);

  setTabOrder(Text1, lists_->FileList());
  setTabOrder(lists_->FileList(), lists_->DriveList());
  setTabOrder(lists_->DriveList(), lists_->DirectoryList());
  setTabOrder(lists_->DirectoryList(), Text3);
  setTabOrder(Text3, Cmdopen);
  setTabOrder(Cmdopen, Command1);
  setTabOrder(Command1, Cmdquit);
  Text1->setFocus();

  // The file list keeps "*.xyz" until the file-type text is changed.
  connect(Text3, &QLineEdit::textChanged, this,
          [this](const QString& text) { lists_->SetFilter(text.toStdString()); });
  connect(lists_.get(), &FileLists::fileClicked, Text1, &QLineEdit::setText);
  connect(lists_.get(), &FileLists::fileDoubleClicked, this, [this](const QString& name) {
    Text1->setText(name);
    Open();
  });
  connect(lists_->FileList(), &QListWidget::currentTextChanged, this, [this](const QString& name) {
    // Moving through the list with the keys picks the file as a click does.
    if (!name.isEmpty() && lists_->FileList()->hasFocus()) Text1->setText(name);
  });
  connect(Cmdopen, &QPushButton::clicked, this, &FrmOpen::Open);
  connect(Command1, &QPushButton::clicked, this, &FrmOpen::ExitModule);
  connect(Cmdquit, &QPushButton::clicked, this, &FrmOpen::QuitProgram);
}

void FrmOpen::SetFileTypes(const std::string& text) {
  Text3->setText(QString::fromStdString(text));
  Text3->setCursorPosition(0);
  // Setting the same text again is no change, yet the caller wants the list to follow it.
  lists_->SetFilter(text);
}

bool FrmOpen::SetDirectory(const std::string& directory) { return lists_->SetDirectory(directory); }

void FrmOpen::Open() {
  switch (OpenChosenFile(lists_->Directory(), Text1->text().toStdString(), app_, ui_)) {
    case OpenOutcome::StayOpen:
      return;
    case OpenOutcome::Chosen:
      Leave(FrmOpenResult::Chosen);
      return;
    case OpenOutcome::NoFile:
      Leave(FrmOpenResult::NoFile);
      return;
    case OpenOutcome::EndProgram:
      Leave(FrmOpenResult::EndProgram);
      return;
  }
}

void FrmOpen::ExitModule() {
  app_.CurrentFile.clear();
  Leave(FrmOpenResult::NoFile);
}

void FrmOpen::QuitProgram() {
  app_.CurrentFile.clear();
  Leave(FrmOpenResult::Quit);
}

void FrmOpen::reject() { ExitModule(); }

void FrmOpen::Leave(FrmOpenResult result) {
  result_ = result;
  // Hiding ends the modal showing; the caller unloads the reader.
  done(result == FrmOpenResult::Chosen ? QDialog::Accepted : QDialog::Rejected);
}

bool FrmOpen::eventFilter(QObject* watched, QEvent* event) {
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

FrmOpenResult ChooseInputFile(AppState& app, Ui ui, QWidget* parent, const std::string& fileTypes) {
  FrmOpen reader(app, ui, parent);
  if (!fileTypes.empty()) reader.SetFileTypes(fileTypes);
  reader.exec();
  return reader.Result();
}

}  // namespace quorvel
