#include "analysis/Alignment.h"

#include <cmath>
#include <new>
#include <numbers>

#include "analysis/StepEditing.h"
#include "analysis/UndoEditing.h"
#include "analysis/XyzOutput.h"
#include "model/numbers.h"
#include "platform/TimerHold.h"

namespace quorvel {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kBand = 0.0001;
constexpr std::int32_t kProgressEvery = 20;

void ReportEvery20th(Progress& progress, const char* text, std::int32_t step) {
  const std::int32_t shown = step + 1;
  if (shown % kProgressEvery == 0) progress.Report(text + IntegerText(shown));
}

struct StepRange {
  std::size_t begin, end;
};

StepRange AtomsOf(const StructureModel& model, std::int32_t step) {
  const std::size_t begin = model.Index(0, step);
  return {begin, begin + static_cast<std::size_t>(model.AtomCount)};
}

void TranslateToA(StructureModel& model, std::int32_t a) {
  for (std::int32_t s = 0; s < model.StepCount; ++s) {
    const std::size_t ia = model.Index(a, s);
    const float ax = model.ViewX[ia], ay = model.ViewY[ia], az = model.ViewZ[ia];
    const StepRange r = AtomsOf(model, s);
    for (std::size_t i = r.begin; i < r.end; ++i) {
      model.ViewX[i] -= ax;
      model.ViewY[i] -= ay;
      model.ViewZ[i] -= az;
    }
  }
}

// Turns step s so that B (A is at the origin) lies on the +z axis. False when it cannot.
bool TurnAbOntoZ(StructureModel& model, std::int32_t a, std::int32_t b, std::int32_t s) {
  const std::size_t ia = model.Index(a, s), ib = model.Index(b, s);
  const double dx = static_cast<double>(model.ViewX[ib]) - static_cast<double>(model.ViewX[ia]);
  const double dy = static_cast<double>(model.ViewY[ib]) - static_cast<double>(model.ViewY[ia]);
  const double dz = static_cast<double>(model.ViewZ[ib]) - static_cast<double>(model.ViewZ[ia]);
  const auto d = static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
  if (d == 0.0F) return false;
  const auto l = static_cast<float>(dx / static_cast<double>(d));
  const auto m = static_cast<float>(dy / static_cast<double>(d));
  const auto n = static_cast<float>(dz / static_cast<double>(d));
  const auto v = static_cast<float>(std::sqrt(static_cast<double>(m) * static_cast<double>(m) +
                                              static_cast<double>(n) * static_cast<double>(n)));
  const StepRange r = AtomsOf(model, s);
  if (v == 0.0F) {
    // B lies on the x axis seen from A: the general turn divides by zero, but a quarter turn
    // about y brings B onto the z axis just the same.
    const double sign = l > 0.0F ? 1.0 : -1.0;
    for (std::size_t i = r.begin; i < r.end; ++i) {
      const auto x = static_cast<double>(model.ViewX[i]);
      const auto z = static_cast<double>(model.ViewZ[i]);
      model.ViewX[i] = static_cast<float>(-z * sign);
      model.ViewZ[i] = static_cast<float>(x * sign);
    }
    return true;
  }
  const auto L = static_cast<double>(l), M = static_cast<double>(m), N = static_cast<double>(n),
             V = static_cast<double>(v);
  for (std::size_t i = r.begin; i < r.end; ++i) {
    const auto x = static_cast<double>(model.ViewX[i]);
    const auto y = static_cast<double>(model.ViewY[i]);
    const auto z = static_cast<double>(model.ViewZ[i]);
    model.ViewX[i] = static_cast<float>(x * V - y * L * M / V - z * L * N / V);
    model.ViewY[i] = static_cast<float>((y * N - z * M) / V);
    model.ViewZ[i] = static_cast<float>(x * L + y * M + z * N);
  }
  return true;
}

// Turns step s about z so that C lies in the y-z plane with y > 0. False when C is on the
// z axis (in line with A and B).
bool TurnCIntoYz(StructureModel& model, std::int32_t c, std::int32_t s) {
  const std::size_t ic = model.Index(c, s);
  const float xc = model.ViewX[ic], yc = model.ViewY[ic];
  CosSin turn;
  if (std::fabs(static_cast<double>(yc)) > kBand) {
    const double t = std::atan(static_cast<double>(xc) / static_cast<double>(yc));
    turn = TurnOfDegrees((yc > 0.0F ? t : t - kPi) * 180.0 / kPi);
  } else if (xc == 0.0F) {
    return false;
  } else {
    turn = TurnOfDegrees(xc > 0.0F ? 90.0 : -90.0);
  }
  const double cs = turn.c;
  const double sn = turn.s;
  const StepRange r = AtomsOf(model, s);
  for (std::size_t i = r.begin; i < r.end; ++i) {
    const auto x = static_cast<double>(model.ViewX[i]);
    const auto y = static_cast<double>(model.ViewY[i]);
    model.ViewX[i] = static_cast<float>(x * cs - y * sn);
    model.ViewY[i] = static_cast<float>(y * cs + x * sn);
  }
  return true;
}

// The quarter turn about y that lays the A-B line (on +z) along +x.
void TurnIntoScreenPlane(StructureModel& model, std::int32_t s) {
  const CosSin turn = TurnOfDegrees(90.0);
  const double cs = turn.c;
  const double sn = turn.s;
  const StepRange r = AtomsOf(model, s);
  for (std::size_t i = r.begin; i < r.end; ++i) {
    const auto x = static_cast<double>(model.ViewX[i]);
    const auto z = static_cast<double>(model.ViewZ[i]);
    model.ViewX[i] = static_cast<float>(x * cs + z * sn);
    model.ViewZ[i] = static_cast<float>(z * cs - x * sn);
  }
}

bool ValidPick(const StructureModel& model, std::int32_t slot) {
  return slot >= 1 && slot <= model.AtomCount;
}

}  // namespace

