#include "platform/qt/QtBusyIndicator.h"

#include <QCursor>
#include <QGuiApplication>

namespace quorvel {

QtBusyIndicator::~QtBusyIndicator() {
  if (depth_ > 0) QGuiApplication::restoreOverrideCursor();
}

void QtBusyIndicator::Begin() {
  if (depth_++ == 0) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void QtBusyIndicator::End() {
  if (depth_ == 0) return;
  if (--depth_ == 0) QGuiApplication::restoreOverrideCursor();
}

}  // namespace quorvel
