#include "viewer/ui/ViewerLayout.h"

#include "viewer/Animation.h"

namespace quorvel {

namespace {

using K = ControlKind;
using R = Resize;

// Widths and heights not set by a caption fit the caption and keep the control clear of its
// neighbours: labels 255 high, text boxes 285, buttons 375, scroll bars 240 so the two bars
// of the bottom strip do not overlap. The window makes them in this order (the tab order).
constexpr ControlRow kRows[] = {
    {"Label10", K::Label, "", 960, 0, 3855, 255, R::Stays},
    {"Picture1", K::Canvas, "", 0, 240, 5895, 5295, R::Grows},

    {"Cmdreset", K::Button, "D&isplay Reset", 6240, 0, 1335, 375, R::MovesRight},
    {"Label5", K::Label, "Rotate", 6240, 600, 1215, 255, R::MovesRight},
    {"Cmdrotate", K::Button, "&CCW", 6240, 840, 615, 375, R::MovesRight},
    {"Command9", K::Button, "C&W", 6840, 840, 615, 375, R::MovesRight},
    {"Optrotx", K::Option, "About X axis", 6000, 1200, 1455, 255, R::MovesRight},
    {"Optroty", K::Option, "About Y axis", 6000, 1440, 1455, 255, R::MovesRight},
    {"Optrotz", K::Option, "About Z axis", 6000, 1680, 1455, 255, R::MovesRight},
    {"Label1", K::Label, "Angle", 6240, 1920, 585, 240, R::MovesRight},
    {"Text1", K::TextBox, "10", 6840, 1920, 615, 240, R::MovesRight},
    {"Cmdconrot", K::Button, kConrotCaption, 6240, 2160, 1215, 375, R::MovesRight},
    {"CmdTrans", K::Button, "&Translate", 6240, 2760, 1215, 375, R::MovesRight},
    {"Label7", K::Label, "X", 6000, 3240, 180, 255, R::MovesRight},
    {"TxttransX", K::TextBox, "0", 6180, 3240, 390, 285, R::MovesRight},
    {"Label3", K::Label, "Y", 6600, 3240, 180, 255, R::MovesRight},
    {"TxttransY", K::TextBox, "0", 6780, 3240, 390, 285, R::MovesRight},
    {"Label8", K::Label, "Z", 7200, 3240, 180, 255, R::MovesRight},
    {"TxttransZ", K::TextBox, "0", 7380, 3240, 345, 285, R::MovesRight},
    {"Command3", K::Button, "&Left", 6000, 3600, 735, 375, R::MovesRight},
    {"Command4", K::Button, "Ri&ght", 6840, 3600, 735, 375, R::MovesRight},
    {"Command1", K::Button, "&Up", 6000, 3960, 735, 375, R::MovesRight},
    {"Command2", K::Button, "Dow&n", 6840, 3960, 735, 375, R::MovesRight},
    {"Cmdscale", K::Button, "&Scale by", 6000, 4440, 975, 375, R::MovesRight},
    {"Txtscale", K::TextBox, "100", 7020, 4485, 450, 285, R::MovesRight},
    {"Label2", K::Label, "%", 7500, 4500, 195, 255, R::MovesRight},
    {"CmdMonitor", K::Button, "&Monitor", 6360, 5040, 1215, 375, R::MovesRight},
    {"Command10", K::Button, "Cl&ear Mon", 6360, 5400, 1215, 375, R::MovesRight},
    {"Command8", K::Button, "Close Window", 6240, 6240, 1455, 375, R::MovesRight},

    {"Label4", K::Label, "", 0, 5520, 5295, 255, R::MovesDown},
    {"Command6", K::Button, "&Pong", 0, 5880, 735, 375, R::MovesDown},
    {"Command5", K::Button, "L&oop", 720, 5880, 735, 375, R::MovesDown},
    {"HScroll1", K::ScrollBar, "", 1440, 5880, 945, 240, R::MovesDown},
    {"Label12", K::Label, "", 2400, 5880, 585, 240, R::MovesDown},
    {"Label11", K::Label, "Step No.", 3000, 5880, 975, 240, R::MovesDown},
    {"HScroll3", K::ScrollBar, "", 1440, 6120, 945, 240, R::MovesDown},
    {"Label13", K::Label, "Animation Speed", 2400, 6120, 1455, 240, R::MovesDown},
    {"Command7", K::Button, "Stop &Animation", 0, 6240, 1455, 375, R::MovesDown},
    {"Label6", K::Label, "View Vibration", 1560, 6360, 1275, 255, R::MovesDown},
    {"Combo1", K::ComboBox, "", 2880, 6360, 2415, 315, R::MovesDown},
    // Beside the vibration list: how far the frames swing, 1 being one whole normal coordinate.
    {"LblAmplitude", K::Label, "Amplitude", 3990, 6075, 870, 255, R::MovesDown},
    {"TxtAmplitude", K::TextBox, "1", 4875, 6045, 420, 285, R::MovesDown},
};

}  // namespace

std::span<const ControlRow> ViewerRows() { return kRows; }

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

}  // namespace quorvel
