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

struct SpectrumBand {
  std::int32_t mode = 0;  // 0-based vibration
  double wavenumber = 0;  // 1/cm
  double dipole = 0;
  double intensity = 0;  // 0..100
};

// The bands of the vibrations whose dipole the listing gives, in vibration order. All
// intensities are 0 when every dipole is 0.
std::vector<SpectrumBand> SpectrumBands(const VibrationTables& vib);

struct SpectrumCurve {
  std::vector<double> wavenumber, intensity;
};

// The sum of the bands' Lorentzians, each as high as its band at its centre,
// I(v) = sum I_k w^2 / ((v - v_k)^2 + w^2) with w the half-width, sampled every w/5 from
// 10 w below the lowest band (not below 0) to 10 w above the highest.
SpectrumCurve LorentzianCurve(const std::vector<SpectrumBand>& bands, double halfWidth);

// The band nearest to `wavenumber`, or -1 when there are none.
std::int32_t NearestBand(const std::vector<SpectrumBand>& bands, double wavenumber);

// The table: "vibration,wavenumber (1/cm),transition dipole,dipole squared,intensity", one
// line per band, LF line ends.
std::string SpectrumCsv(const std::vector<SpectrumBand>& bands);

}  // namespace quorvel
