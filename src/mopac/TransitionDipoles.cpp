#include "mopac/TransitionDipoles.h"

#include "mopac/MopacText.h"

#include <cmath>
#include <limits>

#include "model/numbers.h"
#include "mopac/MopacText.h"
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
      std::string_view rest = line.substr(marker.size());
      while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
      std::size_t used = 0;
      const double d = ReadLeadingNumber(rest, &used);
      // A value no float holds would become an infinite intensity.
      if (used > 0 && std::isfinite(static_cast<float>(d)))
        read_.dipoles[current_] = d;
      else if (used > 0)
        read_.refused.push_back({current_, std::string(rest.substr(0, used))});
      current_ = 0;
    }
  }
  ListingDipoles Take() { return std::move(read_); }

 private:
  std::int32_t current_ = 0;
  ListingDipoles read_;
};

}  // namespace

std::map<std::int32_t, double> TransitionDipolesOfText(std::string_view listing) {
  DipoleScan scan;
  LineSplitter lines(listing);
  std::string_view line;
  while (lines.Next(line)) scan.Line(line);
  return scan.Take().dipoles;
}

ListingDipoles ReadListingDipoles(const std::string& path) {
  LineReader reader;
  if (reader.Open(path) || !mopac::LongListingLineText(path).empty()) return {};
  DipoleScan scan;
  std::string line;
  while (reader.ReadLine(line)) scan.Line(line);
  return scan.Take();
}

std::map<std::int32_t, double> ReadTransitionDipoles(const std::string& path) {
  return ReadListingDipoles(path).dipoles;
}

void TakeTransitionDipoles(const std::string& path, VibrationTables& vib, Dialogs& dialogs) {
  // A file that gives every vibration's dipole itself (an .aux) keeps them.
  if (vib.ModeDipole.size() == vib.ModeFrequency.size() && !vib.ModeDipole.empty()) return;
  const ListingDipoles read = ReadListingDipoles(path);
  vib.ModeDipole = ModeDipoles(read.dipoles, vib.ModeFrequency);
  if (read.refused.empty()) return;
  const RefusedDipole& first = read.refused.front();
  dialogs.Inform("The transition dipole of vibration " + IntegerText(first.vibration) + ", " +
                 first.text +
                 ", is beyond the numbers QUORVEL can hold; the spectrum leaves that vibration "
                 "out.\nCheck the file for errors.");
}

std::vector<float> ModeDipoles(const std::map<std::int32_t, double>& dipoles,
                               const std::vector<float>& frequencies) {
  const auto modes = static_cast<std::int32_t>(frequencies.size());
  std::vector<float> out(frequencies.size(), std::numeric_limits<float>::quiet_NaN());
  for (const auto& [k, d] : dipoles)
    if (k <= modes) out[static_cast<std::size_t>(k - 1)] = static_cast<float>(d);
  for (std::size_t m = 0; m < out.size(); ++m) {
    if (!std::isnan(out[m])) continue;
    for (const auto& [k, d] : dipoles) {
      if (k > modes) continue;
      if (std::abs(frequencies[static_cast<std::size_t>(k - 1)] - frequencies[m]) <=
          kDegenerateFrequencyGap) {
        out[m] = static_cast<float>(d);
        break;
      }
    }
  }
  return out;
}

}  // namespace quorvel
