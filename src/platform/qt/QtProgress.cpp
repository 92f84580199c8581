#include "platform/qt/QtProgress.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <string_view>

#include "platform/QtConvert.h"

namespace quorvel {
namespace {

constexpr int kWindowWidth = 400;  // room for a file name or "Calculating bonds for step ..."
constexpr int kMinimumHeight = 72;

// The text without its closing digits: what stays the same while a counter counts.
std::string_view Stem(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] >= '0' && text[end - 1] <= '9') --end;
  return text.substr(0, end);
}

}  // namespace

QtProgress::QtProgress(QWidget* parent)
    : parent_(parent), window_(std::make_unique<QWidget>(nullptr, Qt::Window)) {
  window_->setObjectName("FrmMessages");
  window_->setWindowTitle("Messages");
  // The window reports progress; it must not take the keyboard from the window at work.
  window_->setAttribute(Qt::WA_ShowWithoutActivating);

  label_ = new QLabel(window_.get());
  label_->setObjectName("Label1");
  QFont bold = label_->font();
  bold.setBold(true);
  label_->setFont(bold);
  label_->setTextFormat(Qt::PlainText);
  label_->setWordWrap(true);
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  auto* layout = new QVBoxLayout(window_.get());
  layout->addWidget(label_);
  window_->setFixedWidth(kWindowWidth);
  window_->setMinimumHeight(kMinimumHeight);
  window_->resize(kWindowWidth, kMinimumHeight);
}

QtProgress::~QtProgress() = default;

void QtProgress::Show() {
  if (pending_) ShowText();
  if (!window_->isVisible()) {
    FitToText();
    const QWidget* parent = parent_.data();
    const QWidget* over = parent != nullptr && parent->isVisible() ? parent : nullptr;
    QRect area = over ? over->frameGeometry()
                      : (QGuiApplication::primaryScreen()
                             ? QGuiApplication::primaryScreen()->availableGeometry()
                             : QRect(0, 0, kWindowWidth, kMinimumHeight));
    QRect frame = window_->frameGeometry();
    frame.moveCenter(area.center());
    window_->move(frame.topLeft());
  }
  window_->show();
  window_->raise();
}

void QtProgress::SetText(const std::string& text) {
  text_ = text;
  // Laying out and painting the text costs more than a step of the work: a counter's next
  // number within moments of the last paint waits for a later one.
  pending_ = window_->isVisible() && sincePaint_.isValid() &&
             sincePaint_.elapsed() < kCounterRepaintMs && Stem(text) == paintedStem_;
  if (!pending_) ShowText();
}

void QtProgress::ShowText() {
  pending_ = false;
  label_->setText(Q(text_));
  FitToText();
}

void QtProgress::Repaint() {
  if (!window_->isVisible()) return;
  if (pending_) {
    if (sincePaint_.elapsed() < kCounterRepaintMs) return;
    ShowText();
  }
  window_->repaint();
  paintedStem_ = std::string(Stem(text_));
  sincePaint_.start();
  // A window shown a moment ago is painted only once the window system has mapped it.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtProgress::Hide() { window_->hide(); }

bool QtProgress::Visible() const { return window_->isVisible(); }

void QtProgress::FitToText() {
  // Grows with appended lines (the line-ending conversion adds its totals below the text).
  const int margins =
      window_->layout()->contentsMargins().top() + window_->layout()->contentsMargins().bottom();
  const int labelWidth = kWindowWidth - window_->layout()->contentsMargins().left() -
                         window_->layout()->contentsMargins().right();
  const int height = std::max(kMinimumHeight, label_->heightForWidth(labelWidth) + margins);
  if (height != window_->height()) window_->resize(kWindowWidth, height);
}

}  // namespace quorvel
