#pragma once
// The status window ("Messages"): one line of progress text during long work, repainted at
// once so it is seen while the work goes on.

#include <string>

namespace quorvel {

class Progress {
 public:
  virtual ~Progress() = default;
  virtual void Show() = 0;
  virtual void SetText(const std::string& text) = 0;
  virtual std::string Text() const = 0;
  virtual void Repaint() = 0;
  virtual void Hide() = 0;
  virtual bool Visible() const = 0;

  // Sets the text and repaints, the usual pair.
  void Report(const std::string& text) {
    SetText(text);
    Repaint();
  }
};

}  // namespace quorvel
