#pragma once
// Where the viewer window's controls sit, as data, and the arithmetic of its resize rule.
// Positions are kept in twips at the window's design size (15 twips to a pixel); the window
// turns them into pixels and applies the rule, so the rule is testable without a screen.

#include <span>
#include <string_view>

#include "platform/Twips.h"

namespace quorvel {

// The inner area of the viewer at its design size (below the menu bar): 7740 x 6705 twips.
// With the frame, title and menu the window is 7860 x 7395 twips, its smallest allowed size.
constexpr int kViewerInnerWidthTwips = 7740;
constexpr int kViewerInnerHeightTwips = 6705;

// How a control follows a resize.
enum class LayoutRegion {
  Fixed,        // stays where it is (the file name label)
  Drawing,      // grows by the change in width and height (Picture1)
  RightPanel,   // moves right by the change in width
  BottomStrip,  // moves down by the change in height
};

struct ControlPlacement {
  std::string_view name;         // the control's object name
  int left, top, width, height;  // twips, in the inner area at the design size
  LayoutRegion region;
};

// Every control of the viewer window, in the order they are made.
std::span<const ControlPlacement> ViewerPlacements();
// The placement of a named control; nullptr when there is none.
const ControlPlacement* FindViewerPlacement(std::string_view name);

PixelRect ToPixels(const ControlPlacement& placement);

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

// A control's rectangle after a resize by dW, dH, following its region. Sizes are not
// clamped, so growing back after a shrink returns every control to where it was.
PixelRect MovedForResize(PixelRect rect, LayoutRegion region, int dW, int dH);

}  // namespace quorvel
