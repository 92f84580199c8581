#include "mopac/ui/ConverterWindow.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QString>

#include "mopac/ui/ConverterAboutWindow.h"
#include "mopac/ui/ConverterHelpWindow.h"
#include "mopac/ui/FileChoiceWindow.h"
#include "mopac/ui/TextViewerWindow.h"
#include "platform/Files.h"
#include "platform/QtConvert.h"
#include "platform/qt/FileLists.h"
#include "platform/qt/WindowBuilder.h"

namespace quorvel {
namespace {

using K = ControlKind;

constexpr ControlRow kRows[] = {
    {"Label3", K::Label,
     "Please enter the names of the input and output files and click on convert or an extract "
     "option.",
     360, 120, 6975, 735},
    {"Picture1", K::Label, "", 4440, 840, 495, 375},
    {"Cmdabout", K::Button, kConverterAboutCaption, 5400, 960, 1695, 375},
    {"Label1", K::Label, "Input file:", 960, 1560, 975, 255},
    {"Label2", K::Label, "Output file:", 5640, 1560, 1095, 255},
    {"Text1", K::TextBox, "", 480, 1800, 2295, 285},
    {"Text2", K::TextBox, "", 5040, 1800, 2295, 285},
    {"Drive1", K::ComboBox, "", 480, 2160, 2295, 315},
    {"Dir1", K::List, "", 480, 2520, 2295, 1380},
    {"File1", K::List, "", 480, 3960, 2295, 1200},
    {"Label5", K::Label, "Filter:", 0, 5280, 495, 255},
    {"Text3", K::TextBox, kConverterInputFilter, 480, 5280, 2295, 285},
    {"Drive2", K::ComboBox, "", 5040, 2160, 2295, 315},
    {"Dir2", K::List, "", 5040, 2520, 2295, 1380},
    {"File2", K::List, "", 5040, 3960, 2295, 1200},
    {"Label6", K::Label, "Filter:", 4560, 5280, 495, 255},
    {"Text4", K::TextBox, kConverterOutputFilter, 5040, 5280, 2295, 285},
    {"Cmdconvert", K::Button, ">>>&Convert >>>", 3000, 1560, 1815, 375},
    {"Cmdhighest", K::Button, "&Extract Highest En.", 3000, 2040, 1815, 375},
    {"Cmdlowest", K::Button, "Extract &Lowest En.", 3000, 2520, 1815, 375},
    {"Cmdnumber", K::Button, "Extract &Step #", 3000, 3000, 1335, 375},
    {"Txtstepnum", K::TextBox, "1", 4440, 3000, 495, 375},
    {"Cmdfileview", K::Button, "&View Files", 3000, 3480, 1815, 375},
    {"Cmdhelp", K::Button, "&Help", 3000, 3960, 1815, 375},
    {"Command1", K::Button, "Close &Window", 3000, 4440, 1815, 375},
    {"Quit", K::Button, "&Quit Program", 3000, 4920, 1815, 375},
};

std::string S(const QLineEdit* box) { return box->text().toStdString(); }

// The converter's small picture: two bonded atoms and an arrow towards a second pair, drawn
// in the sixteen basic colours.
QPixmap ConverterIcon() {
  QPixmap icon(32, 32);
  icon.fill(QColor(255, 255, 224));
  QPainter p(&icon);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(Qt::black, 2));
  p.drawLine(5, 8, 12, 12);
  p.drawLine(20, 20, 27, 24);
  p.setPen(QPen(Qt::darkBlue, 2));
  p.drawLine(10, 22, 17, 14);
  p.drawLine(17, 14, 13, 15);
  p.drawLine(17, 14, 16, 18);
  p.setPen(Qt::black);
  p.setBrush(Qt::red);
  p.drawEllipse(QPoint(5, 8), 4, 4);
  p.drawEllipse(QPoint(20, 20), 4, 4);
  p.setBrush(Qt::gray);
  p.drawEllipse(QPoint(12, 12), 3, 3);
  p.drawEllipse(QPoint(27, 24), 3, 3);
  return icon;
}

// A heading in bold type of `points` points, made smaller only as far as the platform's font
// needs to fit the wrapped text into the label's designed box.
void FitHeading(QLabel* label, int points) {
  QFont font = label->font();
  font.setBold(true);
  constexpr int kSmallest = 8;
  for (font.setPointSize(points); font.pointSize() > kSmallest;
       font.setPointSize(font.pointSize() - 1)) {
    const QRect needed = QFontMetrics(font).boundingRect(
        QRect(0, 0, label->width(), 10000), Qt::TextWordWrap | Qt::AlignLeft, label->text());
    if (needed.height() <= label->height()) break;
  }
  label->setFont(font);
}

}  // namespace

