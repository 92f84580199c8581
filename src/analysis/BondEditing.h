#pragma once
// Making and deleting a bond between the two picked atoms by hand, on the step on screen or
// on every step. The edits change the in-memory bond tables only (list and neighbours
// together); every reload perceives the bonds afresh.

#include <functional>

#include "analysis/ViewerAccess.h"
#include "model/AppState.h"
#include "platform/Ui.h"

namespace quorvel {

inline constexpr const char* kOnlyTwoAtomsMessage =
    "Only two atoms should be picked for this function";
inline constexpr const char* kTwoAtomsNeededMessage =
    "Two atoms must be selected for this function to operate.";
inline constexpr const char* kAddBondQuestion = "Should a bond be added to ALL steps?";
inline constexpr const char* kDeleteBondQuestion = "Should a bond be deleted in ALL the steps?";
inline constexpr const char* kNoSuchBondMessage = "No such bond exists";

enum class BondEditOutcome {
  Refused,     // the picks were wrong; a warning said why
  Cancelled,   // Cancel in the question
  NoSuchBond,  // delete on the current step without that bond
  Done,        // the tables were edited (or already as asked), picks 1 and 2 emptied
};

// "&Make Bond": adds the bond between the atoms in slots 1 and 2 to the current step (No) or
// to every step that lacks it (Yes). A bond that exists is not added again.
BondEditOutcome MakeBond(AppState& app, Ui ui, const std::function<void()>& redraw);

// "&Delete Bond": removes that bond from the current step (No) or from every step that has it
// (Yes); the other bonds keep their order.
BondEditOutcome DeleteBond(AppState& app, Ui ui, const std::function<void()>& redraw);

// The same from the viewer's menu: the viewer redraws, and the edit is kept for undo.
BondEditOutcome MakeBondInViewer(EditContext& context);
BondEditOutcome DeleteBondInViewer(EditContext& context);

}  // namespace quorvel
