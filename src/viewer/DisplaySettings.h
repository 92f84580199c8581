#pragma once
// What the "Display Opts" menu of the viewer decides about a drawing: the ticks of its items.
// The window keeps one of these and hands it to DrawStructure; nothing here knows about menus.

namespace quorvel {

// How atoms and bonds cover each other: None paints atoms in file order, Quick paints them
// back to front with the bonds on top, Slow also draws each bond right after its farther atom.
// Shaded keeps Slow's order but paints lit spheres and shaded sticks, dimmed with depth.
enum class HiddenLineMode { None, Quick, Slow, Shaded };

struct DisplaySettings {
  bool atomsVisible = true;     // "&Atoms Visible"
  bool bondsVisible = true;     // "&Bonds Visible"
  bool labelsVisible = false;   // "&Labels Visible"
  bool chargesVisible = false;  // "&Charges Visible"
  bool splitBonds = false;      // "&Split Bonds"
  HiddenLineMode hiddenLine = HiddenLineMode::Slow;
  int bondWidth = 2;      // "Bond &Width" 1..8: the drawing width of bonds in pixels
  int atomSizeIndex = 2;  // "Atom Si&ze" 1..4: Very Small, Small, Covalent, VDW

  static constexpr int kMinBondWidth = 1;
  static constexpr int kMaxBondWidth = 8;
  static constexpr int kMinAtomSize = 1;
  static constexpr int kMaxAtomSize = 4;
};

}  // namespace quorvel
