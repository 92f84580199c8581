#include "mopac/Form1.h"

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

#include "mopac/ConvAbout.h"
#include "mopac/ConvHelp.h"
#include "mopac/FileLists.h"
#include "mopac/Form2.h"
#include "mopac/FrmFiles.h"
#include "mopac/WindowLook.h"
#include "platform/Files.h"

namespace quorvel {
namespace {

QString Q(const char* text) { return QString::fromUtf8(text); }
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
class Form1::ConversionHooks final : public ConverterHooks {
 public:
  explicit ConversionHooks(Form1& form) : form_(form) {}
  void ShowTextFile(const std::string& path, std::int32_t chunkLimit) override {
    form_.ShowOutputText(path, chunkLimit);
  }
  void ShowViewer() override { form_.OpenViewer(); }

 private:
  Form1& form_;
};

Form1::Form1(AppState& app, Ui ui, QWidget* parent) : QDialog(parent), app_(app), ui_(ui) {
  setObjectName("Form1");
  setWindowTitle(Q(kForm1Caption));
  // A window of its own, not a dialog over the startup window: it can be minimised.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  PaintBackground(this);
  SizeWindowTwips(this, 7575, 5685);
  MoveWindowTwips(this, 255, 1215);

  hooks_.quitProgram = [] { QCoreApplication::exit(0); };
  hooks_.endProgram = [] { QCoreApplication::exit(1); };
  ownViewer_ = std::make_unique<Form2Viewer>(this);
  textViewer_ = ownViewer_.get();

  BuildControls();
  ConnectControls();
  ApplyEnablingRules();
}

Form1::~Form1() = default;

void Form1::SetTextViewer(TextChunkViewer* viewer) {
  textViewer_ = viewer ? viewer : ownViewer_.get();
}

void Form1::BuildControls() {
  const auto label = [this](const char* name, const char* text, int l, int t, int w, int h) {
    return PlaceControl<QLabel>(this, name, text, l, t, w, h);
  };
  const auto box = [this](const char* name, const char* text, int l, int t, int w, int h) {
    return PlaceControl<QLineEdit>(this, name, text, l, t, w, h);
  };
  const auto button = [this](const char* name, const char* caption, int l, int t, int w, int h) {
    return PlaceControl<QPushButton>(this, name, caption, l, t, w, h);
  };

  Label3 = label("Label3",
                 "Please enter the names of the input and output files and click on convert or "
                 "an extract option.",
                 360, 120, 6975, 735);
  Label3->setWordWrap(true);
  FitHeading(Label3, 15);

  Picture1 = label("Picture1", "", 4440, 840, 495, 375);
  Picture1->setPixmap(ConverterIcon());
  Cmdabout = button("Cmdabout", kForm1AboutCaption, 5400, 960, 1695, 375);
  Cmdabout->setAutoDefault(false);

  Label1 = label("Label1", "Input file:", 960, 1560, 975, 255);
  Label2 = label("Label2", "Output file:", 5640, 1560, 1095, 255);
  Text1 = box("Text1", "", 480, 1800, 2295, 285);
  Text2 = box("Text2", "", 5040, 1800, 2295, 285);

  inputLists_ =
      std::make_unique<FileLists>(this, "Drive1", "Dir1", "File1", kForm1InputListPattern);
  PlaceTwips(inputLists_->DriveList(), 480, 2160, 2295, 315);
  PlaceTwips(inputLists_->DirectoryList(), 480, 2520, 2295, 1380);
  PlaceTwips(inputLists_->FileList(), 480, 3960, 2295, 1200);
  Label5 = label("Label5", "Filter:", 0, 5280, 495, 255);
  Text3 = box("Text3", kForm1InputFilter, 480, 5280, 2295, 285);

  outputLists_ = std::make_unique<FileLists>(this, "Drive2", "Dir2", "File2", kForm1OutputFilter);
  PlaceTwips(outputLists_->DriveList(), 5040, 2160, 2295, 315);
  PlaceTwips(outputLists_->DirectoryList(), 5040, 2520, 2295, 1380);
  PlaceTwips(outputLists_->FileList(), 5040, 3960, 2295, 1200);
  Label6 = label("Label6", "Filter:", 4560, 5280, 495, 255);
  Text4 = box("Text4", kForm1OutputFilter, 5040, 5280, 2295, 285);

  Cmdconvert = button("Cmdconvert", ">>>&Convert >>>", 3000, 1560, 1815, 375);
  Cmdconvert->setDefault(true);
  Cmdhighest = button("Cmdhighest", "&Extract Highest En.", 3000, 2040, 1815, 375);
  Cmdlowest = button("Cmdlowest", "Extract &Lowest En.", 3000, 2520, 1815, 375);
  Cmdnumber = button("Cmdnumber", "Extract &Step #", 3000, 3000, 1335, 375);
  Txtstepnum = box("Txtstepnum", "1", 4440, 3000, 495, 375);
  Cmdfileview = button("Cmdfileview", "&View Files", 3000, 3480, 1815, 375);
  Cmdhelp = button("Cmdhelp", "&Help", 3000, 3960, 1815, 375);
  Command1 = button("Command1", "Close &Window", 3000, 4440, 1815, 375);
  Quit = button("Quit", "&Quit Program", 3000, 4920, 1815, 375);
  for (QPushButton* b : {Cmdhighest, Cmdlowest, Cmdnumber, Cmdfileview, Cmdhelp, Command1, Quit})
    b->setAutoDefault(false);
}

void Form1::ConnectControls() {
  for (QLineEdit* b : {Text1, Text2, Txtstepnum})
    connect(b, &QLineEdit::textChanged, this, &Form1::ApplyEnablingRules);
  connect(Text3, &QLineEdit::textChanged, this,
          [this](const QString& text) { inputLists_->SetFilter(text.toStdString()); });
  connect(Text4, &QLineEdit::textChanged, this,
          [this](const QString& text) { outputLists_->SetFilter(text.toStdString()); });
  connect(inputLists_.get(), &FileLists::fileClicked, Text1, &QLineEdit::setText);
  connect(outputLists_.get(), &FileLists::fileClicked, Text2, &QLineEdit::setText);

  connect(Cmdconvert, &QPushButton::clicked, this, &Form1::ConvertAll);
  connect(Cmdhighest, &QPushButton::clicked, this, &Form1::ExtractHighest);
  connect(Cmdlowest, &QPushButton::clicked, this, &Form1::ExtractLowest);
  connect(Cmdnumber, &QPushButton::clicked, this, &Form1::ExtractNumber);
  connect(Cmdfileview, &QPushButton::clicked, this, &Form1::ViewFiles);
  connect(Cmdhelp, &QPushButton::clicked, this, [this] {
    if (!helpWindow_) helpWindow_ = new Frmhelp(this);
    helpWindow_->show();
    helpWindow_->raise();
    helpWindow_->activateWindow();
  });
  connect(Cmdabout, &QPushButton::clicked, this, [this] {
    if (!aboutWindow_) aboutWindow_ = new Frmabout(this);
    aboutWindow_->show();
    aboutWindow_->raise();
    aboutWindow_->activateWindow();
  });
  connect(Command1, &QPushButton::clicked, this, &Form1::CloseWindow);
  connect(Quit, &QPushButton::clicked, this, [this] {
    if (hooks_.quitProgram) hooks_.quitProgram();
  });
}

void Form1::ApplyEnablingRules() {
  const bool input = !Text1->text().isEmpty();
  const bool output = !Text2->text().isEmpty();
  const bool number = !Txtstepnum->text().isEmpty();
  Cmdconvert->setEnabled(input && output);
  Cmdhighest->setEnabled(input && output);
  Cmdlowest->setEnabled(input && output);
  Cmdnumber->setEnabled(input && output && number);
  Cmdfileview->setEnabled(input || output);
}

ConverterFields Form1::Fields() const {
  ConverterFields fields;
  fields.inputDirectory = inputLists_->Directory();
  fields.inputName = S(Text1);
  fields.outputDirectory = outputLists_->Directory();
  fields.outputName = S(Text2);
  fields.pointNumber = S(Txtstepnum);
  return fields;
}

bool Form1::SetInputDirectory(const std::string& directory) {
  return inputLists_->SetDirectory(directory);
}

bool Form1::SetOutputDirectory(const std::string& directory) {
  return outputLists_->SetDirectory(directory);
}

void Form1::RunConversion(ConversionOutcome (*operation)(const ConverterFields&, AppState&, Ui&,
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

void Form1::ConvertAll() { RunConversion(&ConvertAllPoints); }
void Form1::ExtractHighest() { RunConversion(&ExtractHighestEnergy); }
void Form1::ExtractLowest() { RunConversion(&ExtractLowestEnergy); }
void Form1::ExtractNumber() { RunConversion(&ExtractPointNumber); }

void Form1::ShowOutputText(const std::string& path, std::int32_t chunkLimit) {
  if (ending_) return;
  if (ShowTextFile(path, chunkLimit, ui_.dialogs, *textViewer_) == TextViewOutcome::EndProgram)
    EndProgram();
}

void Form1::OpenViewer() {
  if (ending_) return;
  hide();
  setEnabled(false);
  if (hooks_.showViewer) hooks_.showViewer();
}

void Form1::RestoreAfterViewer() {
  if (isHidden() && !isEnabled()) {
    setEnabled(true);
    show();
    raise();
    activateWindow();
  }
}

void Form1::ViewFiles() {
  const ConverterFields f = Fields();
  FileViewChoice choice;
  choice.inputName = f.inputName;
  choice.inputPath = JoinPath(f.inputDirectory, f.inputName);
  choice.outputName = f.outputName;
  choice.outputPath = JoinPath(f.outputDirectory, f.outputName);
  // Made afresh from the names on every opening, and gone after "&Cancel".
  Frmfileselect* shown = nullptr;
  Frmfileselect dialog(
      choice,
      [this, &shown](const std::string& path) {
        ShowOutputText(path, kFileChoiceViewChunk);
        if (ending_ && shown) shown->reject();
      },
      this);
  shown = &dialog;
  dialog.exec();
}

void Form1::CloseWindow() {
  hide();
  if (hooks_.closed) hooks_.closed();
}

void Form1::reject() { CloseWindow(); }

void Form1::EndProgram() {
  ending_ = true;
  if (hooks_.endProgram) hooks_.endProgram();
}

}  // namespace quorvel
