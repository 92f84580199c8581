#pragma once
// The viewer window's table of controls, and the arithmetic of its resize rule.
// Positions are kept in twips at the window's design size (15 twips to a pixel); the window
// turns them into pixels and applies the rule, so the rule is testable without a screen.

#include <span>
#include <string_view>

#include "platform/qt/WindowBuilder.h"

namespace quorvel {

// The inner area of the viewer at its design size (below the menu bar): 7740 x 6705 twips.
// With the frame, title and menu the window is 7860 x 7395 twips, its smallest allowed size.
constexpr int kViewerInnerWidthTwips = 7740;
constexpr int kViewerInnerHeightTwips = 6705;

// The viewer's table: its controls, their captions and places, and how each follows a
// resize: the drawing (Picture1) grows, the panel on its right moves right, the strip below it
// moves down, the file name label stays.
std::span<const ControlRow> ViewerRows();

// What the window does on one resize event.
struct ResizeDecision {
  enum class Kind {
    Ignore,         // minimised: nothing happens
    TakeReference,  // before the first load: the size becomes the reference, nothing moves
    Rearrange,      // controls move by dW, dH and the reference becomes `size`
  };
  Kind kind = Kind::Ignore;
  bool tooSmall = false;  // show the warning and give the window `size` (the minimum)
  PixelSize size;         // the window's size once the rule has run
  int dW = 0, dH = 0;
  PixelSize reference;  // the reference size for the next resize
};

// The resize rule. `current` is the size after the resize, `reference` the size the
// controls are arranged for, `minimum` the smallest allowed size: below it in either
// dimension the window returns to the minimum in both.
ResizeDecision DecideResize(bool minimised, bool viewerLoaded, PixelSize current,
                            PixelSize reference, PixelSize minimum);

}  // namespace quorvel
