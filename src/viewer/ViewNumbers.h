#pragma once
// Small number texts of the viewer, built on the program's one number module.

#include <cstdint>
#include <string>
#include <string_view>

#include "model/numbers.h"

namespace quorvel {

// Kept for callers written before IntegerText existed; new code uses IntegerText.
inline std::string WholeNumberText(std::int64_t n) { return IntegerText(n); }

// The step label Label12: the 1-based step number with a leading blank (" 5").
std::string StepLabelText(std::int32_t stepIndex);

// The vibration number that starts a list item, the text up to the first blank
// («112 : Freq.= 834.2 (1/cm)» -> 112). 0 when the text does not start with a whole number.
std::int32_t ReadModeNumber(std::string_view listText);

}  // namespace quorvel
