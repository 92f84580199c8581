#pragma once
// Where the small windows of the viewer (the monitor and its file window) open: at the place
// their offsets give relative to the viewer, but never beyond the edges of the viewer's screen,
// so a maximised viewer does not push them out of reach.

#include <QPoint>

class QWidget;

namespace quorvel {

// Moves the top-level `window` so that its frame's top-left corner is at `at`, or as near to
// it as keeps the whole frame on the screen of `near`.
void MoveOnScreen(QWidget& window, QPoint at, const QWidget& near);

}  // namespace quorvel
