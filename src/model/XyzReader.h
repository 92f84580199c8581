#pragma once
// The reading stage of a load: the atom count of the first line, then every step block of a
// multi-step XYZ text taken into the tables of the model, with every message of the reader.
// The text is held in memory whole (mapped); steps are located in one quick parallel pass
// and then taken apart in parallel, while messages and progress still come in file order
// from the calling thread.

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "model/ReadWarnings.h"
#include "model/StructureModel.h"
#include "model/XyzProperties.h"
#include "platform/Dialogs.h"
#include "platform/Progress.h"

namespace quorvel {

// One atom line taken apart, its symbol still pointing into the line.
struct AtomLineView {
  std::string_view symbol;
  int atomicNumber = 0;  // 1..118 when the symbol is that whole number ("6" for carbon)
  float x = 0, y = 0, z = 0, charge = 0;
  // "problem with file": the field is empty, not a number, or beyond single precision; its
  // value is then 0.
  FieldProblem xProblem = FieldProblem::None, yProblem = FieldProblem::None,
               zProblem = FieldProblem::None, chargeProblem = FieldProblem::None;
  bool emptyCharge = false;  // "no charges present"
  bool endedAfterZ = false;  // the line ended with z: no charge field (sets NoChargeFields)
  bool chargeRead = false;   // the line carried a charge field
};

// Takes one atom line apart by the reader's rules. `noChargeFields` is the reader's flag:
// when set, no charge is read; when the line ends after z it is set.
void SplitAtomLineView(std::string_view line, bool& noChargeFields, AtomLineView& out);

// Takes an atom line of an extended XYZ step apart: columns separated by blanks or tabs, the
// symbol, x, y, z and the charge taken from where `columns` says, every other column
// ignored. A column the line lacks is an empty field; without a charge column the charge is 0.
void SplitExtendedAtomLine(std::string_view line, const XyzColumns& columns, AtomLineView& out);

// Reads the first line of `text` as the atom count (its leading number, rounded half to
// even). Returns the message that refuses the text, or the empty text when the count is
// positive and the file has lines enough for one step of it. `atomCount` receives the count.
std::string CheckAtomCountLine(std::string_view text, std::int32_t& atomCount);

// The smallest and largest coordinate of each axis over the atoms read; a box of no atom
// has every minimum at +infinity and every maximum at -infinity.
struct CoordinateBox {
  float minX = std::numeric_limits<float>::infinity(), minY = minX, minZ = minX;
  float maxX = -minX, maxY = -minX, maxZ = -minX;
};

// Reads every step block of a text that CheckAtomCountLine accepted into `model`, replacing
// its contents: every table is sized (Resize) and AtomCount, StepCount, StepAtomCount,
// StepTitle, AtomSymbol, ElementIndex, DrawRadius (the "&Small" disc), FileX/Y/Z,
// AtomCharge, NoChargeFields and ReadInPart are filled; the view coordinates and bonds are
// left for the load. Shows "Reading stepnumber N" at every 10th step, then one warning for
// all the fields that could not be read (ReadWarnings), and, when a step's count differs or
// the file ends inside a step, a message and progress.Hide(); the complete steps before it
// are kept and ReadInPart is set. Returns the box of the file coordinates read. `read`,
// when given, is told of each part of the text [begin, end) as soon as the reader has done
// with it (it may still read it again for a message). Throws std::bad_alloc when memory runs
// out.
CoordinateBox ReadStepBlocks(
    std::string_view text, std::int32_t atomCount, StructureModel& model, Dialogs& dialogs,
    Progress& progress, const std::function<void(std::size_t begin, std::size_t end)>& read = {});

}  // namespace quorvel
