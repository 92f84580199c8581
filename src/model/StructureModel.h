#pragma once
// The one multi-step structure of the program: a sequence of steps, each a complete set of
// atom positions of the same molecule. Per-atom tables are flat arrays indexed
// [step * AtomCount + atom]. Indices in code are 0-based; numbers shown to the user (step
// numbers, atom numbers in labels and files) are index + 1.

#include <cstdint>
#include <string>
#include <vector>

#include "model/BondOrders.h"
#include "model/BondTables.h"
#include "model/StepQuantities.h"
#include "model/ViewPlacement.h"
#include "platform/Colour.h"

namespace quorvel {

struct StructureModel {
  // Shared values.
  std::int32_t AtomCount = 0;
  std::int32_t StepCount = 0;
  std::int32_t CurrentStep = 0;  // 0-based index of the step shown
  float ScaleFactor = 1.0F;
  bool FirstStepBondsOnly = false;
  std::string AnimationMode;  // "", "loop", "ping" or "pong"
  bool NoChargeFields = false;
  // The load kept only the complete steps before one it could not read.
  bool ReadInPart = false;
  // The file was not XYZ text (a MOPAC listing, ...) but read as such: a save never writes
  // over it.
  bool ConvertedOnLoad = false;
  // Some atom line carried a charge field (before NoChargeFields was set): a save writes the
  // charge of every atom.
  bool ChargeFieldsRead = false;
  float ViewRange = 0.0F;  // R of the viewing box
  float CentreX = 0.0F, CentreY = 0.0F, CentreZ = 0.0F;
  // File to view coordinates as the load centred them and the view operations changed them.
  ViewPlacement Placement;

  // Per-step tables.
  std::vector<std::int32_t> StepAtomCount;
  std::vector<std::string> StepTitle;

  // Per-atom tables [step * AtomCount + atom].
  std::vector<std::uint16_t> AtomSymbol;   // two characters packed, see SymbolText()
  std::vector<std::uint8_t> ElementIndex;  // row of the element table; radius and colour follow
  std::vector<float> FileX, FileY, FileZ;
  std::vector<float> AtomCharge;
  std::vector<float> DrawRadius;
  std::vector<float> ViewX, ViewY, ViewZ;

  // Bonds of every step: list and adjacency kept in step.
  BondTables Bonds;

  // What a MOPAC run gives beside the geometries; empty for a plain XYZ file.
  BondOrderTables BondOrders;  // steps with orders are bonded by them, the others by distance
  float BondOrderThreshold = kDefaultBondOrderThreshold;
  std::vector<StepQuantity> StepQuantities;
  std::int32_t MarkedStep = -1;  // 0-based step the plot marks (an IRC's transition state)
  std::string MarkedStepName;    // "Transition state"

  std::size_t Index(std::int32_t atom, std::int32_t step) const {
    return static_cast<std::size_t>(step) * static_cast<std::size_t>(AtomCount) +
           static_cast<std::size_t>(atom);
  }
  // The symbol as read (one or two characters; an atomic number is kept as its symbol).
  std::string SymbolText(std::int32_t atom, std::int32_t step) const;
  float AtomRadius(std::int32_t atom, std::int32_t step) const;
  Colour AtomColour(std::int32_t atom, std::int32_t step) const;
  std::int32_t BondCount(std::int32_t step) const { return Bonds.Count(step); }

  // Sizes every per-atom table for atoms x steps and clears bonds. Tables that already have
  // that size keep their contents; new entries are zero.
  void Resize(std::int32_t atoms, std::int32_t steps);
  // Sizes only what a file gives (the per-step tables, AtomSymbol, FileX/Y/Z, AtomCharge)
  // and empties the derived tables and bonds, for a reader that fills no more than that;
  // Resize() completes the model afterwards.
  void ResizeFileTables(std::int32_t atoms, std::int32_t steps);
  void Clear();
};

// Packs a symbol of at most two characters; UnpackSymbol is its inverse.
std::uint16_t PackSymbol(std::string_view symbol);
std::string UnpackSymbol(std::uint16_t packed);

}  // namespace quorvel
