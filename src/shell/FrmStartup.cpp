#include "shell/FrmStartup.h"

#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>

#include "mopac/WindowLook.h"

// The resources live in a static library; their registration must be pulled in by name.
static void InitStartupResources() { Q_INIT_RESOURCE(startup); }

namespace quorvel {
namespace {

const Colour kDarkBlue = MakeColour(0, 0, 64);
const Colour kLightCyan = MakeColour(192, 255, 255);

QColor ToQColor(Colour c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

}  // namespace

FrmStartup::FrmStartup(QWidget* parent) : QDialog(parent) {
  InitStartupResources();
  setObjectName("FrmStartup");
  setWindowTitle(QString::fromUtf8(kFrmStartupCaption));
  PaintBackground(this, kDarkBlue);
  MoveWindowTwips(this, 135, 390);
  SizeWindowTwips(this, 8040, 6690);

  Picture1 = new QLabel(this);
  Picture1->setObjectName("Picture1");
  Picture1->setPixmap(QPixmap(QString::fromUtf8(kStartupPicture)));
  Picture1->setAlignment(Qt::AlignCenter);
  Picture1->setFocusPolicy(Qt::TabFocus);
  PlaceTwips(Picture1, 1080, 0, 5415, 3615);

  Label3 = new QLabel(QString::fromUtf8(kStartupDescription), this);
  Label3->setObjectName("Label3");
  Label3->setTextFormat(Qt::PlainText);
  Label3->setWordWrap(true);
  Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QPalette text = Label3->palette();
  text.setColor(QPalette::WindowText, ToQColor(kLightCyan));
  text.setColor(QPalette::Window, ToQColor(kDarkBlue));
  Label3->setPalette(text);
  // The design's small type, so all seven lines fit the label.
  QFont font = Label3->font();
  font.setPointSizeF(8.25);
  Label3->setFont(font);
  PlaceTwips(Label3, 480, 3840, 7695, 1575);

  const auto button = [this](const char* name, const char* caption, int left, int top) {
    return PlaceControl<QPushButton>(this, name, caption, left, top, 1935, 375);
  };
  Command1 = button("Command1", "&Convert Mopac Path", 480, 5400);
  Command4 = button("Command4", "&View MOPAC Vibs.", 480, 5880);
  Command2 = button("Command2", "&Open XYZ file", 4800, 5400);
  Command3 = button("Command3", "&Quit", 4800, 5880);
  Command2->setDefault(true);

  setTabOrder(Picture1, Command1);
  setTabOrder(Command1, Command2);
  setTabOrder(Command2, Command4);
  setTabOrder(Command4, Command3);

  connect(Command1, &QPushButton::clicked, this, [this] { Call(hooks_.convertMopacPath); });
  connect(Command2, &QPushButton::clicked, this, [this] { Call(hooks_.openXyzFile); });
  connect(Command4, &QPushButton::clicked, this, [this] { Call(hooks_.viewMopacVibs); });
  connect(Command3, &QPushButton::clicked, this, [this] { Call(hooks_.quit); });
}

void FrmStartup::HideAndDisable() {
  hide();
  setEnabled(false);
}

void FrmStartup::ShowAndEnable() {
  setEnabled(true);
  show();
  raise();
  activateWindow();
}

void FrmStartup::reject() { Call(hooks_.quit); }

void FrmStartup::Call(const std::function<void()>& hook) {
  if (hook) hook();
}

}  // namespace quorvel