// The window actions the end of a conversion asks for.
class ConverterWindow::ConversionHooks final : public ConverterHooks {
 public:
  explicit ConversionHooks(ConverterWindow& form) : form_(form) {}
  void ShowTextFile(const std::string& path, std::int32_t chunkLimit) override {
    form_.ShowOutputText(path, chunkLimit);
  }
  void ShowViewer() override { form_.OpenViewer(); }

 private:
  ConverterWindow& form_;
};

ConverterWindow::ConverterWindow(AppState& app, Ui ui, QWidget* parent)
    : QDialog(parent), app_(app), ui_(ui) {
  setObjectName("Form1");
  setWindowTitle(Q(kConverterCaption));
  // A window of its own, not a dialog over the startup window: it can be minimised.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  PaintBackground(this);
  SizeWindowTwips(this, 7575, 5685);
  MoveWindowTwips(this, 255, 1215);

  hooks_.quitProgram = [] { QCoreApplication::exit(0); };
  hooks_.endProgram = [] { QCoreApplication::exit(1); };
  ownViewer_ = std::make_unique<TextWindowChunkViewer>(this);
  textViewer_ = ownViewer_.get();

  BuildControls();
  ConnectControls();
  ApplyEnablingRules();
}

ConverterWindow::~ConverterWindow() = default;

void ConverterWindow::SetTextViewer(TextChunkViewer* viewer) {
  textViewer_ = viewer ? viewer : ownViewer_.get();
}

void ConverterWindow::BuildControls() {
  const WindowControls controls(this, kRows);
  auto* title = controls.Get<QLabel>("Label3");
  title->setWordWrap(true);
  FitHeading(title, 15);
  controls.Get<QLabel>("Picture1")->setPixmap(ConverterIcon());
  aboutButton_ = controls.Get<QPushButton>("Cmdabout");
  inputFileBox_ = controls.Get<QLineEdit>("Text1");
  outputFileBox_ = controls.Get<QLineEdit>("Text2");
  inputLists_ = std::make_unique<FileLists>(
      controls.Get<QComboBox>("Drive1"), controls.Get<QListWidget>("Dir1"),
      controls.Get<QListWidget>("File1"), kConverterInputListPattern);
  inputFilterBox_ = controls.Get<QLineEdit>("Text3");
  outputLists_ = std::make_unique<FileLists>(
      controls.Get<QComboBox>("Drive2"), controls.Get<QListWidget>("Dir2"),
      controls.Get<QListWidget>("File2"), kConverterOutputFilter);
  outputFilterBox_ = controls.Get<QLineEdit>("Text4");
  convertButton_ = controls.Get<QPushButton>("Cmdconvert");
  convertButton_->setDefault(true);
  highestButton_ = controls.Get<QPushButton>("Cmdhighest");
  lowestButton_ = controls.Get<QPushButton>("Cmdlowest");
  stepButton_ = controls.Get<QPushButton>("Cmdnumber");
  stepNumberBox_ = controls.Get<QLineEdit>("Txtstepnum");
  viewFilesButton_ = controls.Get<QPushButton>("Cmdfileview");
  helpButton_ = controls.Get<QPushButton>("Cmdhelp");
  closeButton_ = controls.Get<QPushButton>("Command1");
  quitButton_ = controls.Get<QPushButton>("Quit");
  for (QPushButton* b : {aboutButton_, highestButton_, lowestButton_, stepButton_, viewFilesButton_,
                         helpButton_, closeButton_, quitButton_})
    b->setAutoDefault(false);
}

void ConverterWindow::ConnectControls() {
  for (QLineEdit* b : {inputFileBox_, outputFileBox_, stepNumberBox_})
    connect(b, &QLineEdit::textChanged, this, &ConverterWindow::ApplyEnablingRules);
  connect(inputFilterBox_, &QLineEdit::textChanged, this,
          [this](const QString& text) { inputLists_->SetFilter(text.toStdString()); });
  connect(outputFilterBox_, &QLineEdit::textChanged, this,
          [this](const QString& text) { outputLists_->SetFilter(text.toStdString()); });
  connect(inputLists_.get(), &FileLists::fileClicked, inputFileBox_, &QLineEdit::setText);
  connect(outputLists_.get(), &FileLists::fileClicked, outputFileBox_, &QLineEdit::setText);

  connect(convertButton_, &QPushButton::clicked, this, &ConverterWindow::ConvertAll);
  connect(highestButton_, &QPushButton::clicked, this, &ConverterWindow::ExtractHighest);
  connect(lowestButton_, &QPushButton::clicked, this, &ConverterWindow::ExtractLowest);
  connect(stepButton_, &QPushButton::clicked, this, &ConverterWindow::ExtractNumber);
  connect(viewFilesButton_, &QPushButton::clicked, this, &ConverterWindow::ViewFiles);
  connect(helpButton_, &QPushButton::clicked, this, [this] {
    if (!helpWindow_) helpWindow_ = new ConverterHelpWindow(this);
    helpWindow_->show();
    helpWindow_->raise();
    helpWindow_->activateWindow();
  });
  connect(aboutButton_, &QPushButton::clicked, this, [this] {
    if (!aboutWindow_) aboutWindow_ = new ConverterAboutWindow(this);
    aboutWindow_->show();
    aboutWindow_->raise();
    aboutWindow_->activateWindow();
  });
  connect(closeButton_, &QPushButton::clicked, this, &ConverterWindow::CloseWindow);
  connect(quitButton_, &QPushButton::clicked, this, [this] {
    if (hooks_.quitProgram) hooks_.quitProgram();
  });
}

