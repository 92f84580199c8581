#include "analysis/MonitorSession.h"

#include "analysis/Picking.h"

namespace quorvel {

void MonitorSession::PickAtPoint(double x, double y) {
  const StructureModel& model = app_.model;
  if (!HasShownStep(model)) return;
  if (StartNewCycleIfComplete(app_.picks)) viewer_.Redraw();
  const PickResult pick = RecordPick(app_.picks, model, x, y);
  if (pick.accepted) DrawPickLabel(viewer_.Picture(), model, pick.atom, pick.pickNumber);
}

void MonitorSession::ToggleMonitor() {
  PickState& picks = app_.picks;
  if (!on_) {
    if (picks.MonitorLevel < 2 || !MonitoredSlotsHoldAtoms(app_.model)) {
      dialogs_.Inform(kTooFewPicksMessage);
      return;
    }
    display_.ShowMonitor();
    on_ = true;
    picks.MonitorActive = true;
    viewer_.SetMonitorCaption(kStopMonitorCaption);
    viewer_.EnableClearButton(false);
    viewer_.Redraw();
    return;
  }
  SwitchOff();
  picks.PickSlot = {};
  viewer_.Redraw();
}

void MonitorSession::ClearMonitor() {
  // The button is disabled while the monitor runs; the slots must not empty under it.
  if (on_) return;
  app_.picks.PickSlot = {};
  app_.picks.PickCount = 0;
  app_.picks.MonitorLevel = 0;
  viewer_.Redraw();
}

void MonitorSession::ExitMonitor() {
  SwitchOff();
  app_.picks.PickSlot = {};
}

void MonitorSession::EndMonitoring() {
  if (on_ || app_.picks.MonitorActive) SwitchOff();
}

void MonitorSession::SwitchOff() {
  PickState& picks = app_.picks;
  on_ = false;
  picks.MonitorActive = false;
  viewer_.SetMonitorCaption(kMonitorCaption);
  display_.CloseMonitor();
  picks.MonitorLevel = 0;
  picks.PickCount = 0;
  viewer_.EnableClearButton(true);
}

bool MonitorSession::MonitoredSlotsHoldAtoms(const StructureModel& model) const {
  const PickState& picks = app_.picks;
  const int used = MonitoredAtomCount(picks);
  for (int k = 0; k < used; ++k)
    if (!SlotHoldsAtom(picks, model, k)) return false;
  return true;
}

void MonitorSession::OnDrawn(const StructureModel& model, Canvas& canvas) {
  if (on_) {
    // A load resets the pick state whole; the window and the buttons follow it here.
    if (app_.picks.MonitorActive && HasShownStep(model) && MonitoredSlotsHoldAtoms(model)) {
      display_.ShowValues(ComputeMonitorValues(model, app_.picks));
    } else {
      SwitchOff();
    }
  }
  DrawPickLabels(canvas, model, app_.picks);
}

}  // namespace quorvel
