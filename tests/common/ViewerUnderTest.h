#pragma once
// Support for the tests that drive real windows on the offscreen platform: waiting on the
// event loop, and a session whose viewer is opened on a file that its first paint loads.

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <functional>
#include <memory>
#include <string>

#include "common/SessionUnderTest.h"
#include "viewer/ui/ViewerWindow.h"

namespace quorvel::test {

// Lets the event loop run until `done` holds; false once `ms` milliseconds have passed.
inline bool WaitFor(const std::function<bool()>& done, int ms = 5000) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > ms) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
  return true;
}

// The session of a window test, with a viewer that can be opened on a file.
template <class ProgressT = RecordingProgress>
struct WindowSession : test::SessionUnderTest<ProgressT> {
  // A viewer on `file` with no one listening, so that a test that closes it ends nothing; it
  // loads the file at its first paint.
  std::unique_ptr<ViewerWindow> QuietViewer(const std::string& file) {
    this->app.CurrentFile = file;
    return std::make_unique<ViewerWindow>(this->app, this->ui);
  }
  // Waits for the viewer's load of the current file.
  bool WaitForLoad() {
    return WaitFor([this] { return this->app.ViewerLoaded; });
  }
  // Shows the viewer and waits for the load its first paint makes.
  bool ShowLoaded(ViewerWindow& viewer) {
    viewer.show();
    return WaitForLoad();
  }
};

}  // namespace quorvel::test
