#pragma once
// The status window and busy pointer of the headless tool: they keep their state, as the
// operations may ask for it, but show nothing.

#include <string>

#include "platform/BusyPointer.h"
#include "platform/Progress.h"

namespace quorvel {

class QuietProgress final : public Progress {
 public:
  void Show() override { visible_ = true; }
  void SetText(const std::string& text) override { text_ = text; }
  std::string Text() const override { return text_; }
  void Repaint() override {}
  void Hide() override { visible_ = false; }
  bool Visible() const override { return visible_; }

 private:
  std::string text_;
  bool visible_ = false;
};

class QuietBusy final : public BusyIndicator {
 public:
  void Begin() override {}
  void End() override {}
};

}  // namespace quorvel
