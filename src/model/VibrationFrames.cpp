#include "model/VibrationFrames.h"

#include <cmath>

#include "model/numbers.h"

namespace quorvel {

std::vector<float> VibrationPhases() {
  constexpr double kPi = 22.0 / 7.0;
  const auto step = static_cast<float>(kPi / 10.0);
  const auto limit = static_cast<float>(2.0 * kPi);
  std::vector<float> phases;
  for (float t = 0.0F; t <= limit; t += step) phases.push_back(t);
  return phases;
}

std::string VibrationTitle(float frequency) {
  return "Frequency of vibration = " + PrintNumber(frequency) + " (1/cm)";
}

std::array<float, 3> VibrationFramePosition(const VibrationTables& vib, std::int32_t mode,
                                            std::int32_t atom, float phase, double amplitude) {
  const double s = amplitude * std::sin(static_cast<double>(phase));
  const auto a = static_cast<std::size_t>(atom);
  return {static_cast<float>(static_cast<double>(vib.EqX[a]) +
                             static_cast<double>(vib.Vector(mode, atom, 0)) * s),
          static_cast<float>(static_cast<double>(vib.EqY[a]) +
                             static_cast<double>(vib.Vector(mode, atom, 1)) * s),
          static_cast<float>(static_cast<double>(vib.EqZ[a]) +
                             static_cast<double>(vib.Vector(mode, atom, 2)) * s)};
}

}  // namespace quorvel
