#include "plots/Spectrum.h"

#include <algorithm>
#include <cmath>

#include "model/numbers.h"

namespace quorvel {
namespace {

// The square of a dipole held in single precision: to the listing's precision where it fits
// a float, else in double, so a large dipole's square stays finite.
std::string SquareText(float dipole) {
  const double square = static_cast<double>(dipole) * static_cast<double>(dipole);
  const auto rounded = static_cast<float>(square);
  return std::isfinite(rounded) ? DecimalNumber(rounded) : DecimalNumber(square);
}

}  // namespace

std::vector<SpectrumBand> SpectrumBands(const VibrationTables& vib) {
  std::vector<SpectrumBand> bands;
  const auto modes = static_cast<std::size_t>(vib.ModeCount);
  for (std::size_t m = 0; m < modes && m < vib.ModeDipole.size() && m < vib.ModeFrequency.size();
       ++m) {
    const auto d = static_cast<double>(vib.ModeDipole[m]);
    if (!std::isfinite(d)) continue;
    const float f = vib.ModeFrequency[m];
    // A member of the set the band before belongs to.
    if (!bands.empty() && bands.back().dipole == d &&
        std::abs(static_cast<float>(bands.back().wavenumber) - f) <= kDegenerateFrequencyGap) {
      bands.back().intensity += d * d;
      ++bands.back().degeneracy;
      continue;
    }
    bands.push_back({static_cast<std::int32_t>(m), static_cast<double>(f), d, d * d, 1});
  }
  double strongest = 0;
  for (const SpectrumBand& b : bands) strongest = std::max(strongest, b.intensity);
  for (SpectrumBand& b : bands) b.intensity = strongest > 0 ? 100.0 * b.intensity / strongest : 0.0;
  return bands;
}

SpectrumCurve LorentzianCurve(const std::vector<SpectrumBand>& bands, double halfWidth) {
  SpectrumCurve curve;
  if (bands.empty() || !(halfWidth >= kMinHalfWidth && halfWidth <= kMaxHalfWidth)) return curve;
  auto [low, high] =
      std::minmax_element(bands.begin(), bands.end(),
                          [](const auto& a, const auto& b) { return a.wavenumber < b.wavenumber; });
  const double lowest = low->wavenumber - 10 * halfWidth;
  const double from = low->wavenumber >= 0 ? std::max(0.0, lowest) : lowest;
  const double to = high->wavenumber + 10 * halfWidth;
  const double span = to - from;
  const auto steps = static_cast<std::size_t>(
      std::min(std::ceil(span / (halfWidth / 5)), static_cast<double>(kMostCurveSamples - 1)));
  std::vector<double> at;
  at.reserve(steps + 1 + bands.size());
  for (std::size_t i = 0; i <= steps; ++i)
    at.push_back(from + span * static_cast<double>(i) / static_cast<double>(steps));
  for (const SpectrumBand& b : bands) at.push_back(b.wavenumber);
  std::sort(at.begin(), at.end());
  at.erase(std::unique(at.begin(), at.end()), at.end());
  curve.wavenumber.reserve(at.size());
  curve.intensity.reserve(at.size());
  const double w2 = halfWidth * halfWidth;
  for (const double v : at) {
    double sum = 0;
    for (const SpectrumBand& b : bands) {
      const double d = v - b.wavenumber;
      sum += b.intensity * w2 / (d * d + w2);
    }
    curve.wavenumber.push_back(v);
    curve.intensity.push_back(sum);
  }
  return curve;
}

std::int32_t NearestBand(const std::vector<SpectrumBand>& bands, double wavenumber) {
  std::int32_t best = -1;
  double bestDistance = 0;
  for (std::size_t i = 0; i < bands.size(); ++i) {
    const double d = std::abs(bands[i].wavenumber - wavenumber);
    if (best < 0 || d < bestDistance) {
      best = static_cast<std::int32_t>(i);
      bestDistance = d;
    }
  }
  return best;
}

std::string SpectrumCsv(const std::vector<SpectrumBand>& bands) {
  std::string text =
      "vibration,wavenumber (1/cm),transition dipole,dipole squared,intensity,degeneracy\n";
  for (const SpectrumBand& b : bands) {
    // The listing's numbers are held in single precision: written as read.
    const auto dipole = static_cast<float>(b.dipole);
    text += IntegerText(std::int64_t{b.mode} + 1) + "," +
            DecimalNumber(static_cast<float>(b.wavenumber)) + "," + DecimalNumber(dipole) + "," +
            SquareText(dipole) + "," + DecimalNumber(b.intensity) + "," +
            IntegerText(b.degeneracy) + "\n";
  }
  return text;
}

}  // namespace quorvel
