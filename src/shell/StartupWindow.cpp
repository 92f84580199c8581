#include "shell/StartupWindow.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QUrl>

#include "platform/QtConvert.h"
#include "platform/RecentFiles.h"
#include "platform/qt/WindowBuilder.h"

// The resources live in a static library; their registration must be pulled in by name.
static void InitStartupResources() { Q_INIT_RESOURCE(startup); }

namespace quorvel {
namespace {

const Colour kDarkBlue = MakeColour(0, 0, 64);
const Colour kLightCyan = MakeColour(192, 255, 255);

using K = ControlKind;

constexpr ControlRow kRows[] = {
    {"Picture1", K::Label, "", 1080, 0, 5415, 3615},
    {"Label3", K::Label, kStartupDescription, 480, 3840, 7695, 1575},
    {"Command1", K::Button, "&Convert Mopac Path", 480, 5400, 1935, 375},
    {"Command4", K::Button, "&View MOPAC Vibs.", 480, 5880, 1935, 375},
    {"Command2", K::Button, "&Open XYZ file", 4800, 5400, 1935, 375},
    {"Command3", K::Button, "&Quit", 4800, 5880, 1935, 375},
    {"Label4", K::Label, "&Recent files:", 480, 6330, 1215, 255},
    {"Combo1", K::ComboBox, "", 1740, 6300, 4995, 315},
};

}  // namespace

StartupWindow::StartupWindow(QWidget* parent) : QDialog(parent) {
  InitStartupResources();
  setObjectName("FrmStartup");
  setWindowTitle(Q(kStartupCaption));
  PaintBackground(this, kDarkBlue);
  MoveWindowTwips(this, 135, 390);
  SizeWindowTwips(this, 8040, 6690);

  const WindowControls controls(this, kRows);
  picture_ = controls.Get<QLabel>("Picture1");
  descriptionLabel_ = controls.Get<QLabel>("Label3");
  convertButton_ = controls.Get<QPushButton>("Command1");
  vibrationsButton_ = controls.Get<QPushButton>("Command4");
  openButton_ = controls.Get<QPushButton>("Command2");
  quitButton_ = controls.Get<QPushButton>("Command3");
  recentList_ = controls.Get<QComboBox>("Combo1");
  auto* recentLabel = controls.Get<QLabel>("Label4");
  recentLabel->setBuddy(recentList_);

  picture_->setPixmap(QPixmap(Q(kStartupPicture)));
  picture_->setAlignment(Qt::AlignCenter);
  picture_->setFocusPolicy(Qt::TabFocus);

  descriptionLabel_->setTextFormat(Qt::PlainText);
  descriptionLabel_->setWordWrap(true);
  descriptionLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QPalette text = descriptionLabel_->palette();
  text.setColor(QPalette::WindowText, ToQColor(kLightCyan));
  text.setColor(QPalette::Window, ToQColor(kDarkBlue));
  descriptionLabel_->setPalette(text);
  recentLabel->setPalette(text);
  // A small type, so all seven lines fit the label.
  QFont font = descriptionLabel_->font();
  font.setPointSizeF(8.25);
  descriptionLabel_->setFont(font);

  openButton_->setDefault(true);

  setTabOrder(picture_, convertButton_);
  setTabOrder(convertButton_, openButton_);
  setTabOrder(openButton_, vibrationsButton_);
  setTabOrder(vibrationsButton_, quitButton_);
  setTabOrder(quitButton_, recentList_);

  connect(convertButton_, &QPushButton::clicked, this, [this] { Call(hooks_.convertMopacPath); });
  connect(openButton_, &QPushButton::clicked, this, [this] { Call(hooks_.openXyzFile); });
  connect(vibrationsButton_, &QPushButton::clicked, this, [this] { Call(hooks_.viewMopacVibs); });
  connect(quitButton_, &QPushButton::clicked, this, [this] { Call(hooks_.quit); });
  connect(recentList_, &QComboBox::activated, this, [this](int index) {
    const QString path = recentList_->itemData(index).toString();
    if (!path.isEmpty() && hooks_.openFile) hooks_.openFile(path.toStdString());
  });
  // A file dropped on the window opens as if it had been chosen.
  setAcceptDrops(true);
  ShowRecentFiles();
}

void StartupWindow::ShowRecentFiles() {
  recentList_->clear();
  const QStringList files = RecentFiles(QSettings());
  recentList_->setEnabled(!files.isEmpty());
  recentList_->addItem(files.isEmpty() ? Q("(none yet)") : Q("Choose a file to open"));
  for (const QString& path : files) recentList_->addItem(path, path);
}

void StartupWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls() && event->mimeData()->urls().value(0).isLocalFile())
    event->acceptProposedAction();
}

void StartupWindow::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.isEmpty() || !urls.first().isLocalFile() || !hooks_.openFile) return;
  event->acceptProposedAction();
  const std::string path = urls.first().toLocalFile().toStdString();
  // The drop ends before the file's messages and windows begin.
  QTimer::singleShot(0, this, [this, path] {
    if (hooks_.openFile) hooks_.openFile(path);
  });
}

void StartupWindow::HideAndDisable() {
  hide();
  setEnabled(false);
}

void StartupWindow::ShowAndEnable() {
  setEnabled(true);
  ShowRecentFiles();
  show();
  raise();
  activateWindow();
}

void StartupWindow::reject() { Call(hooks_.quit); }

void StartupWindow::Call(const std::function<void()>& hook) {
  if (hook) hook();
}

}  // namespace quorvel
