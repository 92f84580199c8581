/*
 * Turns the text of an AUX file into one job per section, holding its steps, path points, final
 * geometry and bond orders. ParseAuxText cuts the text into sections, and one pass over the
 * records of each section fills its job. A record's meaning depends on those before it: the last
 * banner, a heat waiting for its geometry, and the current path point. Geometries and bond orders
 * are checked against the atom count, so ATOM_EL has to precede them.
 */
#include "mopac/AuxJobs.h"

#include <cmath>
#include <limits>

#include "model/numbers.h"

namespace quorvel {
namespace {

// Marks a path point's kinetic energy or time that no record has given, which keeps it apart from
// a real 0.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

bool Scalar(const AuxRecord& record, double& value, std::string& problem) {
  if (AuxScalar(record, value)) return true;
  problem = AuxWhere(record) + " holds \"" + std::string(record.value) + "\", which is no number.";
  return false;
}

// The geometry of a record of 3 x atoms values.
bool Geometry(const AuxRecord& record, std::int32_t atoms, std::vector<double>& xyz,
              std::string& problem) {
  // An empty problem means success; with 3 atoms exactly 9 numbers pass.
  problem = ReadAuxNumbers(record, xyz);
  if (!problem.empty()) return false;
  if (xyz.size() != static_cast<std::size_t>(3) * static_cast<std::size_t>(atoms)) {
    problem = AuxWhere(record) + " holds " + IntegerText(static_cast<std::int64_t>(xyz.size())) +
              " coordinates for the " + IntegerText(atoms) + " atoms of ATOM_EL.";
    return false;
  }
  return true;
}

// Stops at the first record that cannot be read, leaving the reason in job.problem and keeping the
// steps and points completed before it.
void ReadSection(const AuxSection& section, AuxJob& job) {
  std::string& problem = job.problem;
  std::string banner;
  bool heatPending = false;
  double heat = 0;
  bool nextIsTransition = false;
  AuxPathPoint* point = nullptr;  // the path point being read
  bool pointHasGeometry = false;
  std::vector<double> xyz;
  for (const AuxRecord& r : section.records) {
    if (r.banner) {
      banner = std::string(r.name);
      if (banner == "IRC") job.kind = AuxRunKind::Irc;
      if (banner == "DRC") job.kind = AuxRunKind::Drc;
      // Only a kind still undecided becomes an optimisation, so this banner cannot displace an IRC
      // or DRC already found.
      if (banner == "Geometry optimization" && job.kind == AuxRunKind::Other)
        job.kind = AuxRunKind::Optimisation;
      if (banner == "Next point is the transition state") nextIsTransition = true;
      continue;
    }
    const std::string_view name = r.name;
    if (name == "ATOM_EL") {
      std::vector<std::string_view> words;
      problem = ReadAuxWords(r, words);
      if (!problem.empty()) return;
      job.symbols.assign(words.begin(), words.end());
      job.atoms = static_cast<std::int32_t>(words.size());
    } else if (name == "HEAT_OF_FORM_UPDATED") {
      if (!Scalar(r, heat, problem)) return;
      // The heat waits for the next geometry; a second heat arriving first replaces it.
      heatPending = true;
    } else if (name == "REF_POINT") {
      double ref = 0;
      if (!Scalar(r, ref, problem)) return;
      // The pointer stays valid until the next emplace_back, which may move the points but also
      // sets it anew.
      point = &job.points.emplace_back();
      point->refPoint = static_cast<std::int64_t>(ref);
      point->kinetic = point->time = kNone;
      pointHasGeometry = false;
      // The banner precedes its point, so the index is taken after adding: with two points before
      // it, the third gets index 2.
      if (nextIsTransition) job.transitionPoint = static_cast<std::int32_t>(job.points.size() - 1);
      nextIsTransition = false;
    } else if (point != nullptr && name == "MOVEMENT") {
      if (!Scalar(r, point->movement, problem)) return;
    } else if (point != nullptr && name == "POTENTIAL") {
      if (!Scalar(r, point->potential, problem)) return;
    } else if (point != nullptr && name == "KINETIC_ENERGY") {
      if (!Scalar(r, point->kinetic, problem)) return;
    } else if (point != nullptr && name == "ELAPSED_TIME") {
      if (!Scalar(r, point->time, problem)) return;
    } else if (name == "ATOM_X_UPDATED") {
      if (!Geometry(r, job.atoms, xyz, problem)) {
        if (point != nullptr) job.points.pop_back();
        return;
      }
      // Once a REF_POINT has been met, every later geometry of the section belongs to a point.
      // Before that, a geometry counts as a step only when a heat is waiting, which keeps heats
      // and coordinate blocks paired.
      if (point != nullptr) {
        point->xyz = xyz;
        pointHasGeometry = true;
      } else if (heatPending) {
        job.heats.push_back(heat);
        job.xyz.insert(job.xyz.end(), xyz.begin(), xyz.end());
        heatPending = false;
      }
    } else if (name == "HEAT_OF_FORMATION" && banner == "Final SCF results") {
      if (!Scalar(r, job.finalHeat, problem)) return;
    } else if (name == "ATOM_X_OPT" && banner == "Final SCF results") {
      if (!Geometry(r, job.atoms, job.finalXyz, problem)) return;
      job.hasFinal = true;
    } else if (name == "BOND_ORDERS") {
      std::vector<BondOrder> orders;
      problem = ReadAuxBondOrders(r, job.atoms, orders);
      if (!problem.empty()) {
        if (point != nullptr) job.points.pop_back();
        return;
      }
      // A point that has its geometry takes the orders before the final banner is considered;
      // orders that fit neither case are checked and then dropped.
      if (point != nullptr && pointHasGeometry) {
        point->orders = std::move(orders);
        point->hasOrders = true;
      } else if (banner == "Final SCF results") {
        job.finalOrders = std::move(orders);
        job.hasFinalOrders = true;
      }
    }
  }
  // A point whose geometry the file never gave (it ends inside the point) is no point.
  if (point != nullptr && !pointHasGeometry) {
    // The message needs refPoint, so it is built before pop_back destroys the point.
    problem = "The file ends inside the point REF_POINT=" + IntegerText(point->refPoint) +
              ", before its ATOM_X_UPDATED.";
    job.points.pop_back();
  }
}

}  // namespace

// Expects the lower triangle row by row with its diagonal, and returns the refusal message, or an
// empty text on success.
std::string ReadAuxBondOrders(const AuxRecord& record, std::int32_t atoms,
                              std::vector<BondOrder>& orders) {
  orders.clear();
  std::vector<double> values;
  std::string problem = ReadAuxNumbers(record, values);
  if (!problem.empty()) return problem;
  // Widened to 64 bits because n * (n + 1) passes the 32-bit range from 46341 atoms on.
  const auto n = static_cast<std::int64_t>(atoms);
  if (static_cast<std::int64_t>(values.size()) != n * (n + 1) / 2)
    return AuxWhere(record) + " holds " + IntegerText(static_cast<std::int64_t>(values.size())) +
           " values, not the " + IntegerText(n * (n + 1) / 2) + " of the triangle of " +
           IntegerText(n) + " atoms.";
  // Row i holds (i, 0) .. (i, i); the diagonal (a valence, or 0 with MOZYME) is no bond.
  std::size_t k = 0;
  // For 3 atoms the 6 values are (0,0), (1,0), (1,1), (2,0), (2,1), (2,2), so k = 1, 3 and 4 can
  // become bonds, each stored with the lower atom first. k must advance for skipped values too.
  for (std::int32_t i = 0; i < atoms; ++i)
    for (std::int32_t j = 0; j <= i; ++j, ++k)
      if (j < i && values[k] >= static_cast<double>(kSmallestKeptBondOrder))
        orders.push_back({j, i, static_cast<float>(values[k])});
  return {};
}

// A refusal of the whole text gives no jobs, whereas a problem inside one section stays with its
// job and the following sections are still read.
std::vector<AuxJob> ReadAuxJobs(std::string_view text, std::string& refusal) {
  const AuxFile file = ParseAuxText(text, refusal);
  std::vector<AuxJob> jobs;
  if (!refusal.empty()) return jobs;
  jobs.reserve(file.sections.size());
  for (std::size_t s = 0; s < file.sections.size(); ++s) {
    AuxJob& job = jobs.emplace_back();
    job.number = static_cast<std::int32_t>(s + 1);
    ReadSection(file.sections[s], job);
  }
  return jobs;
}

}  // namespace quorvel
