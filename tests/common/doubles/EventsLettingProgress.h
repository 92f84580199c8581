#pragma once
// A status window that, like the real one, lets timer events through when it repaints; it
// takes its time, so that a running timer does tick meanwhile.

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include "platform/doubles/RecordingProgress.h"

namespace quorvel {

class EventsLettingProgress : public RecordingProgress {
 public:
  int waitMs = 0;
  void Repaint() override {
    RecordingProgress::Repaint();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < waitMs)
      QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 5);
  }
};

}  // namespace quorvel
