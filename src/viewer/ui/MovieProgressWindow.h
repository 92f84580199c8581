#pragma once
// The window shown while a movie is made: the frames done so far and "&Cancel". It lets the
// events through after every frame, so the click on "&Cancel" arrives between two frames.

#include <QDialog>
#include <cstdint>

#include "viewer/Movie.h"

class QLabel;
class QPushButton;

namespace quorvel {

inline constexpr const char* kMovieProgressCaption = "Making Movie";

// "Frame 3 of 40"
std::string MovieProgressText(std::int64_t done, std::int64_t total);

class MovieProgressWindow : public QDialog, public MovieProgress {
  Q_OBJECT

 public:
  explicit MovieProgressWindow(std::int64_t total, QWidget* parent = nullptr);

  bool FrameDone(std::int64_t done, std::int64_t total) override;
  bool Cancelled() const { return cancelled_; }
  // Esc and closing the window cancel, as "&Cancel" does; the window stays until the end.
  void reject() override { cancelled_ = true; }

  QLabel* FramesLabel() const { return framesLabel_; }
  QPushButton* CancelButton() const { return cancelButton_; }

 private:
  bool cancelled_ = false;
  QLabel* framesLabel_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
};

}  // namespace quorvel
