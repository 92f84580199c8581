#pragma once
// The status window FrmMessages: a small top-level window captioned "Messages" with one bold
// label, Label1, that shows the progress text of a long operation.

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>

#include "platform/Progress.h"

class QLabel;

namespace quorvel {

class QtProgress : public Progress {
 public:
  // The window is placed over `parent` when one is given, else in the middle of the screen.
  explicit QtProgress(QWidget* parent = nullptr);
  ~QtProgress() override;
  QtProgress(const QtProgress&) = delete;
  QtProgress& operator=(const QtProgress&) = delete;

  void Show() override;
  void SetText(const std::string& text) override;
  std::string Text() const override { return text_; }
  // Paints the window at once and lets the window system show it, without handling any
  // user input, so the text is seen while the long work goes on. A counter that only counts
  // on ("Reading stepnumber 20", "... 30") is painted at most every kCounterRepaintMs: a
  // text that differs in more than its closing number is always painted at once.
  void Repaint() override;
  static constexpr int kCounterRepaintMs = 40;
  void Hide() override;
  bool Visible() const override;

  QWidget* Window() const { return window_.get(); }
  QLabel* Label() const { return label_; }

 private:
  void FitToText();
  void ShowText();
  // The text was set, but is only a counter's next number and will be painted later.
  bool pending_ = false;
  std::string paintedStem_;  // the painted text without its closing number
  QElapsedTimer sincePaint_;

  QPointer<QWidget> parent_;  // only for placement; may be deleted first
  std::unique_ptr<QWidget> window_;
  QLabel* label_;     // owned by window_
  std::string text_;  // kept as given, so Text() returns exactly what was set
};

}  // namespace quorvel
