#include "model/VibrationFrames.h"

#include <cmath>
#include <numbers>

#include "model/numbers.h"

namespace quorvel {

std::vector<double> VibrationPhases() {
  std::vector<double> phases;
  for (int k = 0; k < kVibrationFrames; ++k)
    phases.push_back(static_cast<double>(k) * std::numbers::pi / 10.0);
  return phases;
}

std::string VibrationTitle(float frequency) {
  return "Frequency of vibration = " + PrintNumber(frequency) + " (1/cm)";
}

std::array<float, 3> VibrationFramePosition(const VibrationTables& vib, std::int32_t mode,
                                            std::int32_t atom, double phase, double amplitude) {
  const double s = amplitude * std::sin(phase);
  const auto a = static_cast<std::size_t>(atom);
  return {static_cast<float>(static_cast<double>(vib.EqX[a]) +
                             static_cast<double>(vib.Vector(mode, atom, 0)) * s),
          static_cast<float>(static_cast<double>(vib.EqY[a]) +
                             static_cast<double>(vib.Vector(mode, atom, 1)) * s),
          static_cast<float>(static_cast<double>(vib.EqZ[a]) +
                             static_cast<double>(vib.Vector(mode, atom, 2)) * s)};
}

}  // namespace quorvel
