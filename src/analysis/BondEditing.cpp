#include "analysis/BondEditing.h"

#include "analysis/GeometryMonitor.h"
#include "analysis/UndoEditing.h"
#include "platform/BusyPointer.h"

namespace quorvel {

namespace {

enum class Scope { Refused, Cancelled, CurrentStep, AllSteps };

// The checks both commands make, in order, and the question of the command.
Scope AskScope(const AppState& app, Dialogs& dialogs, const char* question) {
  const PickState& picks = app.picks;
  const StructureModel& model = app.model;
  if (SlotHoldsAtom(picks, model, 0) && SlotHoldsAtom(picks, model, 1) &&
      SlotHoldsAtom(picks, model, 2)) {
    dialogs.Warn(kOnlyTwoAtomsMessage);
    return Scope::Refused;
  }
  if (!SlotHoldsAtom(picks, model, 0) || !SlotHoldsAtom(picks, model, 1)) {
    dialogs.Warn(kTwoAtomsNeededMessage);
    return Scope::Refused;
  }
  switch (dialogs.AskYesNoCancel(question, {}, Answer::No)) {
    case Answer::Yes:
      return Scope::AllSteps;
    case Answer::No:
      return Scope::CurrentStep;
    default:
      return Scope::Cancelled;
  }
}

BondEditOutcome Finish(AppState& app, const std::function<void()>& redraw) {
  app.picks.PickSlot[0] = 0;
  app.picks.PickSlot[1] = 0;
  app.picks.PickCount = 0;
  app.picks.MonitorLevel = 0;
  if (redraw) redraw();
  return BondEditOutcome::Done;
}

BondEditOutcome Refusal(Scope scope) {
  return scope == Scope::Cancelled ? BondEditOutcome::Cancelled : BondEditOutcome::Refused;
}

// Asks the command's question and applies `edit` to the bond of the two picked atoms on the
// step shown or on every step. `edit` is false when the step has no such bond, which is
// told only for the step shown.
template <class Edit>
BondEditOutcome EditPickedBond(AppState& app, Ui ui, const char* question,
                               const std::function<void()>& redraw, Edit edit) {
  const Scope scope = AskScope(app, ui.dialogs, question);
  if (scope == Scope::Refused || scope == Scope::Cancelled) return Refusal(scope);
  const std::int32_t a = app.picks.PickSlot[0] - 1;
  const std::int32_t b = app.picks.PickSlot[1] - 1;
  BondTables& bonds = app.model.Bonds;
  {
    const BusyPointer busy(ui.busy);
    if (scope == Scope::CurrentStep) {
      if (!edit(bonds, a, b, app.model.CurrentStep)) {
        ui.dialogs.Warn(kNoSuchBondMessage);
        return BondEditOutcome::NoSuchBond;
      }
    } else {
      for (std::int32_t s = 0; s < app.model.StepCount; ++s) edit(bonds, a, b, s);
    }
  }
  return Finish(app, redraw);
}

}  // namespace

BondEditOutcome MakeBond(AppState& app, Ui ui, const std::function<void()>& redraw) {
  // Add leaves a step that already has the bond as it is.
  return EditPickedBond(app, ui, kAddBondQuestion, redraw,
                        [](BondTables& bonds, std::int32_t a, std::int32_t b, std::int32_t s) {
                          bonds.Add(a, b, s);
                          return true;
                        });
}

BondEditOutcome DeleteBond(AppState& app, Ui ui, const std::function<void()>& redraw) {
  // On all steps, steps without the bond are passed over without a word.
  return EditPickedBond(app, ui, kDeleteBondQuestion, redraw,
                        [](BondTables& bonds, std::int32_t a, std::int32_t b, std::int32_t s) {
                          return bonds.Remove(a, b, s);
                        });
}

namespace {

template <class Edit>
BondEditOutcome KeptBondEdit(EditContext& context, Edit edit) {
  EditHistory::Before before = KeepBondsForUndo(context);
  const BondEditOutcome outcome =
      edit(context.app, context.ui, [&context] { context.viewer.Redraw(); });
  if (outcome == BondEditOutcome::Done) RecordForUndo(context, std::move(before));
  return outcome;
}

}  // namespace

BondEditOutcome MakeBondInViewer(EditContext& context) {
  return KeptBondEdit(context, [](AppState& app, Ui ui, const std::function<void()>& redraw) {
    return MakeBond(app, ui, redraw);
  });
}

BondEditOutcome DeleteBondInViewer(EditContext& context) {
  return KeptBondEdit(context, [](AppState& app, Ui ui, const std::function<void()>& redraw) {
    return DeleteBond(app, ui, redraw);
  });
}

}  // namespace quorvel
