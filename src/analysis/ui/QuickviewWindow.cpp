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

#include "platform/QtConvert.h"
#include "platform/Twips.h"
#include "platform/qt/WindowBuilder.h"

namespace quorvel {
namespace {

// The window's inner area: 6345 x 5490 twips outside, less the frame and the caption.
constexpr int kInnerWidthTwips = 6225;
constexpr int kInnerHeightTwips = 5085;

using K = ControlKind;

constexpr ControlRow kRows[] = {
    {"Picture1", K::Label, "", 960, 0, 4215, 4215},
    {"Label1", K::Label, "Anim. speed", 120, 4320, 1215, 255},
    {"HScroll1", K::ScrollBar, "", 1440, 4320, 1935, 255},
    {"Command1", K::Button, "", 4440, 4260, 1575, 375},  // the caption follows the playback
    {"Label2", K::Label, "Step #", 120, 4680, 1215, 255},
    {"HScroll2", K::ScrollBar, "", 1440, 4680, 1935, 255},
    {"Text1", K::TextBox, "", 3480, 4680, 735, 285},
    {"Command2", K::Button, "&Quit", 4440, 4680, 1575, 375},
};

// The window is black; the captions keep the style's own background and text colours so
// they stay readable. An empty palette would inherit the window's black for both.
void KeepStandardColours(QLabel* label) {
  const QPalette standard = QApplication::style()->standardPalette();
  QPalette own = label->palette();
  own.setColor(QPalette::Window, standard.color(QPalette::Window));
  own.setColor(QPalette::WindowText, standard.color(QPalette::WindowText));
  label->setAutoFillBackground(true);
  label->setPalette(own);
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
  SizeWindowTwips(this, kInnerWidthTwips, kInnerHeightTwips);

  const WindowControls controls(this, kRows);
  picture_ = controls.Get<QLabel>("Picture1");
  speedLabel_ = controls.Get<QLabel>("Label1");
  speedScroll_ = controls.Get<QScrollBar>("HScroll1");
  loopButton_ = controls.Get<QPushButton>("Command1");
  frameLabel_ = controls.Get<QLabel>("Label2");
  frameScroll_ = controls.Get<QScrollBar>("HScroll2");
  frameBox_ = controls.Get<QLineEdit>("Text1");
  quitButton_ = controls.Get<QPushButton>("Command2");

  picture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  for (QLabel* caption : {speedLabel_, frameLabel_}) KeepStandardColours(caption);
  speedScroll_->setRange(QuickviewPlayback::kMinSpeed, QuickviewPlayback::kMaxSpeed);
  speedScroll_->setSingleStep(1);
  speedScroll_->setPageStep(10);
  loopButton_->setText(Q(playback_.LoopCaption()));
  frameScroll_->setRange(1, 1);
  frameScroll_->setSingleStep(1);
  frameScroll_->setPageStep(1);
  // It only shows the frame number; typing into it changes nothing.
  frameBox_->setReadOnly(true);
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
  if (path.empty() || !image.load(Q(path))) return false;
  frames_.push_back(QPixmap::fromImage(image));
  return true;
}

const QPixmap& QuickviewWindow::Frame(std::int32_t number) const {
  return frames_.at(static_cast<std::size_t>(number - 1));
}

void QuickviewWindow::Open() {
  playback_ = QuickviewPlayback(FrameCount());
  loopTimer_->stop();
  loopButton_->setText(Q(playback_.LoopCaption()));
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
  frameBox_->setText(Q(change.text));
  ShowFrame(change.shown);
}

void QuickviewWindow::OnSpeedScroll(int value) {
  playback_.SetSpeed(value);
  loopTimer_->setInterval(playback_.IntervalMs());
}

void QuickviewWindow::OnLoop() {
  playback_.ToggleLoop();
  loopButton_->setText(Q(playback_.LoopCaption()));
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
