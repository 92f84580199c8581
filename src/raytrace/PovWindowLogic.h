#pragma once
// The rules of the POV window that do not need a screen: the ticks it opens with (taken
// partly from the viewer), the status lines, which path boxes may be edited, and its help
// and about texts. PovWindow shows what these give.

#include <string>

#include "raytrace/PovJob.h"
#include "raytrace/PovOptions.h"

namespace quorvel {

// What the window reads from the viewer when it opens.
struct ViewerTicks {
  int bondWidth = 2;     // the ticked "Bond &Width" item, 1..8
  int atomSizeItem = 2;  // the ticked "Atom Si&ze" item, 1..4
  bool atomsVisible = true;
  bool bondsVisible = true;
};

// Bond width 1 or 2 gives Thin, 3 to 5 Medium, 6 to 8 Thick.
PovBondSize BondSizeForWidth(int bondWidth);
// The window's own first ticks (Shiny, Normal, Medium quality, no floor, no sky) with the
// atom size, bond size and the Atoms and Bonds ticks of the viewer.
PovOptions OptionsAtOpen(const ViewerTicks& viewer);

std::string SurfaceStatus(PovSurface surface);
// "Visible: " and "Atoms, ", "Bonds, ", "Floor, ", "Sky, " for each ticked item.
std::string VisibleStatus(const PovOptions& options);
std::string AtomSizeStatus(PovAtomSize size);
std::string BondSizeStatus(PovBondSize size);
std::string PerspectiveStatus(PovPerspective perspective);
std::string QualityStatus(PovQuality quality);

// Which program path boxes may be edited. The POV-Ray boxes always may.
struct PathBoxStates {
  bool dta = false, aawin = false, lview = false, psp = false;
};

// "Create a targa image" / "Create an animation sequence" chosen.
void ChooseCreate(PathBoxStates& boxes, bool animation);
// A process mode chosen; returns the message to show first (empty for none).
std::string ChooseProcessMode(PathBoxStates& boxes, PovProcessMode mode);

std::string PovHelpText();
std::string PovAboutText(const std::string& ftpSite);

}  // namespace quorvel
