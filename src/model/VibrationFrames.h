#pragma once
// The frames of a vibration animation, shared by the vibration writer (which puts them in
// "viewvib.xyz") and the viewer (which rebuilds them in memory for another mode), so the two
// always agree.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/VibrationTables.h"

namespace quorvel {

// The phases t of the frames: 0, pi/10, 2pi/10, ... 19pi/10, one whole cycle of 20 frames;
// frames 1 and 11 (t = 0 and pi) are the equilibrium.
inline constexpr int kVibrationFrames = 20;
std::vector<double> VibrationPhases();

// The step title of every frame of a vibration with frequency `frequency` (1/cm).
std::string VibrationTitle(float frequency);

// The amplitude the frames have always had: one whole normal-coordinate vector, which swings
// water's bend from 36 to 176 degrees. The viewer offers kMinAmplitude to kMaxAmplitude.
inline constexpr double kDefaultAmplitude = 1.0;
inline constexpr double kMinAmplitude = 0.1;
inline constexpr double kMaxAmplitude = 2.0;

// The position of `atom` in the frame of phase t of vibration `mode` (0-based): the
// equilibrium position plus `amplitude` times the mode vector times sin t.
std::array<float, 3> VibrationFramePosition(const VibrationTables& vib, std::int32_t mode,
                                            std::int32_t atom, double phase,
                                            double amplitude = kDefaultAmplitude);

}  // namespace quorvel
