#pragma once
// Small hand-made structures for the analysis tests: every atom's view position, symbol and
// charge given directly, so distances, angles and dihedrals are known by hand.

#include <cstdint>
#include <string>
#include <vector>

#include "model/AppState.h"
#include "model/StructureModel.h"

namespace quorvel::test {

struct AtomAt {
  const char* symbol;
  float x, y, z;
  float charge = 0;
};

// One step per list, all of the same length; view and file coordinates as given, every disc
// radius 0.1, step 1 on screen, ScaleFactor 1, no bonds.
inline StructureModel MakeModel(const std::vector<std::vector<AtomAt>>& steps) {
  StructureModel m;
  const auto atoms = static_cast<std::int32_t>(steps.empty() ? 0 : steps.front().size());
  m.Resize(atoms, static_cast<std::int32_t>(steps.size()));
  for (std::int32_t s = 0; s < m.StepCount; ++s) {
    for (std::int32_t a = 0; a < atoms; ++a) {
      const AtomAt& at = steps[static_cast<std::size_t>(s)][static_cast<std::size_t>(a)];
      const std::size_t i = m.Index(a, s);
      m.AtomSymbol[i] = PackSymbol(at.symbol);
      m.ViewX[i] = m.FileX[i] = at.x;
      m.ViewY[i] = m.FileY[i] = at.y;
      m.ViewZ[i] = m.FileZ[i] = at.z;
      m.AtomCharge[i] = at.charge;
      m.DrawRadius[i] = 0.1F;
    }
  }
  m.CurrentStep = 0;
  m.ScaleFactor = 1.0F;
  return m;
}

// Picks as a completed cycle leaves them: slots 1..n hold the atoms (numbered from 1),
// MonitorLevel is n (2, 3 or 4) and PickCount is what the cycle leaves (n, or 0 after four).
inline PickState Picked(std::vector<std::int32_t> atoms) {
  PickState p;
  for (std::size_t k = 0; k < atoms.size() && k < 4; ++k) p.PickSlot[k] = atoms[k];
  const auto n = static_cast<std::int32_t>(atoms.size());
  p.MonitorLevel = n >= 2 ? n : 0;
  p.PickCount = n == 4 ? 0 : n;
  return p;
}

}  // namespace quorvel::test
