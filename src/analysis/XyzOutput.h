#pragma once
// The multi-step XYZ text that saving, step insertion and removal and alignment write: per
// step the atom count in print form, the title line as stored, then one line per atom with
// the symbol and x, y, z in print zones (columns 15, 29, 43). Coordinates are the view
// coordinates divided by ScaleFactor, so the file holds the structure in the units it was
// read in, in its current orientation and position. Every line ends in CR LF. When the
// loaded file had charge fields (ChargeFieldsRead), every atom line also carries its charge
// in the fifth zone (column 57), so neither a save nor an edit's reload loses them. A title's
// extended XYZ `Properties=` is made to name the columns written.

#include <cstdint>
#include <string>
#include <string_view>

#include "model/StructureModel.h"

namespace quorvel {

class FileStream;
class Progress;

// The title of a step inserted between two steps of which one or both carry no energy.
inline constexpr const char* kInterpolatedTitle = "Interpolated step";

// The title line of an inserted step: the first 25 characters of `title` (all of it when
// shorter), then " " and the energy formatted with "##########.00000", right-aligned with
// blanks to 16 characters (a longer text in full), then " KCAL (interpolated)": the energy
// reader takes that energy, and only it, as interpolated rather than computed.
std::string InsertedStepTitle(std::string_view title, float energy);

// The title of a step a `fraction` of the way from the step titled `from` to the one titled
// `to`. When both carry an energy (ReadStepEnergy), the inserted title carries the energy in
// between, in kcal/mol: after the first 25 characters of `from` when that energy was in
// kcal/mol, after "Interpolated step" otherwise (the first characters of an xtb or extended
// XYZ title would still hold the old energy). Otherwise kInterpolatedTitle, with no number.
std::string InterpolatedStepTitle(std::string_view from, std::string_view to, double fraction);

// One atom line of the output form.
std::string AtomLineText(std::string_view symbol, float x, float y, float z);

// Appends step `step` (0-based) as it is on screen.
void AppendStepText(std::string& out, const StructureModel& model, std::int32_t step);

// Appends inserted step k of n (k = 1..n) between steps `from` and `from + 1` (0-based):
// the atom count and symbols of `from`, coordinates, charges and energy divided in n + 1
// equal parts.
void AppendInterpolatedStepText(std::string& out, const StructureModel& model, std::int32_t from,
                                std::int64_t k, std::int64_t n);

// Every step in order. With `progress`, every 20th step (counted from 1) shows `progressText`
// followed by the step number and `progressEnd`.
std::string SequenceText(const StructureModel& model, Progress* progress = nullptr,
                         std::string_view progressText = {}, std::string_view progressEnd = {});

// The same text written through `stream` a step at a time, so it is never held whole; false
// when a write failed.
bool WriteSequence(const StructureModel& model, FileStream& stream);

// Steps 0..from, then n interpolated steps, then the rest; `from` must be before the last step.
std::string InsertedSequenceText(const StructureModel& model, std::int32_t from, std::int64_t n);

// Every step except `first` .. `first + n - 1` (0-based), in order.
std::string RemovedSequenceText(const StructureModel& model, std::int32_t first, std::int64_t n);

// Every step, the last first.
std::string ReversedSequenceText(const StructureModel& model);

}  // namespace quorvel
