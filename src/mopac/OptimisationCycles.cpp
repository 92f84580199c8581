#include "mopac/OptimisationCycles.h"

#include "model/numbers.h"
#include "mopac/ListingStructures.h"
#include "mopac/MopacScan.h"
#include "mopac/MopacText.h"
#include "mopac/SteppedPath.h"

namespace quorvel {
using namespace mopac;

namespace {

// The number after `key` in `line`; false when the key is missing or no number follows.
bool NumberAfter(std::string_view line, std::string_view key, double& value) {
  const std::size_t at = line.find(key);
  if (at == std::string_view::npos) return false;
  std::size_t used = 0;
  value = ReadLeadingNumber(line.substr(at + key.size()), &used);
  return used > 0;
}

}  // namespace

std::vector<OptimisationCycle> OptimisationCycles(std::string_view listing) {
  const std::vector<std::string_view> lines = SplitListingLines(listing);
  std::vector<OptimisationCycle> cycles;
  int jobs = 0;
  for (const std::string_view line : lines) {
    const std::string trimmed = TrimBlanks(line);
    if (trimmed.size() > 19 && trimmed.compare(trimmed.size() - 19, 19, "CALCULATION RESULTS") == 0)
      ++jobs;
    // Each point of a path or grid is an optimisation of its own.
    if (BeginsWith(line, kPointsMarker) || BeginsWith(line, kPathPointHeading) ||
        BeginsWith(line, kGridPointHeading))
      return {};
    if (!BeginsWith(line, " CYCLE:")) continue;
    OptimisationCycle cycle;
    if (NumberAfter(line, "GRAD.:", cycle.gradient) && NumberAfter(line, "HEAT:", cycle.heat))
      cycles.push_back(cycle);
  }
  if (jobs > 1) return {};
  return cycles;
}

}  // namespace quorvel
