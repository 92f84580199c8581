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

// The fields of one atom line, taken apart by the reader's rules.
struct AtomLineFields {
  std::string symbol;
  int atomicNumber = 0;  // 1..118 when the symbol is that whole number ("6" for carbon)
  float x = 0, y = 0, z = 0, charge = 0;
  // "problem with file": the field is empty (also when the line ends before it), not a
  // number, or beyond single precision; the value is then 0.
  FieldProblem xProblem = FieldProblem::None, yProblem = FieldProblem::None,
               zProblem = FieldProblem::None, chargeProblem = FieldProblem::None;
  bool emptyCharge = false;  // "no charges present"
  bool endedAfterZ = false;  // the line ended with z: no charge field (sets NoChargeFields)
};

// Takes one atom line apart. `noChargeFields` is the reader's flag: when set, no charge is
// read; when the line ends after z it is set.
AtomLineFields SplitAtomLine(std::string_view line, bool& noChargeFields);

}  // namespace quorvel
