#pragma once
// Small hand-built structures for the scene and batch tests: atoms placed directly in view
// coordinates, element attributes from the element table, bonds given explicitly.

#include <cstdint>
#include <string>
#include <vector>

#include "model/ElementTable.h"
#include "model/StructureModel.h"

namespace quorvel::test {

struct FixtureAtom {
  const char* symbol;
  float x, y, z;
};

// Every step must hold the same number of atoms; `bonds` has one list per step (or is
// empty for no bonds at all). ViewRange 2.5 / 0.6 puts the drawing area's left edge at
// -2.5, so one view unit is one scene unit.
inline StructureModel MakeModel(const std::vector<std::vector<FixtureAtom>>& steps,
                                const std::vector<std::vector<BondPair>>& bonds = {},
                                float viewRange = static_cast<float>(2.5 / 0.6)) {
  StructureModel model;
  const auto atoms = static_cast<std::int32_t>(steps.front().size());
  model.Resize(atoms, static_cast<std::int32_t>(steps.size()));
  model.ViewRange = viewRange;
  for (std::size_t s = 0; s < steps.size(); ++s) {
    model.StepTitle[s] = "step " + std::to_string(s + 1);
    for (std::size_t a = 0; a < steps[s].size(); ++a) {
      const FixtureAtom& atom = steps[s][a];
      const std::size_t i = model.Index(static_cast<std::int32_t>(a), static_cast<std::int32_t>(s));
      model.AtomSymbol[i] = PackSymbol(atom.symbol);
      model.ElementIndex[i] = LookupElement(atom.symbol);
      model.FileX[i] = model.ViewX[i] = atom.x;
      model.FileY[i] = model.ViewY[i] = atom.y;
      model.FileZ[i] = model.ViewZ[i] = atom.z;
      model.AtomCharge[i] = 0;
      model.DrawRadius[i] = 0.15F * ElementAt(model.ElementIndex[i]).radius;
    }
  }
  for (std::size_t s = 0; s < steps.size(); ++s)
    model.Bonds.SetStep(static_cast<std::int32_t>(s),
                        s < bonds.size() ? bonds[s] : std::vector<BondPair>{});
  return model;
}

// A model of `steps` identical steps of one carbon atom (for frame-sequence tests).
inline StructureModel MakeSteps(std::int32_t steps) {
  return MakeModel(
      std::vector<std::vector<FixtureAtom>>(static_cast<std::size_t>(steps), {{"C", 0, 0, 0}}));
}

}  // namespace quorvel::test
