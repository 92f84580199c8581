#pragma once
// Probes for the tests that look into widgets: a window's named controls, and the paint
// events a widget receives.

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

namespace quorvel::test {

// The child of `parent` with that object name; a test failure when there is none.
template <class T>
T* NamedChild(const QObject& parent, const char* name) {
  T* child = parent.findChild<T*>(name);
  EXPECT_NE(child, nullptr) << name;
  return child;
}

// Counts the paint events of the widgets it is installed on as an event filter.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// A press of the left mouse button at `at` in `widget`'s coordinates.
inline void PressAt(QWidget* widget, QPointF at) {
  QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}

// The menu captions of `window` that break the caption rule: every item (and menu title)
// has an access key, and an item that asks for more before it acts ends in "...", never in
// the one-character ellipsis.
inline QStringList CaptionRuleBreaks(const QWidget& window) {
  QStringList breaks;
  auto check = [&](const QAction* action) {
    if (action->isSeparator()) return;
    const QString text = action->text();
    if (!text.contains('&') || text.contains(QChar(0x2026))) breaks << text;
  };
  for (const QMenuBar* bar : window.findChildren<QMenuBar*>())
    for (const QAction* action : bar->actions()) check(action);
  for (const QMenu* menu : window.findChildren<QMenu*>())
    for (const QAction* action : menu->actions()) check(action);
  return breaks;
}

}  // namespace quorvel::test
