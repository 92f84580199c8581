#pragma once
// Reading a multi-step XYZ file into the model: every format rule and message of the
// reader, the viewing box and centring, element attributes and bonds.

#include <string>
#include <string_view>

#include "model/AppState.h"
#include "model/LoadHooks.h"
#include "model/XyzReader.h"
#include "platform/Ui.h"

namespace quorvel {

// Loads app.CurrentFile into app.model, replacing it whole. Returns true when a model was
// loaded (possibly fewer steps than the file holds, after the message), false when the file
// was rejected or could not be read: CurrentFile is then empty and the model is empty
// (StepCount 0; FirstStepBondsOnly keeps its value). Every outcome is reported through
// ui.dialogs. When all coordinates are equal the viewing box gets the range 1.
bool LoadStructureFile(AppState& app, Ui& ui, LoadHooks& hooks);

// Gives the drawing area the coordinate system of the model's viewing range.
void ShowViewingBox(const StructureModel& model, LoadHooks& hooks);

// Shows `app`'s model through `hooks` as the end of a load does, without reading anything:
// for a model put back whole (an undo), whose viewing box is the one it was loaded with.
void ShowLoadedModel(AppState& app, LoadHooks& hooks);

}  // namespace quorvel