AlignOutcome AlignSteps(StructureModel& model, std::int32_t a, std::int32_t b, std::int32_t c,
                        Progress& progress) {
  TranslateToA(model, a);
  progress.Show();
  progress.Report("Aligning structures");
  for (std::int32_t s = 0; s < model.StepCount; ++s) {
    ReportEvery20th(progress, "Aligning first and second atoms in step ", s);
    if (!TurnAbOntoZ(model, a, b, s)) return AlignOutcome::DivideByZero;
  }
  if (c < 0) return AlignOutcome::Done;
  for (std::int32_t s = 0; s < model.StepCount; ++s) {
    ReportEvery20th(progress, "Aligning third atom in step ", s);
    if (!TurnCIntoYz(model, c, s)) return AlignOutcome::Superimposed;
  }
  for (std::int32_t s = 0; s < model.StepCount; ++s) {
    ReportEvery20th(progress, "Moving structure in step ", s);
    TurnIntoScreenPlane(model, s);
  }
  return AlignOutcome::Done;
}

void AlignStructures(EditContext& context) {
  StructureModel& model = context.app.model;
  const PickState& picks = context.app.picks;
  if (model.StepCount < 1 || !ValidPick(model, picks.PickSlot[0]) ||
      !ValidPick(model, picks.PickSlot[1])) {
    context.ui.dialogs.Inform(kAlignNeedsTwoAtomsMessage);
    context.viewer.Redraw();
    return;
  }
  const std::int32_t remembered = model.CurrentStep;
  const BusyPointer busy(context.ui.busy);
  const TimerHold hold(context.viewer);
  Progress& progress = context.ui.progress;
  const std::int32_t c = ValidPick(model, picks.PickSlot[2]) ? picks.PickSlot[2] - 1 : -1;
  EditHistory::Before before = KeepSequenceForUndo(context);
  const AlignOutcome outcome =
      AlignSteps(model, picks.PickSlot[0] - 1, picks.PickSlot[1] - 1, c, progress);
  if (outcome != AlignOutcome::Done) {
    context.ui.dialogs.Inform(outcome == AlignOutcome::DivideByZero ? kAlignDivideByZeroMessage
                                                                    : kAlignSuperimposedMessage);
    progress.Hide();
    return;
  }
  std::string path;
  try {
    const std::string text =
        SequenceText(model, &progress, "Writing structure number ", " to temporary file.");
    path = WriteTemporarySequence(context, text);
  } catch (const std::bad_alloc&) {
    context.ui.dialogs.Inform(kEditOutOfMemoryMessage);
  }
  progress.Hide();
  if (path.empty()) return;
  ReloadTemporarySequence(context, path);
  RecordForUndo(context, std::move(before));
  context.app.picks.PickCount = 0;
  if (remembered >= 0 && remembered < context.app.model.StepCount)
    context.viewer.ShowStep(remembered);
}

}  // namespace quorvel
