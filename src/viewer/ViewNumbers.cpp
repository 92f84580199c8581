#include "viewer/ViewNumbers.h"

#include <cmath>
#include <limits>

#include "model/numbers.h"

namespace quorvel {

std::string StepLabelText(std::int32_t stepIndex) {
  return GeneralNumber(static_cast<double>(stepIndex) + 1.0);
}

std::int32_t ReadModeNumber(std::string_view listText) {
  const std::size_t start = listText.find_first_not_of(' ');
  if (start == std::string_view::npos) return 0;
  const std::size_t end = listText.find(' ', start);
  const std::string_view first =
      listText.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
  std::size_t used = 0;
  const double value = ReadLeadingNumber(first, &used);
  if (used == 0 || !std::isfinite(value) || value != std::floor(value) || value < 1.0 ||
      value > static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
    return 0;
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace quorvel
