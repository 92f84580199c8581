#include "analysis/Form4.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <algorithm>

#include "viewer/Form3Layout.h"

namespace quorvel {
namespace {

// The window's inner area: 6345 x 5490 twips outside, less the frame and the caption.
constexpr int kInnerWidthTwips = 6225;
constexpr int kInnerHeightTwips = 5085;

void Place(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                 TwipsToPixels(height));
}

QLabel* MakeCaption(QWidget* parent, const char* name, const char* text) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setObjectName(name);
  // The window is black; the captions keep the style's own background and text colours so
  // they stay readable. An empty palette would inherit the window's black for both.
  const QPalette standard = QApplication::style()->standardPalette();
  QPalette own = label->palette();
  own.setColor(QPalette::Window, standard.color(QPalette::Window));
  own.setColor(QPalette::WindowText, standard.color(QPalette::WindowText));
  label->setAutoFillBackground(true);
  label->setPalette(own);
  return label;
}

}  // namespace

Form4::Form4(QWidget* parent) : QDialog(parent) {
  setObjectName("Form4");
  setWindowTitle(QStringLiteral("Quickview"));
  setModal(true);
  setAutoFillBackground(true);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setFixedSize(TwipsToPixels(kInnerWidthTwips), TwipsToPixels(kInnerHeightTwips));

  Picture1 = new QLabel(this);
  Picture1->setObjectName("Picture1");
  Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Place(Picture1, 960, 0, 4215, 4215);

  Label1 = MakeCaption(this, "Label1", "Anim. speed");
  Place(Label1, 120, 4320, 1215, 255);
  HScroll1 = new QScrollBar(Qt::Horizontal, this);
  HScroll1->setObjectName("HScroll1");
  HScroll1->setRange(QuickviewPlayback::kMinSpeed, QuickviewPlayback::kMaxSpeed);
  HScroll1->setSingleStep(1);
  HScroll1->setPageStep(10);
  Place(HScroll1, 1440, 4320, 1935, 255);
  Command1 = new QPushButton(QString::fromUtf8(playback_.LoopCaption()), this);
  Command1->setObjectName("Command1");
  Place(Command1, 4440, 4260, 1575, 375);

  Label2 = MakeCaption(this, "Label2", "Step #");
  Place(Label2, 120, 4680, 1215, 255);
  HScroll2 = new QScrollBar(Qt::Horizontal, this);
  HScroll2->setObjectName("HScroll2");
  HScroll2->setRange(1, 1);
  HScroll2->setSingleStep(1);
  HScroll2->setPageStep(1);
  Place(HScroll2, 1440, 4680, 1935, 255);
  Text1 = new QLineEdit(this);
  Text1->setObjectName("Text1");
  // It only shows the frame number; typing into it changes nothing.
  Text1->setReadOnly(true);
  Place(Text1, 3480, 4680, 735, 285);
  Command2 = new QPushButton(QStringLiteral("&Quit"), this);
  Command2->setObjectName("Command2");
  Place(Command2, 4440, 4680, 1575, 375);
  for (QPushButton* b : {Command1, Command2}) b->setAutoDefault(false);

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");

  connect(HScroll1, &QScrollBar::valueChanged, this, &Form4::OnSpeedScroll);
  connect(HScroll2, &QScrollBar::valueChanged, this, &Form4::OnFrameScroll);
  connect(Command1, &QPushButton::clicked, this, &Form4::OnLoop);
  connect(Command2, &QPushButton::clicked, this, &QDialog::close);
  connect(Timer1, &QTimer::timeout, this, &Form4::OnTick);
}

Form4::~Form4() = default;

bool Form4::AddFrame(const std::string& path) {
  QImage image;
  if (path.empty() || !image.load(QString::fromStdString(path))) return false;
  frames_.push_back(QPixmap::fromImage(image));
  return true;
}

const QPixmap& Form4::Frame(std::int32_t number) const {
  return frames_.at(static_cast<std::size_t>(number - 1));
}

void Form4::Open() {
  playback_ = QuickviewPlayback(FrameCount());
  Timer1->stop();
  Command1->setText(QString::fromUtf8(playback_.LoopCaption()));
  HScroll2->setEnabled(true);
  {
    const QSignalBlocker block(HScroll2);
    HScroll2->setRange(1, std::max(1, FrameCount()));
    HScroll2->setValue(1);
  }
  {
    // Set so that the change is seen even when the bar already stands at 100.
    const QSignalBlocker block(HScroll1);
    HScroll1->setValue(QuickviewPlayback::kMaxSpeed);
  }
  OnSpeedScroll(HScroll1->value());
  Text1->clear();
  ShowFrame(playback_.VisibleFrame());
}

void Form4::Play() {
  Open();
  exec();
  Timer1->stop();
}

void Form4::ShowFrame(std::int32_t number) {
  if (number < 1 || number > FrameCount()) {
    Picture1->clear();
    shown_ = 0;
    return;
  }
  Picture1->setPixmap(Frame(number));
  shown_ = number;
}

void Form4::OnFrameScroll(int value) {
  const QuickviewPlayback::FrameChange change = playback_.SelectFrame(value);
  Text1->setText(QString::fromStdString(change.text));
  ShowFrame(change.shown);
}

void Form4::OnSpeedScroll(int value) {
  playback_.SetSpeed(value);
  Timer1->setInterval(playback_.IntervalMs());
}

void Form4::OnLoop() {
  playback_.ToggleLoop();
  Command1->setText(QString::fromUtf8(playback_.LoopCaption()));
  HScroll2->setEnabled(playback_.FrameScrollEnabled());
  if (playback_.TimerEnabled())
    Timer1->start();
  else
    Timer1->stop();
}

void Form4::OnTick() { HScroll2->setValue(playback_.NextFrameValue(HScroll2->value())); }

}  // namespace quorvel