void ConverterWindow::ApplyEnablingRules() {
  const bool input = !inputFileBox_->text().isEmpty();
  const bool output = !outputFileBox_->text().isEmpty();
  const bool number = !stepNumberBox_->text().isEmpty();
  convertButton_->setEnabled(input && output);
  highestButton_->setEnabled(input && output);
  lowestButton_->setEnabled(input && output);
  stepButton_->setEnabled(input && output && number);
  viewFilesButton_->setEnabled(input || output);
}

ConverterFields ConverterWindow::Fields() const {
  ConverterFields fields;
  fields.inputDirectory = inputLists_->Directory();
  fields.inputName = S(inputFileBox_);
  fields.outputDirectory = outputLists_->Directory();
  fields.outputName = S(outputFileBox_);
  fields.pointNumber = S(stepNumberBox_);
  return fields;
}

bool ConverterWindow::SetInputDirectory(const std::string& directory) {
  return inputLists_->SetDirectory(directory);
}

bool ConverterWindow::SetOutputDirectory(const std::string& directory) {
  return outputLists_->SetDirectory(directory);
}

void ConverterWindow::RunConversion(ConversionOutcome (*operation)(const ConverterFields&,
                                                                   AppState&, Ui&,
                                                                   ConverterHooks&)) {
  ConversionHooks hooks(*this);
  const ConversionOutcome outcome = operation(Fields(), app_, ui_, hooks);
  if (outcome == ConversionOutcome::EndProgram) {
    EndProgram();
    return;
  }
  // The lists show the file just written (and the backup of a converted input).
  inputLists_->Refresh();
  outputLists_->Refresh();
}

void ConverterWindow::ConvertAll() { RunConversion(&ConvertAllPoints); }
void ConverterWindow::ExtractHighest() { RunConversion(&ExtractHighestEnergy); }
void ConverterWindow::ExtractLowest() { RunConversion(&ExtractLowestEnergy); }
void ConverterWindow::ExtractNumber() { RunConversion(&ExtractPointNumber); }

void ConverterWindow::ShowOutputText(const std::string& path, std::int32_t chunkLimit) {
  if (ending_) return;
  if (ShowTextFile(path, chunkLimit, ui_.dialogs, *textViewer_) == TextViewOutcome::EndProgram)
    EndProgram();
}

void ConverterWindow::OpenViewer() {
  if (ending_) return;
  hide();
  setEnabled(false);
  if (hooks_.showViewer) hooks_.showViewer();
}

void ConverterWindow::RestoreAfterViewer() {
  if (isHidden() && !isEnabled()) {
    setEnabled(true);
    show();
    raise();
    activateWindow();
  }
}

void ConverterWindow::ViewFiles() {
  const ConverterFields f = Fields();
  FileViewChoice choice;
  choice.inputName = f.inputName;
  choice.inputPath = JoinPath(f.inputDirectory, f.inputName);
  choice.outputName = f.outputName;
  choice.outputPath = JoinPath(f.outputDirectory, f.outputName);
  // Made afresh from the names on every opening, and gone after "&Cancel".
  FileChoiceWindow* shown = nullptr;
  FileChoiceWindow dialog(
      choice,
      [this, &shown](const std::string& path) {
        ShowOutputText(path, kFileChoiceViewChunk);
        if (ending_ && shown) shown->reject();
      },
      this);
  shown = &dialog;
  dialog.exec();
}

void ConverterWindow::CloseWindow() {
  hide();
  if (hooks_.closed) hooks_.closed();
}

void ConverterWindow::reject() { CloseWindow(); }

void ConverterWindow::EndProgram() {
  ending_ = true;
  if (hooks_.endProgram) hooks_.endProgram();
}

}  // namespace quorvel
