#include "platform/qt/WindowPlacement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <limits>

namespace quorvel {

namespace {

QRect ScreenArea(const QWidget& near) {
  const QScreen* screen =
      near.screen() != nullptr ? near.screen() : QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

// The frame counts: a window whose frame is not known yet is taken as its inner size.
QSize FrameSize(const QWidget& window) {
  return window.frameGeometry().size().expandedTo(window.size());
}

QPoint KeptOn(const QRect& area, QPoint at, QSize frame) {
  if (area.isEmpty()) return at;
  at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - frame.width())));
  at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height())));
  return at;
}

long long Covered(const QRect& a, const QRect& b) {
  const QRect both = a.intersected(b);
  return both.isEmpty() ? 0 : static_cast<long long>(both.width()) * both.height();
}

}  // namespace

void MoveOnScreen(QWidget& window, QPoint at, const QWidget& near) {
  window.move(KeptOn(ScreenArea(near), at, FrameSize(window)));
}

QPoint SpotBeside(const QRect& viewer, QSize size, const QRect& screen,
                  const std::vector<QRect>& taken) {
  // Beside the viewer on each side in turn, level with it first, then past each window there.
  std::vector<int> ys{viewer.top()}, xs{viewer.left()};
  for (const QRect& other : taken) {
    ys.push_back(other.bottom() + 1);
    xs.push_back(other.right() + 1);
  }
  std::vector<QPoint> spots;
  for (const int y : ys) spots.emplace_back(viewer.right() + 1, y);
  for (const int y : ys) spots.emplace_back(viewer.left() - size.width(), y);
  for (const int x : xs) spots.emplace_back(x, viewer.bottom() + 1);
  for (const int x : xs) spots.emplace_back(x, viewer.top() - size.height());
  // Without room beside it, a corner of the screen covers least of a large viewer.
  if (!screen.isEmpty())
    for (const QPoint corner :
         {screen.topLeft(), screen.topRight(), screen.bottomLeft(), screen.bottomRight()})
      spots.push_back(corner);

  QPoint best = KeptOn(screen, spots.front(), size);
  long long bestViewer = std::numeric_limits<long long>::max(), bestOthers = bestViewer;
  for (const QPoint spot : spots) {
    const QRect frame(spot, size);
    const bool onScreen = screen.isEmpty() || screen.contains(frame);
    const QRect kept(KeptOn(screen, spot, size), size);
    long long others = 0;
    for (const QRect& other : taken) others += Covered(kept, other);
    const long long onViewer = Covered(kept, viewer);
    if (onScreen && onViewer == 0 && others == 0) return spot;
    if (onViewer < bestViewer || (onViewer == bestViewer && others < bestOthers)) {
      best = kept.topLeft();
      bestViewer = onViewer;
      bestOthers = others;
    }
  }
  return best;
}

void MoveBeside(QWidget& window, const QWidget& viewer) {
  std::vector<QRect> taken;
  for (const QWidget* other : QApplication::topLevelWidgets())
    if (other != &window && other != &viewer && other->isVisible() && !other->isMinimized())
      taken.push_back(other->frameGeometry());
  window.move(SpotBeside(viewer.frameGeometry(), FrameSize(window), ScreenArea(viewer), taken));
}

}  // namespace quorvel
