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

class Form4 : public QDialog, public QuickviewPlayer {
  Q_OBJECT

 public:
  explicit Form4(QWidget* parent = nullptr);
  ~Form4() override;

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

  QLabel* Picture() const { return Picture1; }
  QPushButton* LoopButton() const { return Command1; }
  QPushButton* QuitButton() const { return Command2; }
  QScrollBar* SpeedScroll() const { return HScroll1; }
  QScrollBar* FrameScroll() const { return HScroll2; }
  QLineEdit* FrameText() const { return Text1; }
  QTimer* LoopTimer() const { return Timer1; }

 private:
  void ShowFrame(std::int32_t number);
  void OnFrameScroll(int value);
  void OnSpeedScroll(int value);
  void OnLoop();
  void OnTick();

  std::vector<QPixmap> frames_;
  QuickviewPlayback playback_{1};
  std::int32_t shown_ = 0;

  QLabel *Picture1 = nullptr, *Label1 = nullptr, *Label2 = nullptr;
  QPushButton *Command1 = nullptr, *Command2 = nullptr;
  QScrollBar *HScroll1 = nullptr, *HScroll2 = nullptr;
  QLineEdit* Text1 = nullptr;
  QTimer* Timer1 = nullptr;
};

}  // namespace quorvel
