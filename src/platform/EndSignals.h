#pragma once
// SIGTERM, SIGINT and SIGHUP (a shutdown, Ctrl+C, a closed terminal) end the program the way
// its own Quit does, so the lock is released, the work folder removed and unsaved edits kept.
// The handler itself only writes the signal's number into a pipe, which is all a handler may
// safely do; the pipe wakes the event loop, which then calls `ended` with the number.

#include <functional>
#include <memory>

class QSocketNotifier;

namespace quorvel {

class EndSignals {
 public:
  explicit EndSignals(std::function<void(int signal)> ended);
  ~EndSignals();  // the signals' own actions again
  EndSignals(const EndSignals&) = delete;
  EndSignals& operator=(const EndSignals&) = delete;

 private:
  std::function<void(int)> ended_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace quorvel
