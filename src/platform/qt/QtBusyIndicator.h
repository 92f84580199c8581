#pragma once
// The hourglass pointer over the whole application during long work. Nested Begin calls are
// counted, so the pointer returns only when the outermost piece of work ends.

#include "platform/BusyPointer.h"

namespace quorvel {

class QtBusyIndicator : public BusyIndicator {
 public:
  QtBusyIndicator() = default;
  // Gives the pointer back if work was still marked busy.
  ~QtBusyIndicator() override;
  QtBusyIndicator(const QtBusyIndicator&) = delete;
  QtBusyIndicator& operator=(const QtBusyIndicator&) = delete;

  void Begin() override;
  // An End without a matching Begin is ignored, so it never removes someone else's pointer.
  void End() override;
  // How many pieces of work are under way; timer ticks can use it to hold back during them.
  int Depth() const { return depth_; }

 private:
  int depth_ = 0;
};

}  // namespace quorvel
