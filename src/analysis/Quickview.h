#pragma once
// "&Quickview": a flip-book of the sequence. Every k-th step is drawn once into a square
// drawing area, saved as a bitmap frame "kwfr<n>.bmp", and all frames are loaded into the
// playback window, which steps through them or loops them at an adjustable speed without
// drawing the structure again. The frame files are deleted and the viewer restored when the
// playback window has been closed, and also when the capture stops early.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/ViewerAccess.h"

namespace quorvel {

inline constexpr const char* kQuickviewQuestion =
    "Quickdraw will save each image in turn, and then load them into memory, and display them";
inline constexpr const char* kQuickviewTitle = "Quickview";
inline constexpr const char* kSkipTitle = "Skip Value";
inline constexpr const char* kSkipErrorMessage = "Error in skip number";
// The drawing area during the capture: 3 x 1440 twips square.
inline constexpr int kQuickviewFramePixels = 3 * 1440 / 15;

// "Please enter a skip value. There are " N " in current file (Max. number of frames is 30)".
std::string SkipPromptText(std::int32_t stepCount);
// The suggested skip, Int(N / 30) + 1, as the prompt's default text (with one leading blank).
std::int64_t SuggestedSkip(std::int32_t stepCount);
std::string SkipDefaultText(std::int32_t stepCount);

struct SkipAnswer {
  enum class Kind { Cancelled, Error, Skip } kind = Kind::Cancelled;
  std::int64_t skip = 0;
};
// The empty text: Cancelled. A value below 1 (also text that is not a number): Error.
// Otherwise the value rounded to the nearest integer, halves to the even one (2.5 gives 2).
SkipAnswer ReadSkipAnswer(std::string_view text);

// The steps (0-based) shown by the frames, in frame order: 0, k, 2k, ... below N, and one more
// frame of the final step whenever that gives fewer frames than steps (also when the final
// step was the last frame already).
std::vector<std::int32_t> QuickviewFrameSteps(std::int32_t stepCount, std::int64_t skip);

// "kwfr", the frame number (from 1) in plain digits, ".bmp".
std::string FrameFileName(std::int64_t frame);
std::string FrameWriteFailedMessage(const std::string& path);
std::string FrameReadFailedMessage(const std::string& path);

// The playback window as the capture sees it.
class QuickviewPlayer {
 public:
  virtual ~QuickviewPlayer() = default;
  // Loads a frame file as the next frame; false when it cannot be read.
  virtual bool AddFrame(const std::string& path) = 0;
  // Shows the window modally with the frames added; returns when it has been closed.
  virtual void Play() = 0;
};

using QuickviewPlayerFactory = std::function<std::unique_ptr<QuickviewPlayer>()>;

// The menu item: asks, captures the frames, plays them, then deletes the frame files and
// gives the viewer back its drawing area and the step it showed.
void Quickview(EditContext& context, const QuickviewPlayerFactory& makePlayer);

// The playback window's rules: frame selection, the speed, looping.
class QuickviewPlayback {
 public:
  static constexpr int kMinSpeed = 0;
  static constexpr int kMaxSpeed = 100;

  // The window's opening: speed 100 (interval 1 ms), no frame current, frame 1 visible.
  explicit QuickviewPlayback(std::int32_t frameCount);

  std::int32_t FrameCount() const { return frameCount_; }
  std::int32_t VisibleFrame() const { return visible_; }  // 1-based
  std::int32_t CurrentFrame() const { return current_; }  // 0 until a frame is selected
  int Speed() const { return speed_; }
  // 501 - 5 x speed milliseconds.
  int IntervalMs() const;
  void SetSpeed(int value);

  // The frame scroll bar's change to `value`: the current frame (frame 1 when none is
  // current yet) is hidden, `value` shown and made current.
  struct FrameChange {
    std::int32_t hidden = 0, shown = 0;
    std::string text;  // for the frame number box, with one leading blank
  };
  FrameChange SelectFrame(std::int32_t value);

  // "&Loop" / "Stop Animation".
  void ToggleLoop() { looping_ = !looping_; }
  bool Looping() const { return looping_; }
  const char* LoopCaption() const { return looping_ ? "Stop Animation" : "&Loop"; }
  bool TimerEnabled() const { return looping_; }
  bool FrameScrollEnabled() const { return !looping_; }

  // A timer tick: the frame scroll bar's next value, wrapping from the last frame to 1.
  std::int32_t NextFrameValue(std::int32_t scrollValue) const;

 private:
  std::int32_t frameCount_;
  std::int32_t visible_ = 1;
  std::int32_t current_ = 0;
  int speed_ = kMaxSpeed;
  bool looping_ = false;
};

}  // namespace quorvel
