#pragma once
// Where the small windows of the viewer (the monitor, its file window, the plots and the map)
// open: beside the viewer, on its screen, covering neither the viewer's drawing and controls
// nor the other windows already open where the screen leaves room for that.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

namespace quorvel {

// Moves the top-level `window` so that its frame's top-left corner is at `at`, or as near to
// it as keeps the whole frame on the screen of `near`.
void MoveOnScreen(QWidget& window, QPoint at, const QWidget& near);

// The top-left corner for a frame of `size` beside `viewer`: to its right, left, below or
// above, at the first place wholly on `screen` that covers neither the viewer nor any of
// `taken`; where there is none, the place on the screen that covers least of the viewer, and
// then of the others.
QPoint SpotBeside(const QRect& viewer, QSize size, const QRect& screen,
                  const std::vector<QRect>& taken);

// Moves `window` to its spot beside `viewer`, keeping clear of the other visible windows.
void MoveBeside(QWidget& window, const QWidget& viewer);

}  // namespace quorvel
