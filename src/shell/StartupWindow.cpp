#include "shell/StartupWindow.h"

#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>

#include "platform/qt/WindowLook.h"

// The resources live in a static library; their registration must be pulled in by name.
static void InitStartupResources() { Q_INIT_RESOURCE(startup); }

namespace quorvel {
namespace {

const Colour kDarkBlue = MakeColour(0, 0, 64);
const Colour kLightCyan = MakeColour(192, 255, 255);

QColor ToQColor(Colour c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

}  // namespace

StartupWindow::StartupWindow(QWidget* parent) : QDialog(parent) {
  InitStartupResources();
  setObjectName("FrmStartup");
  setWindowTitle(QString::fromUtf8(kStartupCaption));
  PaintBackground(this, kDarkBlue);
  MoveWindowTwips(this, 135, 390);
  SizeWindowTwips(this, 8040, 6690);

  picture_ = new QLabel(this);
  picture_->setObjectName("Picture1");
  picture_->setPixmap(QPixmap(QString::fromUtf8(kStartupPicture)));
  picture_->setAlignment(Qt::AlignCenter);
  picture_->setFocusPolicy(Qt::TabFocus);
  PlaceTwips(picture_, 1080, 0, 5415, 3615);

  descriptionLabel_ = new QLabel(QString::fromUtf8(kStartupDescription), this);
  descriptionLabel_->setObjectName("Label3");
  descriptionLabel_->setTextFormat(Qt::PlainText);
  descriptionLabel_->setWordWrap(true);
  descriptionLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QPalette text = descriptionLabel_->palette();
  text.setColor(QPalette::WindowText, ToQColor(kLightCyan));
  text.setColor(QPalette::Window, ToQColor(kDarkBlue));
  descriptionLabel_->setPalette(text);
  // A small type, so all seven lines fit the label.
  QFont font = descriptionLabel_->font();
  font.setPointSizeF(8.25);
  descriptionLabel_->setFont(font);
  PlaceTwips(descriptionLabel_, 480, 3840, 7695, 1575);

  const auto button = [this](const char* name, const char* caption, int left, int top) {
    return PlaceControl<QPushButton>(this, name, caption, left, top, 1935, 375);
  };
  convertButton_ = button("Command1", "&Convert Mopac Path", 480, 5400);
  vibrationsButton_ = button("Command4", "&View MOPAC Vibs.", 480, 5880);
  openButton_ = button("Command2", "&Open XYZ file", 4800, 5400);
  quitButton_ = button("Command3", "&Quit", 4800, 5880);
  openButton_->setDefault(true);

  setTabOrder(picture_, convertButton_);
  setTabOrder(convertButton_, openButton_);
  setTabOrder(openButton_, vibrationsButton_);
  setTabOrder(vibrationsButton_, quitButton_);

  connect(convertButton_, &QPushButton::clicked, this, [this] { Call(hooks_.convertMopacPath); });
  connect(openButton_, &QPushButton::clicked, this, [this] { Call(hooks_.openXyzFile); });
  connect(vibrationsButton_, &QPushButton::clicked, this, [this] { Call(hooks_.viewMopacVibs); });
  connect(quitButton_, &QPushButton::clicked, this, [this] { Call(hooks_.quit); });
}

void StartupWindow::HideAndDisable() {
  hide();
  setEnabled(false);
}

void StartupWindow::ShowAndEnable() {
  setEnabled(true);
  show();
  raise();
  activateWindow();
}

void StartupWindow::reject() { Call(hooks_.quit); }

void StartupWindow::Call(const std::function<void()>& hook) {
  if (hook) hook();
}

}  // namespace quorvel
