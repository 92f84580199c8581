#pragma once
// The jobs of a MOPAC .aux file as geometries: an optimisation's or TS search's cycles
// (each HEAT_OF_FORM_UPDATED with the ATOM_X_UPDATED after it), the points of an IRC or DRC
// (REF_POINT with its MOVEMENT, POTENTIAL, KINETIC_ENERGY, ELAPSED_TIME, geometry and bond
// orders), and the final geometry under "Final SCF results". Numbers keep every digit the
// file gives (double precision).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/BondOrders.h"
#include "mopac/AuxRecords.h"

namespace quorvel {

enum class AuxRunKind { Optimisation, Irc, Drc, Other };

// One point of an IRC or DRC.
struct AuxPathPoint {
  std::int64_t refPoint = 0;
  double movement = 0, potential = 0;
  double kinetic = 0, time = 0;  // DRC only; NaN in an IRC
  std::vector<double> xyz;       // 3 per atom; the point's own geometry
  std::vector<BondOrder> orders;
  bool hasOrders = false;
};

struct AuxJob {
  std::int32_t number = 0;  // 1-based section of the file
  AuxRunKind kind = AuxRunKind::Other;
  std::vector<std::string> symbols;  // ATOM_EL
  std::int32_t atoms = 0;
  // Optimisation cycles: heat k belongs to geometry k.
  std::vector<double> heats;
  std::vector<double> xyz;  // [cycle * 3 * atoms + 3 * atom + axis]
  // IRC and DRC points, in file order; `transitionPoint` is the index of the point after
  // the "Next point is the transition state" banner, -1 when none.
  std::vector<AuxPathPoint> points;
  std::int32_t transitionPoint = -1;
  // Under "Final SCF results".
  bool hasFinal = false;
  double finalHeat = 0;
  std::vector<double> finalXyz;
  std::vector<BondOrder> finalOrders;
  bool hasFinalOrders = false;
  // Why reading stopped before the section's end; the cycles and points before are whole.
  std::string problem;

  std::int32_t Cycles() const { return static_cast<std::int32_t>(heats.size()); }
};

// The jobs of an .aux text, every section one. An empty `refusal` when the text is an .aux
// file; a section that cannot be read in full keeps what came before in its `problem`.
std::vector<AuxJob> ReadAuxJobs(std::string_view text, std::string& refusal);

// The sparse bond orders of a BOND_ORDERS triangle of `atoms` atoms (lower half with its
// diagonal, row by row, in either of MOPAC's layouts): the pairs of order
// kSmallestKeptBondOrder or more. The empty text when read, otherwise the refusal.
std::string ReadAuxBondOrders(const AuxRecord& record, std::int32_t atoms,
                              std::vector<BondOrder>& orders);

}  // namespace quorvel
