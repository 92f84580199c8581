#pragma once
// The Quickview playback window, captioned "Quickview": the captured frames, one shown at a
// time, a frame scroll bar with the frame number, a speed scroll bar and "&Loop" /
// "Stop Animation". The frames are held in memory; the window shows them without drawing the
// structure. Its rules live in QuickviewPlayback; the window only applies them.

#include <QDialog>
#include <QPixmap>
#include <string>
#include <vector>

#include "analysis/Quickview.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTimer;

namespace quorvel {

class QuickviewWindow : public QDialog, public QuickviewPlayer {
  Q_OBJECT

 public:
  explicit QuickviewWindow(QWidget* parent = nullptr);
  ~QuickviewWindow() override;

  // QuickviewPlayer.
  bool AddFrame(const std::string& path) override;
  void Play() override;

  // The opening of the window with the frames added so far; Play() calls it before showing.
  void Open();

  std::int32_t FrameCount() const { return static_cast<std::int32_t>(frames_.size()); }
  // The frame (from 1) whose picture is on show.
  std::int32_t ShownFrame() const { return shown_; }
  const QPixmap& Frame(std::int32_t number) const;
  const QuickviewPlayback& Playback() const { return playback_; }

  QLabel* Picture() const { return picture_; }
  QPushButton* LoopButton() const { return loopButton_; }
  QPushButton* QuitButton() const { return quitButton_; }
  QScrollBar* SpeedScroll() const { return speedScroll_; }
  QScrollBar* FrameScroll() const { return frameScroll_; }
  QLineEdit* FrameText() const { return frameBox_; }
  QTimer* LoopTimer() const { return loopTimer_; }

 private:
  void ShowFrame(std::int32_t number);
  void OnFrameScroll(int value);
  void OnSpeedScroll(int value);
  void OnLoop();
  void OnTick();

  std::vector<QPixmap> frames_;
  QuickviewPlayback playback_{1};
  std::int32_t shown_ = 0;

  QLabel *picture_ = nullptr, *speedLabel_ = nullptr, *frameLabel_ = nullptr;
  QPushButton *loopButton_ = nullptr, *quitButton_ = nullptr;
  QScrollBar *speedScroll_ = nullptr, *frameScroll_ = nullptr;
  QLineEdit* frameBox_ = nullptr;
  QTimer* loopTimer_ = nullptr;
};

}  // namespace quorvel
