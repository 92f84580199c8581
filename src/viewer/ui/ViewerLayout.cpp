#include "viewer/ui/ViewerLayout.h"

namespace quorvel {

namespace {

using R = LayoutRegion;

// Widths and heights not set by a caption fit the caption and keep the control clear of its
// neighbours: labels 255 high, text boxes 285, buttons 375, scroll
// bars 240 so the two bars of the bottom strip do not overlap.
constexpr ControlPlacement kPlacements[] = {
    {"Label10", 960, 0, 3855, 255, R::Fixed},
    {"Picture1", 0, 240, 5895, 5295, R::Drawing},

    {"Cmdreset", 6240, 0, 1335, 375, R::RightPanel},
    {"Label5", 6240, 600, 1215, 255, R::RightPanel},
    {"Cmdrotate", 6240, 840, 615, 375, R::RightPanel},
    {"Command9", 6840, 840, 615, 375, R::RightPanel},
    {"Optrotx", 6000, 1200, 1455, 255, R::RightPanel},
    {"Optroty", 6000, 1440, 1455, 255, R::RightPanel},
    {"Optrotz", 6000, 1680, 1455, 255, R::RightPanel},
    {"Label1", 6240, 1920, 585, 240, R::RightPanel},
    {"Text1", 6840, 1920, 615, 240, R::RightPanel},
    {"Cmdconrot", 6240, 2160, 1215, 375, R::RightPanel},
    {"CmdTrans", 6240, 2760, 1215, 375, R::RightPanel},
    {"Label7", 6000, 3240, 180, 255, R::RightPanel},
    {"TxttransX", 6180, 3240, 390, 285, R::RightPanel},
    {"Label3", 6600, 3240, 180, 255, R::RightPanel},
    {"TxttransY", 6780, 3240, 390, 285, R::RightPanel},
    {"Label8", 7200, 3240, 180, 255, R::RightPanel},
    {"TxttransZ", 7380, 3240, 345, 285, R::RightPanel},
    {"Command3", 6000, 3600, 735, 375, R::RightPanel},
    {"Command4", 6840, 3600, 735, 375, R::RightPanel},
    {"Command1", 6000, 3960, 735, 375, R::RightPanel},
    {"Command2", 6840, 3960, 735, 375, R::RightPanel},
    {"Cmdscale", 6000, 4440, 975, 375, R::RightPanel},
    {"Txtscale", 7020, 4485, 450, 285, R::RightPanel},
    {"Label2", 7500, 4500, 195, 255, R::RightPanel},
    {"CmdMonitor", 6360, 5040, 1215, 375, R::RightPanel},
    {"Command10", 6360, 5400, 1215, 375, R::RightPanel},
    {"Command8", 6240, 6240, 1455, 375, R::RightPanel},

    {"Label4", 0, 5520, 5295, 255, R::BottomStrip},
    {"Command6", 0, 5880, 735, 375, R::BottomStrip},
    {"Command5", 720, 5880, 735, 375, R::BottomStrip},
    {"HScroll1", 1440, 5880, 945, 240, R::BottomStrip},
    {"Label12", 2400, 5880, 585, 240, R::BottomStrip},
    {"Label11", 3000, 5880, 975, 240, R::BottomStrip},
    {"HScroll3", 1440, 6120, 945, 240, R::BottomStrip},
    {"Label13", 2400, 6120, 1455, 240, R::BottomStrip},
    {"Command7", 0, 6240, 1455, 375, R::BottomStrip},
    {"Label6", 1560, 6360, 1275, 255, R::BottomStrip},
    {"Combo1", 2880, 6360, 2415, 315, R::BottomStrip},
};

}  // namespace

std::span<const ControlPlacement> ViewerPlacements() { return kPlacements; }

const ControlPlacement* FindViewerPlacement(std::string_view name) {
  for (const auto& p : kPlacements)
    if (p.name == name) return &p;
  return nullptr;
}

PixelRect ToPixels(const ControlPlacement& placement) {
  return {TwipsToPixels(placement.left), TwipsToPixels(placement.top),
          TwipsToPixels(placement.width), TwipsToPixels(placement.height)};
}

ResizeDecision DecideResize(bool minimised, bool viewerLoaded, PixelSize current,
                            PixelSize reference, PixelSize minimum) {
  ResizeDecision d;
  if (minimised) return d;
  if (!viewerLoaded) {
    d.kind = ResizeDecision::Kind::TakeReference;
    d.size = current;
    d.reference = current;
    return d;
  }
  d.kind = ResizeDecision::Kind::Rearrange;
  d.size = current;
  if (current.width < minimum.width || current.height < minimum.height) {
    // Both dimensions return to the minimum, even when only one was too small.
    d.tooSmall = true;
    d.size = minimum;
  }
  d.dW = d.size.width - reference.width;
  d.dH = d.size.height - reference.height;
  d.reference = d.size;
  return d;
}

PixelRect MovedForResize(PixelRect rect, LayoutRegion region, int dW, int dH) {
  switch (region) {
    case LayoutRegion::Fixed:
      break;
    case LayoutRegion::Drawing:
      rect.width += dW;
      rect.height += dH;
      break;
    case LayoutRegion::RightPanel:
      rect.left += dW;
      break;
    case LayoutRegion::BottomStrip:
      rect.top += dH;
      break;
  }
  return rect;
}

}  // namespace quorvel
