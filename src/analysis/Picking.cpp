#include "analysis/Picking.h"

#include <limits>

#include "model/numbers.h"

namespace quorvel {

bool HasShownStep(const StructureModel& model) {
  if (model.AtomCount < 1 || model.CurrentStep < 0 || model.CurrentStep >= model.StepCount)
    return false;
  return model.Index(0, model.CurrentStep + 1) <= model.ViewX.size() &&
         model.Index(0, model.CurrentStep + 1) <= model.ViewY.size() &&
         model.Index(0, model.CurrentStep + 1) <= model.DrawRadius.size();
}

std::int32_t NearestAtom(const StructureModel& model, double x, double y) {
  if (!HasShownStep(model)) return -1;
  const std::size_t base = model.Index(0, model.CurrentStep);
  // No distance limit: a press anywhere picks some atom.
  double best = std::numeric_limits<double>::infinity();
  std::int32_t nearest = -1;
  for (std::int32_t i = 0; i < model.AtomCount; ++i) {
    const std::size_t at = base + static_cast<std::size_t>(i);
    const double dx = static_cast<double>(model.ViewX[at]) - x;
    const double dy = static_cast<double>(model.ViewY[at]) - y;
    const double d = dx * dx + dy * dy;
    if (d < best) {
      best = d;
      nearest = i;
    }
  }
  return nearest;
}

bool StartNewCycleIfComplete(PickState& picks) {
  if (picks.MonitorLevel != 4 || picks.PickCount != 0) return false;
  picks.MonitorLevel = 0;
  return true;
}

PickResult RecordPick(PickState& picks, const StructureModel& model, double x, double y) {
  PickResult result;
  const std::int32_t atom = NearestAtom(model, x, y);
  if (atom < 0) return result;
  const int count = picks.PickCount + 1;
  if (count < 1 || count > 4) return result;  // a state no sequence of picks produces
  const std::int32_t number = atom + 1;
  for (int k = 0; k + 1 < count; ++k)
    if (picks.PickSlot[static_cast<std::size_t>(k)] == number) return result;

  picks.PickSlot[static_cast<std::size_t>(count - 1)] = number;
  result = {true, atom, count};
  if (count == 4) {
    picks.MonitorLevel = 4;
    picks.PickCount = 0;
  } else {
    picks.PickCount = count;
    if (count >= 2) picks.MonitorLevel = count;
  }
  return result;
}

std::string PickLabelText(const StructureModel& model, std::int32_t atom, int k) {
  return model.SymbolText(atom, model.CurrentStep) + IntegerText(std::int64_t{atom} + 1) + "(" +
         IntegerText(k) + ")";
}

void DrawPickLabel(Canvas& canvas, const StructureModel& model, std::int32_t atom, int k) {
  const std::size_t at = model.Index(atom, model.CurrentStep);
  const double r = model.DrawRadius[at];
  canvas.Text(static_cast<double>(model.ViewX[at]) + r, static_cast<double>(model.ViewY[at]) + r,
              PickLabelText(model, atom, k));
}

void DrawPickLabels(Canvas& canvas, const StructureModel& model, const PickState& picks) {
  if (!HasShownStep(model)) return;
  int last = 0;
  if (picks.MonitorActive) {
    last = picks.MonitorLevel >= 2 ? picks.MonitorLevel : 3;
  } else {
    last = picks.PickCount < 3 ? picks.PickCount : 3;
  }
  for (int k = 0; k < last; ++k) {
    const std::int32_t number = picks.PickSlot[static_cast<std::size_t>(k)];
    if (number < 1 || number > model.AtomCount) continue;
    DrawPickLabel(canvas, model, number - 1, k + 1);
  }
}

}  // namespace quorvel
