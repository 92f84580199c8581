#include "platform/EndSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

namespace quorvel {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
int g_pipe[2] = {-1, -1};

void OnSignal(int signal) {
  const int saved = errno;
  const char number = static_cast<char>(signal);
  if (::write(g_pipe[1], &number, 1) < 0) {
    // A full pipe already holds a signal that ends the program.
  }
  errno = saved;
}

}  // namespace

EndSignals::EndSignals(std::function<void(int signal)> ended) : ended_(std::move(ended)) {
  if (g_pipe[0] >= 0 || ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  notifier_ = std::make_unique<QSocketNotifier>(g_pipe[0], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] {
    char number = 0;
    int last = 0;
    while (::read(g_pipe[0], &number, 1) == 1) last = number;
    if (last != 0 && ended_) ended_(last);
  });
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int s : kSignals) ::sigaction(s, &action, nullptr);
}

EndSignals::~EndSignals() {
  if (!notifier_) return;
  for (int s : kSignals) std::signal(s, SIG_DFL);
  notifier_.reset();
  ::close(g_pipe[0]);
  ::close(g_pipe[1]);
  g_pipe[0] = g_pipe[1] = -1;
}

}  // namespace quorvel
