#include "platform/qt/WindowPlacement.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace quorvel {

void MoveOnScreen(QWidget& window, QPoint at, const QWidget& near) {
  const QScreen* screen =
      near.screen() != nullptr ? near.screen() : QGuiApplication::primaryScreen();
  if (screen != nullptr) {
    const QRect area = screen->availableGeometry();
    // The frame counts: a window whose frame is not known yet is taken as its inner size.
    const QSize frame = window.frameGeometry().size().expandedTo(window.size());
    at.setX(
        std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - frame.width())));
    at.setY(
        std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height())));
  }
  window.move(at);
}

}  // namespace quorvel
