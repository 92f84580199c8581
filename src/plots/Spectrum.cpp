#include "plots/Spectrum.h"

#include <algorithm>
#include <cmath>

#include "model/numbers.h"

namespace quorvel {
namespace {}  // namespace

std::vector<SpectrumBand> SpectrumBands(const VibrationTables& vib) {
  std::vector<SpectrumBand> bands;
  const auto modes = static_cast<std::size_t>(vib.ModeCount);
  for (std::size_t m = 0; m < modes && m < vib.ModeDipole.size() && m < vib.ModeFrequency.size();
       ++m) {
    const auto d = static_cast<double>(vib.ModeDipole[m]);
    if (std::isnan(d)) continue;
    bands.push_back(
        {static_cast<std::int32_t>(m), static_cast<double>(vib.ModeFrequency[m]), d, d * d});
  }
  double strongest = 0;
  for (const SpectrumBand& b : bands) strongest = std::max(strongest, b.intensity);
  for (SpectrumBand& b : bands) b.intensity = strongest > 0 ? 100.0 * b.intensity / strongest : 0.0;
  return bands;
}

SpectrumCurve LorentzianCurve(const std::vector<SpectrumBand>& bands, double halfWidth) {
  SpectrumCurve curve;
  if (bands.empty() || !(halfWidth > 0)) return curve;
  auto [low, high] =
      std::minmax_element(bands.begin(), bands.end(),
                          [](const auto& a, const auto& b) { return a.wavenumber < b.wavenumber; });
  const double from = std::max(0.0, low->wavenumber - 10 * halfWidth);
  const double to = high->wavenumber + 10 * halfWidth;
  const double step = halfWidth / 5;
  const auto count = static_cast<std::size_t>(std::ceil((to - from) / step)) + 1;
  curve.wavenumber.reserve(count);
  curve.intensity.reserve(count);
  const double w2 = halfWidth * halfWidth;
  for (std::size_t i = 0; i < count; ++i) {
    const double v = from + static_cast<double>(i) * step;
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
  std::string text = "vibration,wavenumber (1/cm),transition dipole,dipole squared,intensity\n";
  for (const SpectrumBand& b : bands) {
    // The listing's numbers are held in single precision: written as read.
    const auto dipole = static_cast<float>(b.dipole);
    text += IntegerText(std::int64_t{b.mode} + 1) + "," +
            PlainNumber(static_cast<float>(b.wavenumber)) + "," + PlainNumber(dipole) + "," +
            PlainNumber(dipole * dipole) + "," + PlainNumber(b.intensity) + "\n";
  }
  return text;
}

}  // namespace quorvel
