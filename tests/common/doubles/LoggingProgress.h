#pragma once
// Progress that records as RecordingProgress does and also writes each call into a log shared
// with other doubles, so the order of the steps of an operation shows.

#include <string>
#include <vector>

#include "platform/doubles/RecordingProgress.h"

namespace quorvel {

class LoggingProgress : public RecordingProgress {
 public:
  explicit LoggingProgress(std::vector<std::string>& log) : log_(log) {}
  void Show() override {
    RecordingProgress::Show();
    log_.push_back("Show");
  }
  void SetText(const std::string& text) override {
    RecordingProgress::SetText(text);
    log_.push_back("Text " + text);
  }
  void Hide() override {
    RecordingProgress::Hide();
    log_.push_back("Hide");
  }

 private:
  std::vector<std::string>& log_;
};

}  // namespace quorvel
