#include "analysis/ui/QuickviewWindow.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <algorithm>

#include "platform/Twips.h"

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

QuickviewWindow::QuickviewWindow(QWidget* parent) : QDialog(parent) {
  setObjectName("Form4");
  setWindowTitle(QStringLiteral("Quickview"));
  setModal(true);
  setAutoFillBackground(true);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setFixedSize(TwipsToPixels(kInnerWidthTwips), TwipsToPixels(kInnerHeightTwips));

  picture_ = new QLabel(this);
  picture_->setObjectName("Picture1");
  picture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Place(picture_, 960, 0, 4215, 4215);

  speedLabel_ = MakeCaption(this, "Label1", "Anim. speed");
  Place(speedLabel_, 120, 4320, 1215, 255);
  speedScroll_ = new QScrollBar(Qt::Horizontal, this);
  speedScroll_->setObjectName("HScroll1");
  speedScroll_->setRange(QuickviewPlayback::kMinSpeed, QuickviewPlayback::kMaxSpeed);
  speedScroll_->setSingleStep(1);
  speedScroll_->setPageStep(10);
  Place(speedScroll_, 1440, 4320, 1935, 255);
  loopButton_ = new QPushButton(QString::fromUtf8(playback_.LoopCaption()), this);
  loopButton_->setObjectName("Command1");
  Place(loopButton_, 4440, 4260, 1575, 375);

  frameLabel_ = MakeCaption(this, "Label2", "Step #");
  Place(frameLabel_, 120, 4680, 1215, 255);
  frameScroll_ = new QScrollBar(Qt::Horizontal, this);
  frameScroll_->setObjectName("HScroll2");
  frameScroll_->setRange(1, 1);
  frameScroll_->setSingleStep(1);
  frameScroll_->setPageStep(1);
  Place(frameScroll_, 1440, 4680, 1935, 255);
  frameBox_ = new QLineEdit(this);
  frameBox_->setObjectName("Text1");
  // It only shows the frame number; typing into it changes nothing.
  frameBox_->setReadOnly(true);
  Place(frameBox_, 3480, 4680, 735, 285);
  quitButton_ = new QPushButton(QStringLiteral("&Quit"), this);
  quitButton_->setObjectName("Command2");
  Place(quitButton_, 4440, 4680, 1575, 375);
  for (QPushButton* b : {loopButton_, quitButton_}) b->setAutoDefault(false);

  loopTimer_ = new QTimer(this);
  loopTimer_->setObjectName("Timer1");

  connect(speedScroll_, &QScrollBar::valueChanged, this, &QuickviewWindow::OnSpeedScroll);
  connect(frameScroll_, &QScrollBar::valueChanged, this, &QuickviewWindow::OnFrameScroll);
  connect(loopButton_, &QPushButton::clicked, this, &QuickviewWindow::OnLoop);
  connect(quitButton_, &QPushButton::clicked, this, &QDialog::close);
  connect(loopTimer_, &QTimer::timeout, this, &QuickviewWindow::OnTick);
}

QuickviewWindow::~QuickviewWindow() = default;

bool QuickviewWindow::AddFrame(const std::string& path) {
  QImage image;
  if (path.empty() || !image.load(QString::fromStdString(path))) return false;
  frames_.push_back(QPixmap::fromImage(image));
  return true;
}

const QPixmap& QuickviewWindow::Frame(std::int32_t number) const {
  return frames_.at(static_cast<std::size_t>(number - 1));
}

void QuickviewWindow::Open() {
  playback_ = QuickviewPlayback(FrameCount());
  loopTimer_->stop();
  loopButton_->setText(QString::fromUtf8(playback_.LoopCaption()));
  frameScroll_->setEnabled(true);
  {
    const QSignalBlocker block(frameScroll_);
    frameScroll_->setRange(1, std::max(1, FrameCount()));
    frameScroll_->setValue(1);
  }
  {
    // Set so that the change is seen even when the bar already stands at 100.
    const QSignalBlocker block(speedScroll_);
    speedScroll_->setValue(QuickviewPlayback::kMaxSpeed);
  }
  OnSpeedScroll(speedScroll_->value());
  frameBox_->clear();
  ShowFrame(playback_.VisibleFrame());
}

void QuickviewWindow::Play() {
  Open();
  exec();
  loopTimer_->stop();
}

void QuickviewWindow::ShowFrame(std::int32_t number) {
  if (number < 1 || number > FrameCount()) {
    picture_->clear();
    shown_ = 0;
    return;
  }
  picture_->setPixmap(Frame(number));
  shown_ = number;
}

void QuickviewWindow::OnFrameScroll(int value) {
  const QuickviewPlayback::FrameChange change = playback_.SelectFrame(value);
  frameBox_->setText(QString::fromStdString(change.text));
  ShowFrame(change.shown);
}

void QuickviewWindow::OnSpeedScroll(int value) {
  playback_.SetSpeed(value);
  loopTimer_->setInterval(playback_.IntervalMs());
}

void QuickviewWindow::OnLoop() {
  playback_.ToggleLoop();
  loopButton_->setText(QString::fromUtf8(playback_.LoopCaption()));
  frameScroll_->setEnabled(playback_.FrameScrollEnabled());
  if (playback_.TimerEnabled())
    loopTimer_->start();
  else
    loopTimer_->stop();
}

void QuickviewWindow::OnTick() {
  frameScroll_->setValue(playback_.NextFrameValue(frameScroll_->value()));
}

}  // namespace quorvel
