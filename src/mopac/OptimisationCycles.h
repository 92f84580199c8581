#pragma once
// The convergence of an optimisation in a MOPAC listing: the heat after each cycle, from the
// lines " CYCLE:     3 TIME: ... GRAD.:    81.664 HEAT: -38.25022" (MOPAC 6/7 glue the heat
// to its key: "HEAT:-28.98116").

#include <string_view>
#include <vector>

namespace quorvel {

struct OptimisationCycle {
  double gradient = 0;  // GRAD., kcal/mol/Å
  double heat = 0;      // kcal/mol
};

// The cycles of the one optimisation of a listing of one job; empty for a listing of several
// jobs, of a path or a grid (whose points each optimise), or without CYCLE lines.
std::vector<OptimisationCycle> OptimisationCycles(std::string_view listing);

}  // namespace quorvel
