#pragma once
// Picking atoms on the drawing area: the nearest-atom hit test, the pick cycle of up to four
// picks with its slot rules, and the pick labels such as "C12(3)".

#include <cstdint>
#include <string>

#include "model/PickState.h"
#include "model/StructureModel.h"
#include "platform/Canvas.h"

namespace quorvel {

// The atom (0-based) of the current step whose view position (x, y) lies nearest to the point;
// depth is ignored, there is no distance limit, and among equally near atoms the lowest index
// wins. -1 when no step is shown or no atom has a usable position.
std::int32_t NearestAtom(const StructureModel& model, double x, double y);

// True when model.CurrentStep is a step of a loaded model.
bool HasShownStep(const StructureModel& model);

// A press after a complete cycle of four starts a new cycle: MonitorLevel returns to 0 and
// the caller redraws, which removes the old labels. True when that happened.
bool StartNewCycleIfComplete(PickState& picks);

struct PickResult {
  bool accepted = false;   // false: nothing was picked, or the atom repeats one of this cycle
  std::int32_t atom = -1;  // 0-based atom of the accepted pick
  int pickNumber = 0;      // 1..4: the slot it went into
};

// Records a press at (x, y): the nearest atom goes into the next slot of the cycle. An atom
// already held by a lower slot of this cycle is ignored, and the slot keeps what it held.
// The second pick makes MonitorLevel 2 and the third 3; the fourth makes it 4 and completes the
// cycle (PickCount returns to 0). Slots above PickCount keep the atoms of an earlier cycle.
PickResult RecordPick(PickState& picks, const StructureModel& model, double x, double y);

// The label of an atom (0-based) picked as pick k in the current step: symbol, atom number
// and the pick number in parentheses, with no blanks ("C12(3)").
std::string PickLabelText(const StructureModel& model, std::int32_t atom, int k);

// Writes the label of pick k at (ViewX + r, ViewY + r) of its atom, r its disc radius, in
// the canvas's drawing colour.
void DrawPickLabel(Canvas& canvas, const StructureModel& model, std::int32_t atom, int k);

// The labels of the picked atoms drawn at the end of every drawing: while the monitor is on
// slots 1..MonitorLevel (2, 3 or 4); while it is off slots 1..PickCount (at most
// three). Slots that hold no atom of the model are passed over.
void DrawPickLabels(Canvas& canvas, const StructureModel& model, const PickState& picks);

}  // namespace quorvel
