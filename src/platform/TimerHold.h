#pragma once
// Holds a window's timers for as long as the guard lives, whichever way the scope is left:
// progress windows let timer events through, and an alignment, a capture or a movie must not
// have the view turned or the step changed half way.

namespace quorvel {

// `Holder` is anything with HoldTimers(bool): the viewer, or its interface for the logic.
template <typename Holder>
class TimerHold {
 public:
  explicit TimerHold(Holder& holder) : holder_(holder) { holder_.HoldTimers(true); }
  ~TimerHold() { holder_.HoldTimers(false); }
  TimerHold(const TimerHold&) = delete;
  TimerHold& operator=(const TimerHold&) = delete;

 private:
  Holder& holder_;
};

}  // namespace quorvel
