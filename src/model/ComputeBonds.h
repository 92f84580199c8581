#pragma once
// Bond perception: atoms i and j of a step are bonded when their distance (from the file
// coordinates) is less than 0.6 x (AtomRadius i + AtomRadius j), compared in single
// precision. The result equals the all-pairs loop's pairs and order; a spatial grid and a
// parallel loop over the steps make it fast.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "model/BondTables.h"
#include "model/StructureModel.h"
#include "platform/Progress.h"

namespace quorvel {

// No real molecule comes near this many bonds per atom. A step that reaches it has its atoms
// piled up (coordinates in the wrong units, or one point written many times): perception
// stops that step with the bonds found so far, so time and memory stay bounded.
inline constexpr std::int64_t kMostBondsPerAtom = 16;

// Which steps bond perception stopped early: none when firstStopped is -1.
struct BondPerception {
  std::int32_t firstStopped = -1;  // 0-based step
  std::int64_t stoppedSteps = 0;
};

// Fills model.Bonds for every step. Normal mode reports "Calculating bonds for step number "
// + s at every 20th step (s counted from 1), in order, from the calling thread only; with
// FirstStepBondsOnly, step 1's bonds are copied to every step, nothing is reported, and the
// flag is cleared. A step stops at kMostBondsPerAtom x AtomCount bonds, keeping those (a
// subset of the rule's bonds, in bond-list order). Throws std::bad_alloc when memory runs out.
BondPerception ComputeBonds(StructureModel& model, Progress& progress);

// The message a load shows once when bond perception stopped steps early.
std::string StoppedBondsMessage(const BondPerception& perception);

// The bond list of one step in bond-list order (increasing first atom, then second), from
// FileX/Y/Z and ElementIndex, stopped as ComputeBonds stops it; `stopped` (when given) tells
// whether it was. Steps are independent, so this may run on several threads.
std::vector<BondPair> PerceiveStepBonds(const StructureModel& model, std::int32_t step,
                                        bool* stopped = nullptr);

// The bond limit of two atoms: 0.6 x (ri + rj), rounded to single precision.
inline float BondLimit(float radiusI, float radiusJ) {
  return static_cast<float>(0.6 * (static_cast<double>(radiusI) + static_cast<double>(radiusJ)));
}

// Between two elements whose radii are published covalent radii (ElementRow::published),
// mean bond lengths, the sum misses the longer real bonds (a copper cluster's surface bonds,
// 2.68 A, against 2 x 1.32 A): such pairs bond below the sum plus this tolerance, as other
// molecular viewers judge them. The viewer's own 21 elements keep the plain rule.
inline constexpr double kPublishedRadiusTolerance = 0.45;

// The limit of a pair of element rows, as bond perception uses it.
float PairBondLimit(std::uint8_t rowI, std::uint8_t rowJ);

// The bond rule: the Euclidean distance, rounded to single precision, is less than `limit`.
// A coordinate that is not finite never bonds. Every caller uses this one function, so the
// grid and a plain all-pairs loop agree to the last bit.
inline bool MeetsBondRule(float xi, float yi, float zi, float xj, float yj, float zj, float limit) {
  const double dx = static_cast<double>(xi) - static_cast<double>(xj);
  const double dy = static_cast<double>(yi) - static_cast<double>(yj);
  const double dz = static_cast<double>(zi) - static_cast<double>(zj);
  const double d2 = dx * dx + dy * dy + dz * dz;
  // Far pairs are decided without the square root; the margin keeps the answer unchanged.
  const double reach = static_cast<double>(limit) * 1.001;
  if (!(d2 <= reach * reach)) return false;
  return static_cast<float>(std::sqrt(d2)) < limit;
}

}  // namespace quorvel
