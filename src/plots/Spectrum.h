#pragma once
// The IR spectrum of a FORCE run: one band per vibration at its frequency, its intensity
// proportional to the square of its transition dipole and scaled so that the strongest band
// is 100, and the curve of the bands broadened with Lorentzians of one half-width.

#include <cstdint>
#include <string>
#include <vector>

#include "model/VibrationTables.h"

namespace quorvel {

inline constexpr double kDefaultHalfWidth = 10.0;  // 1/cm
// The half-widths the window and the batch tool accept (1/cm).
inline constexpr double kMinHalfWidth = 0.1;
inline constexpr double kMaxHalfWidth = 1000.0;

struct SpectrumBand {
  std::int32_t mode = 0;        // 0-based vibration, the first of its degenerate set
  double wavenumber = 0;        // 1/cm
  double dipole = 0;            // of each member of the set
  double intensity = 0;         // 0..100
  std::int32_t degeneracy = 1;  // the vibrations of the set, each with this dipole
};

// The bands of the vibrations whose dipole the listing gives, in vibration order. The
// vibrations of a degenerate set (frequencies within kDegenerateFrequencyGap) make one band:
// each member carries its dipole (MOPAC prints the dipole of one member, and the members of a
// set split by a slight distortion each show about that dipole), so the band's strength is
// the sum of the members' squared dipoles. Intensities are scaled so the strongest band is
// 100; all are 0 when every dipole is 0.
std::vector<SpectrumBand> SpectrumBands(const VibrationTables& vib);

struct SpectrumCurve {
  std::vector<double> wavenumber, intensity;
};

// The sum of the bands' Lorentzians, each as high as its band at its centre,
// I(v) = sum I_k w^2 / ((v - v_k)^2 + w^2) with w the half-width, from 10 w below the lowest
// band (not below 0 unless a band is) to 10 w above the highest: every w/5, but never more
// than kMostCurveSamples evenly spaced samples, and always one at each band's centre, so a
// narrow band keeps its peak. Empty for a half-width outside kMinHalfWidth..kMaxHalfWidth.
inline constexpr std::size_t kMostCurveSamples = 20000;
SpectrumCurve LorentzianCurve(const std::vector<SpectrumBand>& bands, double halfWidth);

// The band nearest to `wavenumber`, or -1 when there are none.
std::int32_t NearestBand(const std::vector<SpectrumBand>& bands, double wavenumber);

// The table: "vibration,wavenumber (1/cm),transition dipole,dipole squared,intensity,
// degeneracy", one line per band, LF line ends.
std::string SpectrumCsv(const std::vector<SpectrumBand>& bands);

}  // namespace quorvel
