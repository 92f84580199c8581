// first_picture FILE: the time from the start of the program to the first drawn step of FILE,
// as `quorvel FILE` shows it (the viewer window, its status window and progress), then the
// program ends. It prints "first picture after S s" (S counted from the start of main) and
// exits 0 once the drawing area has been painted with the loaded file, 1 when the load
// refused the file. Messages go to standard error, as with QUORVEL_ECHO_MESSAGES.
//
// Compare with `quorvel-batch info FILE` run on the same file in the same minute, e.g.
//   /usr/bin/time -f %e first_picture FILE;  /usr/bin/time -f %e quorvel-batch info FILE
#include <unistd.h>
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <chrono>

#include <cstdio>
#include <cstring>

#include "model/AppState.h"
#include "platform/qt/QtBusyIndicator.h"
#include "platform/qt/QtLauncher.h"
#include "platform/qt/QtProgress.h"
#include "shell/CommandLine.h"
#include "shell/EchoingDialogs.h"
#include "shell/ProgramWindows.h"
#include "viewer/ui/ViewerWindow.h"

namespace {

using namespace quorvel;
using Clock = std::chrono::steady_clock;

// Seconds since the process was started (before the libraries were loaded), to 10 ms.
double SecondsSinceProcessStart() {
  std::FILE* stat = std::fopen("/proc/self/stat", "r");
  std::FILE* uptime = std::fopen("/proc/uptime", "r");
  double since = -1;
  if (stat != nullptr && uptime != nullptr) {
    char text[4096] = {};
    const std::size_t n = std::fread(text, 1, sizeof text - 1, stat);
    text[n] = '\0';
    // Field 22, the start time in clock ticks, counted after the command's closing ')'.
    const char* p = std::strrchr(text, ')');
    unsigned long long ticks = 0;
    for (int field = 2; p != nullptr && field < 22; ++field) p = std::strchr(p + 1, ' ');
    double up = 0;
    if (p != nullptr && std::sscanf(p + 1, "%llu", &ticks) == 1 &&
        std::fscanf(uptime, "%lf", &up) == 1)
      since = up - static_cast<double>(ticks) / static_cast<double>(::sysconf(_SC_CLK_TCK));
  }
  if (stat != nullptr) std::fclose(stat);
  if (uptime != nullptr) std::fclose(uptime);
  return since;
}

// Ends the program at the first paint of the drawing area after the load.
class FirstPaint : public QObject {
 public:
  FirstPaint(const AppState& app, Clock::time_point start) : app_(app), start_(start) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && app_.ViewerLoaded && !done_) {
      done_ = true;
      // Counted once this paint has been done.
      QTimer::singleShot(0, [this] {
        const double seconds = std::chrono::duration<double>(Clock::now() - start_).count();
        std::printf("first picture after %.3f s (%.2f s since the process started)\n", seconds,
                    SecondsSinceProcessStart());
        QApplication::exit(app_.model.StepCount > 0 ? 0 : 1);
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  const AppState& app_;
  Clock::time_point start_;
  bool done_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  const Clock::time_point start = Clock::now();
  QApplication qapp(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  if (argc != 2) {
    std::fprintf(stderr, "usage: first_picture FILE\n");
    return 2;
  }
  EchoingDialogs dialogs;
  AppState app;
  const CommandLineStart begin = ReadCommandLine(argv[1], app, dialogs);
  if (begin.mode != StartMode::Viewer) return 2;
  QtProgress progress;
  QtBusyIndicator busy;
  QtLauncher launcher;
  Ui ui{dialogs, progress, busy};
  ProgramWindows windows(app, ui, launcher);
  ViewerWindow* viewer = windows.OpenViewer();
  FirstPaint watch(app, start);
  QWidget* picture = viewer->findChild<QWidget*>("Picture1");
  if (picture == nullptr) return 2;
  picture->installEventFilter(&watch);
  return QApplication::exec();
}
