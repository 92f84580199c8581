#pragma once
// "Ali&gn Structures": every step is moved and turned by itself so that the picked atoms sit
// in one molecular frame. With two atoms A and B, A goes to the origin and the line A-B
// points at the viewer (+z); with a third atom C the three are laid into the screen plane,
// B on the positive x axis and C above that line (y > 0).
// The result replaces the loaded structure by the write-and-reload route of step editing.

#include <cstdint>

#include "analysis/ViewerAccess.h"
#include "model/StructureModel.h"
#include "platform/Progress.h"

namespace quorvel {

inline constexpr const char* kAlignNeedsTwoAtomsMessage =
    "Please select two atoms defining the vector you wish to view along and optionally a third "
    "for alignment of the planes containing these three atoms.";
inline constexpr const char* kAlignDivideByZeroMessage =
    "QUORVEL has trapped a divide by zero error. It is unable to complete this operation.";
inline constexpr const char* kAlignSuperimposedMessage =
    "An error has occurred, the second and third atoms are superimposed";

enum class AlignOutcome {
  Done,
  DivideByZero,  // in some step B lies on the x axis seen from A, or on A itself
  Superimposed,  // in some step C lies in line with A and B
};

// Aligns the view coordinates of every step in place on atoms a and b, and c when it is not
// negative (0-based atom numbers). Shows `progress` with "Aligning structures" and, every
// 20th step, the step texts. On a failure it stops there: every step is translated and the
// steps before the failing one are turned; `progress` is left shown for the caller.
AlignOutcome AlignSteps(StructureModel& model, std::int32_t a, std::int32_t b, std::int32_t c,
                        Progress& progress);

// The menu item: checks the picks, aligns, writes "qvx_temp.xyz", reloads it and shows the
// step that was on screen before.
void AlignStructures(EditContext& context);

}  // namespace quorvel
