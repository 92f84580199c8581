#include "analysis/ui/MonitorFileWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>

#include "analysis/MonitorFile.h"
#include "platform/Colour.h"
#include "platform/Files.h"
#include "platform/QtConvert.h"
#include "platform/Twips.h"
#include "platform/qt/FileLists.h"
#include "platform/qt/WindowBuilder.h"

namespace quorvel {

namespace {

constexpr int kWidthTwips = 6360;
constexpr int kHeightTwips = 4020;

using K = ControlKind;

constexpr ControlRow kRows[] = {
    {"Label1", K::Label, kFileMonitorExplanation, 120, 60, 6120, 1380},
    {"Label2", K::Label, "Filename:", 120, 1500, 900, 285},
    {"Text1", K::TextBox, "", 1080, 1470, 3240, 315},
    {"File1", K::List, "", 120, 1860, 2055, 2040},
    {"Dir1", K::List, "", 2280, 1860, 2055, 1620},
    {"Drive1", K::ComboBox, "", 2280, 3540, 2055, 315},
    {"Command1", K::Button, "&Create Monitor File", 4440, 1860, 1800, 375},
    {"Command2", K::Button, "E&xit Window", 4440, 2340, 1800, 375},
};

}  // namespace

MonitorFileWindow::MonitorFileWindow(const AppState& app, Ui ui, const std::string& directory,
                                     QWidget* parent)
    : QWidget(parent, Qt::Window), app_(app), ui_(ui) {
  setObjectName("FrmFileMonitor");
  setWindowTitle(Q(kMonitorFileCaption));
  BuildControls();
  SetDirectory(directory);
}

MonitorFileWindow::~MonitorFileWindow() = default;

void MonitorFileWindow::BuildControls() {
  PaintBackground(this, kLightYellow);
  QFont small = font();
  small.setPixelSize(11);
  setFont(small);
  SizeWindowTwips(this, kWidthTwips, kHeightTwips);

  const WindowControls controls(this, kRows);
  auto* explanation = controls.Get<QLabel>("Label1");
  explanation->setWordWrap(true);
  explanation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  fileNameBox_ = controls.Get<QLineEdit>("Text1");
  // The file list shows every file: a monitor file may be given any name.
  lists_ = new FileLists(controls.Get<QComboBox>("Drive1"), controls.Get<QListWidget>("Dir1"),
                         controls.Get<QListWidget>("File1"), "*.*");
  createButton_ = controls.Get<QPushButton>("Command1");
  exitButton_ = controls.Get<QPushButton>("Command2");
  for (QPushButton* b : {createButton_, exitButton_}) b->setAutoDefault(false);

  connect(createButton_, &QPushButton::clicked, this, &MonitorFileWindow::CreateFile);
  connect(exitButton_, &QPushButton::clicked, this, &QWidget::close);
  connect(lists_, &FileLists::fileClicked, fileNameBox_, &QLineEdit::setText);
}

std::string MonitorFileWindow::Directory() const { return lists_->Directory(); }

void MonitorFileWindow::SetDirectory(const std::string& directory) {
  // A directory that cannot be listed leaves the lists where they were.
  lists_->SetDirectory(directory);
}

void MonitorFileWindow::CreateFile() {
  const MonitorFileOutcome outcome =
      CreateMonitorFile(app_, Directory(), fileNameBox_->text().toStdString(), ui_);
  if (outcome == MonitorFileOutcome::Written) {
    close();
    return;
  }
  if (outcome == MonitorFileOutcome::Failed) lists_->Refresh();
}

}  // namespace quorvel
