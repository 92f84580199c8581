#pragma once
// A monitor hook for tests: counts its calls, notes the pen it was handed and how much had been
// drawn before it (on a recording canvas), writes a label and leaves the pen changed, so a test
// sees that the drawing restores it.

#include <cstddef>

#include "model/StructureModel.h"
#include "platform/Colour.h"
#include "platform/doubles/RecordingCanvas.h"
#include "viewer/Renderer.h"

namespace quorvel {

class CountingMonitorHook : public MonitorHook {
 public:
  int calls = 0;
  std::size_t opsBefore = 0;
  Colour colour = 0;
  int width = 0;
  Colour leftColour = MakeColour(240, 0, 0);  // the pen the hook leaves behind
  void OnDrawn(const StructureModel& model, Canvas& canvas) override {
    ++calls;
    opsBefore = static_cast<const RecordingCanvas&>(canvas).ops.size();
    colour = canvas.DrawColour();
    width = canvas.DrawWidth();
    canvas.Text(model.ViewX[0], model.ViewY[0], "C1(1)");
    canvas.SetDrawColour(leftColour);
    canvas.SetDrawWidth(7);
  }
};

}  // namespace quorvel
