#pragma once
// The scene choices of a ray-traced picture. The POV window fills them from its menus; the
// enumerators carry the item numbers of those menus (1 = the first item), so a menu index or
// a number typed on the batch tool's command line converts directly.

namespace quorvel {

enum class PovSurface { Shiny = 1, Matt, PolishedChrome, Cork, MetallicFinish, Glass };
enum class PovAtomSize { VerySmall = 1, Small, Covalent, Vdw };
enum class PovBondSize { Thin = 1, Medium, Thick };
enum class PovPerspective { Strong = 1, Normal, Weak };
enum class PovQuality { Low = 1, Medium, High, Excellent };

// The defaults are the ticks the POV window opens with.
struct PovOptions {
  PovSurface Surface = PovSurface::Shiny;
  // Shown in the window's status line only: the scene always holds every sphere and
  // cylinder, so the picture never disagrees with what the viewer calls the structure.
  bool AtomsVisible = true;
  bool BondsVisible = true;
  bool FloorVisible = false;
  bool SkyVisible = false;
  PovAtomSize AtomSize = PovAtomSize::Small;
  PovBondSize BondSize = PovBondSize::Medium;
  PovPerspective Perspective = PovPerspective::Normal;
  PovQuality Quality = PovQuality::Medium;  // used by the batch file, not the scene
};

}  // namespace quorvel
