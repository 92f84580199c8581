#pragma once
// Normal modes read from a MOPAC FORCE output: displacement vectors, frequencies and the
// equilibrium geometry. The vibration reader fills them; the viewer's vibration list reads
// them to rebuild the frames of another mode.

#include <cstdint>
#include <vector>

namespace quorvel {

// Vibrations whose frequencies agree to this (1/cm, the listings' last digit) are one
// degenerate set.
inline constexpr float kDegenerateFrequencyGap = 0.05F;

struct VibrationTables {
  std::int32_t ModeCount = 0;
  std::int32_t AtomCount = 0;
  // ModeVector[(mode * AtomCount + atom) * 3 + axis], 0-based mode, atom and axis.
  std::vector<float> ModeVector;
  std::vector<float> ModeFrequency;  // per mode
  // Per mode, the transition dipole the listing gives; NaN where it gives none. Empty when
  // the dipoles were not read.
  std::vector<float> ModeDipole;
  std::vector<float> EqX, EqY, EqZ;  // per atom

  float Vector(std::int32_t mode, std::int32_t atom, int axis) const {
    return ModeVector[(static_cast<std::size_t>(mode) * static_cast<std::size_t>(AtomCount) +
                       static_cast<std::size_t>(atom)) *
                          3 +
                      static_cast<std::size_t>(axis)];
  }
  bool Empty() const { return ModeCount == 0; }
};

}  // namespace quorvel
