#pragma once
// Bond perception: atoms i and j of a step are bonded when their distance (from the file
// coordinates) is less than 0.6 x (AtomRadius i + AtomRadius j), compared in single
// precision. The result equals the all-pairs loop's pairs and order; a spatial grid and a
// parallel loop over the steps make it fast.

#include "model/StructureModel.h"
#include "platform/Progress.h"

namespace quorvel {

// Fills model.Bonds for every step. Normal mode reports "Calculating bonds for step number "
// + s at every 20th step; with FirstStepBondsOnly, step 1's bonds are copied to every step
// and the flag is cleared.
void ComputeBonds(StructureModel& model, Progress& progress);

}  // namespace quorvel
