#include "mopac/TransitionDipoles.h"

#include <cmath>
#include <limits>

#include "model/numbers.h"
#include "platform/Files.h"

namespace quorvel {
namespace {

constexpr std::string_view kVibration = " VIBRATION ";
constexpr std::string_view kDipoleMarkers[] = {" T-DIPOLE ", " TRANSITION DIPOLE "};

// Feeds the lines one by one; keeps the vibration being described.
class DipoleScan {
 public:
  void Line(std::string_view line) {
    if (line.starts_with(kVibration)) {
      std::size_t used = 0;
      const double k = ReadLeadingNumber(line.substr(kVibration.size()), &used);
      current_ = used > 0 && k >= 1 && k < 1e6 ? static_cast<std::int32_t>(k) : 0;
      return;
    }
    if (current_ == 0) return;
    for (const std::string_view marker : kDipoleMarkers) {
      if (!line.starts_with(marker)) continue;
      std::size_t used = 0;
      const double d = ReadLeadingNumber(line.substr(marker.size()), &used);
      if (used > 0) dipoles_[current_] = d;
      current_ = 0;
    }
  }
  std::map<std::int32_t, double> Take() { return std::move(dipoles_); }

 private:
  std::int32_t current_ = 0;
  std::map<std::int32_t, double> dipoles_;
};

}  // namespace

std::map<std::int32_t, double> TransitionDipolesOfText(std::string_view listing) {
  DipoleScan scan;
  LineSplitter lines(listing);
  std::string_view line;
  while (lines.Next(line)) scan.Line(line);
  return scan.Take();
}

std::map<std::int32_t, double> ReadTransitionDipoles(const std::string& path) {
  LineReader reader;
  if (reader.Open(path)) return {};
  DipoleScan scan;
  std::string line;
  while (reader.ReadLine(line)) scan.Line(line);
  return scan.Take();
}

std::vector<float> ModeDipoles(const std::map<std::int32_t, double>& dipoles,
                               const std::vector<float>& frequencies) {
  constexpr float kSameFrequency = 0.05F;
  const auto modes = static_cast<std::int32_t>(frequencies.size());
  std::vector<float> out(frequencies.size(), std::numeric_limits<float>::quiet_NaN());
  for (const auto& [k, d] : dipoles)
    if (k <= modes) out[static_cast<std::size_t>(k - 1)] = static_cast<float>(d);
  for (std::size_t m = 0; m < out.size(); ++m) {
    if (!std::isnan(out[m])) continue;
    for (const auto& [k, d] : dipoles) {
      if (k > modes) continue;
      if (std::abs(frequencies[static_cast<std::size_t>(k - 1)] - frequencies[m]) <=
          kSameFrequency) {
        out[m] = static_cast<float>(d);
        break;
      }
    }
  }
  return out;
}

}  // namespace quorvel
