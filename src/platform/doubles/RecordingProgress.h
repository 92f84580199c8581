#pragma once
// Progress for tests: keeps every text set, and counts shows, hides and repaints.

#include <string>
#include <vector>

#include "platform/BusyPointer.h"
#include "platform/Progress.h"

namespace quorvel {

class RecordingProgress : public Progress {
 public:
  std::vector<std::string> texts;  // every SetText, in order
  int shows = 0, hides = 0, repaints = 0;

  void Show() override {
    ++shows;
    visible_ = true;
  }
  void SetText(const std::string& text) override {
    texts.push_back(text);
    text_ = text;
  }
  std::string Text() const override { return text_; }
  void Repaint() override { ++repaints; }
  void Hide() override {
    ++hides;
    visible_ = false;
  }
  bool Visible() const override { return visible_; }

 private:
  std::string text_;
  bool visible_ = false;
};

// A busy indicator that counts, so tests can check the pointer came back.
class CountingBusy : public BusyIndicator {
 public:
  int depth = 0, begins = 0;
  void Begin() override {
    ++depth;
    ++begins;
  }
  void End() override { --depth; }
};

}  // namespace quorvel
