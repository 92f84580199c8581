#pragma once
// The hourglass pointer during long work. BusyPointer is a guard, so every return path,
// including an early one after a message, restores the normal pointer.

namespace quorvel {

class BusyIndicator {
 public:
  virtual ~BusyIndicator() = default;
  virtual void Begin() = 0;  // nested calls are counted
  virtual void End() = 0;
};

class BusyPointer {
 public:
  explicit BusyPointer(BusyIndicator& indicator) : indicator_(indicator) { indicator_.Begin(); }
  ~BusyPointer() { indicator_.End(); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;

 private:
  BusyIndicator& indicator_;
};

}  // namespace quorvel
