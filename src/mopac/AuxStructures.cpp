/*
 * Turns the jobs read from an .aux file into steps of a StructureModel. Read picks one job, by the
 * number set beforehand or by asking, and then takes one of two ways: an IRC or DRC job gets its
 * frames from the .xyz beside it and its energies and bond orders from AttachAuxPath, while other
 * jobs are filled from the .aux alone by FillModelFromAuxJob. AddCompanion comes from the other
 * side, with an .xyz already in the model, and looks for an .aux job that fits it. In both path
 * cases the frames must be in the model before AttachAuxPath runs, since it compares the job with
 * them.
 */
#include "mopac/AuxStructures.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/XyzReader.h"
#include "model/numbers.h"
#include "platform/Files.h"

namespace quorvel {
namespace {

// TitleWithHeat searches for this exact text, so the titles built by AuxCycleTitle and
// AuxFinalTitle must go on containing it.
constexpr std::string_view kHeatText = "HEAT OF FORMATION =";
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// Path runs are counted by points and all others by cycles; 0 means that the job has at most a
// final geometry.
std::int32_t StepsOf(const AuxJob& job) {
  if (job.kind == AuxRunKind::Irc || job.kind == AuxRunKind::Drc)
    return static_cast<std::int32_t>(job.points.size());
  return job.Cycles();
}

std::string RunName(const AuxJob& job) {
  switch (job.kind) {
    case AuxRunKind::Irc:
      return "IRC";
    case AuxRunKind::Drc:
      return "DRC";
    case AuxRunKind::Optimisation:
      return "optimisation";
    default:
      return "calculation";
  }
}

// The path with its extension (the part after the last dot of the name) replaced.
std::string WithExtension(const std::string& path, std::string_view extension) {
  const auto slash = path.find_last_of('/');
  const auto dot = path.find_last_of('.');
  // A dot counts only after the last slash: "runs.v2/job" has no extension and becomes
  // "runs.v2/job.xyz", not "runs.xyz".
  const std::string stem = dot != std::string::npos && (slash == std::string::npos || dot > slash)
                               ? path.substr(0, dot)
                               : path;
  return stem + std::string(extension);
}

// Why a file of jobs has nothing to show.
std::string NothingToShow(const std::string& firstProblem) {
  // A reading problem explains an empty result better than the general message, so it goes first.
  if (!firstProblem.empty()) return "This .aux file cannot be read: " + firstProblem;
  return kAuxNoCyclesMessage;
}

// Needs at least job.atoms entries in job.symbols; the index is not checked here.
void SetSymbols(const AuxJob& job, StructureModel& model, std::int32_t step) {
  for (std::int32_t a = 0; a < job.atoms; ++a)
    model.AtomSymbol[model.Index(a, step)] = PackSymbol(job.symbols[static_cast<std::size_t>(a)]);
}

// `from` is the index of the first number of the wanted geometry in `xyz`, which must hold 3 *
// atoms numbers from there on. The model keeps floats, so digits beyond float precision are lost
// at this point.
void SetCoordinates(const std::vector<double>& xyz, std::size_t from, std::int32_t atoms,
                    StructureModel& model, std::int32_t step) {
  for (std::int32_t a = 0; a < atoms; ++a) {
    const std::size_t i = model.Index(a, step);
    const std::size_t k = from + 3 * static_cast<std::size_t>(a);
    model.FileX[i] = static_cast<float>(xyz[k]);
    model.FileY[i] = static_cast<float>(xyz[k + 1]);
    model.FileZ[i] = static_cast<float>(xyz[k + 2]);
  }
}

// Compares all of `a` with the stretch of `b` that begins at `from`. A stretch running past the
// end of `b` counts as different, which also keeps the loop within bounds.
bool SameGeometry(const std::vector<double>& a, const std::vector<double>& b, std::size_t from) {
  if (from + a.size() > b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::fabs(a[i] - b[from + i]) > 1e-9) return false;
  return true;
}

// The largest distance of a coordinate of a point's geometry from frame `step`.
double Distance(const AuxPathPoint& point, const StructureModel& model, std::int32_t step) {
  double largest = 0;
  for (std::int32_t a = 0; a < model.AtomCount; ++a) {
    const std::size_t i = model.Index(a, step);
    const std::size_t k = 3 * static_cast<std::size_t>(a);
    // The measure is the largest difference along a single axis, not a length in space; it is only
    // used to rank points against each other.
    largest = std::max({largest, std::fabs(point.xyz[k] - static_cast<double>(model.FileX[i])),
                        std::fabs(point.xyz[k + 1] - static_cast<double>(model.FileY[i])),
                        std::fabs(point.xyz[k + 2] - static_cast<double>(model.FileZ[i]))});
  }
  return largest;
}

// How far from its own frame a point's geometry may be written: MOPAC writes the geometry of
// a point a few points further along the path (see AttachAuxPath).
constexpr std::int32_t kGeometryReach = 3;

}  // namespace

std::string AuxCycleTitle(std::int32_t cycle, double heat) {
  // The cycle is widened before 1 is added, so the sum cannot overflow; cycle 2 is titled "Cycle
  // 3".
  return "Cycle " + IntegerText(std::int64_t{cycle} + 1) +
         "  HEAT OF FORMATION = " + PlainNumber(heat) + " KCAL/MOL";
}

std::string AuxFinalTitle(double heat) {
  return "Final  HEAT OF FORMATION = " + PlainNumber(heat) + " KCAL/MOL";
}

std::string TitleWithHeat(std::string_view title, double heat) {
  const auto at = title.find(kHeatText);
  if (at == std::string_view::npos)
    return std::string(title) + " HEAT OF FORMATION = " + PlainNumber(heat) + " KCAL/MOL";
  const std::string_view rest = title.substr(at + kHeatText.size());
  std::size_t used = 0;
  ReadLeadingNumber(rest, &used);
  // The blanks before the number stay, so the columns of the title stay where they were.
  std::size_t blanks = 0;
  while (blanks < rest.size() && rest[blanks] == ' ') ++blanks;
  // When no number follows the "=", `used` is 0: no blanks are taken over, the heat is put in
  // directly and the old rest of the title follows it unchanged.
  return std::string(title.substr(0, at + kHeatText.size())) +
         std::string(rest.substr(0, std::min(blanks, used))) + PlainNumber(heat) +
         std::string(rest.substr(used));
}

std::vector<std::int32_t> JobsWithSteps(const std::vector<AuxJob>& jobs) {
  std::vector<std::int32_t> offered;
  for (const AuxJob& job : jobs)
    if (StepsOf(job) > 0) offered.push_back(job.number);
  // Final geometries are offered only as a fallback. With one job of 12 cycles and one
  // single-point job, just the first is offered; with two single-point jobs, both are.
  if (offered.empty())
    for (const AuxJob& job : jobs)
      if (job.hasFinal) offered.push_back(job.number);
  return offered;
}

std::string JobQuestion(const std::vector<AuxJob>& jobs, const std::vector<std::int32_t>& offered) {
  std::string text = "This file holds " + IntegerText(static_cast<std::int64_t>(jobs.size())) +
                     " jobs. Which one shall be shown?";
  for (const std::int32_t number : offered) {
    // Relies on a job's number being its place in `jobs` plus 1; Read looks up the chosen job in
    // the same way.
    const AuxJob& job = jobs[static_cast<std::size_t>(number - 1)];
    const std::int32_t steps = StepsOf(job);
    text += "\n  " + IntegerText(number) + ": " + RunName(job) + ", ";
    text += steps > 0 ? IntegerText(steps) +
                            (job.kind == AuxRunKind::Irc || job.kind == AuxRunKind::Drc ? " points"
                                                                                        : " cycles")
                      : std::string("final geometry");
  }
  return text;
}

std::int32_t ReadJobAnswer(std::string_view answer, const std::vector<std::int32_t>& offered) {
  std::size_t used = 0;
  const double number = ReadLeadingNumber(answer, &used);
  while (used < answer.size() && answer[used] == ' ') ++used;
  // The number must fill the whole answer apart from blanks after it: "2 " names job 2, "2x" names
  // none. "2.5" passes this test but equals no job number and gives 0 below.
  if (used == 0 || used != answer.size()) return 0;
  for (const std::int32_t job : offered)
    if (static_cast<double>(job) == number) return job;
  return 0;
}

// A job without cycles becomes one step made from finalXyz, so the caller must have made sure that
// it has a final geometry. JobsWithSteps does this for Read by offering such jobs only when
// hasFinal is set.
void FillModelFromAuxJob(const AuxJob& job, StructureModel& model) {
  const std::int32_t cycles = job.Cycles();
  const std::int32_t steps = cycles > 0 ? cycles : 1;
  // Comes first, because the loops below write into tables that must already have room for every
  // atom and step.
  model.Resize(job.atoms, steps);
  model.NoChargeFields = true;
  model.ReadInPart = false;
  std::fill(model.AtomCharge.begin(), model.AtomCharge.end(), 0.0F);
  model.BondOrders.Reset(steps);
  const std::size_t perStep = 3 * static_cast<std::size_t>(job.atoms);
  for (std::int32_t s = 0; s < steps; ++s) {
    SetSymbols(job, model, s);
    if (cycles > 0) {
      SetCoordinates(job.xyz, static_cast<std::size_t>(s) * perStep, job.atoms, model, s);
      model.StepTitle[static_cast<std::size_t>(s)] =
          AuxCycleTitle(s, job.heats[static_cast<std::size_t>(s)]);
    } else {
      SetCoordinates(job.finalXyz, 0, job.atoms, model, s);
      model.StepTitle[static_cast<std::size_t>(s)] = AuxFinalTitle(job.finalHeat);
    }
  }
  // An optimisation writes its bond orders once, for the final geometry: the last cycle's.
  const bool lastIsFinal =
      cycles == 0 ||
      SameGeometry(job.finalXyz, job.xyz, static_cast<std::size_t>(cycles - 1) * perStep);
  if (job.hasFinalOrders && job.hasFinal && lastIsFinal)
    model.BondOrders.SetStep(steps - 1, job.finalOrders);
}

// Meant for IRC and DRC jobs only: any kind other than Irc is treated as a DRC below. All tests
// come before the first change, which lets AddCompanion try one job after another on the same
// model.
bool AttachAuxPath(const AuxJob& job, StructureModel& model) {
  const std::int32_t steps = model.StepCount;
  if (static_cast<std::int32_t>(job.points.size()) != steps || job.atoms != model.AtomCount ||
      steps < 1)
    return false;
  // Elements are compared with the first frame only. The atom counts are known to be equal by now,
  // so both indexes stay in range.
  for (std::int32_t a = 0; a < job.atoms; ++a)
    if (UnpackSymbol(model.AtomSymbol[model.Index(a, 0)]) !=
        job.symbols[static_cast<std::size_t>(a)])
      return false;

  const auto n = static_cast<std::size_t>(steps);
  for (std::size_t s = 0; s < n; ++s)
    model.StepTitle[s] = TitleWithHeat(model.StepTitle[s], job.points[s].potential);

  model.StepQuantities.clear();
  // Adds one plot quantity, calling `value` for every point; `axis` is true for the reaction
  // coordinate and the time, false for the energies.
  auto quantity = [&](std::string name, std::string unit, bool axis, auto value) {
    StepQuantity q{std::move(name), std::move(unit), std::vector<double>(n, kNone), axis};
    for (std::size_t s = 0; s < n; ++s) q.values[s] = value(job.points[s]);
    model.StepQuantities.push_back(std::move(q));
  };
  if (job.kind == AuxRunKind::Irc) {
    quantity("Reaction coordinate", "A", true, [](const AuxPathPoint& p) { return p.movement; });
    model.MarkedStep = job.transitionPoint;
    // The comparison with 0 is exact, and the first point that meets it is taken.
    if (model.MarkedStep < 0)  // no banner: the point at a reaction coordinate of 0
      for (std::size_t s = 0; s < n && model.MarkedStep < 0; ++s)
        if (job.points[s].movement == 0) model.MarkedStep = static_cast<std::int32_t>(s);
    if (model.MarkedStep >= 0) model.MarkedStepName = "Transition state";
  } else {
    quantity("Time", "fs", true, [](const AuxPathPoint& p) { return p.time; });
    quantity("Potential energy", "kcal/mol", false,
             [](const AuxPathPoint& p) { return p.potential; });
    quantity("Kinetic energy", "kcal/mol", false, [](const AuxPathPoint& p) { return p.kinetic; });
    quantity("Total energy", "kcal/mol", false,
             [](const AuxPathPoint& p) { return p.potential + p.kinetic; });
  }

  // The bond orders of a point are those of the point's own geometry, which MOPAC takes a
  // few points further along the path than the frame of its heat: each frame takes the
  // orders of the point whose geometry is nearest to it.
  model.BondOrders.Reset(steps);
  // Example with 10 steps: frame 1 looks at points 0 to 4 and frame 9 at points 6 to 9. Points
  // without orders are passed over, and a frame with none in reach is given no orders.
  for (std::int32_t f = 0; f < steps; ++f) {
    std::int32_t best = -1;
    double bestDistance = 0;
    for (std::int32_t k = std::max(0, f - kGeometryReach);
         k <= std::min(steps - 1, f + kGeometryReach); ++k) {
      const AuxPathPoint& p = job.points[static_cast<std::size_t>(k)];
      if (!p.hasOrders) continue;
      const double d = Distance(p, model, f);
      // The strict comparison keeps the earlier point when two are equally near.
      if (best < 0 || d < bestDistance) best = k, bestDistance = d;
    }
    if (best >= 0) model.BondOrders.SetStep(f, job.points[static_cast<std::size_t>(best)].orders);
  }
  return true;
}

StructureFormats::Outcome MopacStructureFormats::Read(const std::string& path,
                                                      std::string_view text, StructureModel& model,
                                                      Ui& ui, std::string& refusal) {
  // The content decides before the name does: a text that begins like an .aux file is read
  // whatever its extension, and one that does not is refused only if it is named .aux. Other files
  // are left to other readers.
  if (!IsAuxText(text)) {
    if (!HasExtension(path, ".aux")) return Outcome::NotMine;
    refusal =
        "This file is not a MOPAC .aux file: it does not begin with \"START OF MOPAC "
        "PROGRAM\".";
    return Outcome::Refused;
  }
  std::vector<AuxJob> jobs = ReadAuxJobs(text, refusal);
  if (!refusal.empty()) return Outcome::Refused;
  const std::vector<std::int32_t> offered = JobsWithSteps(jobs);
  // Used only when no job can be offered; a problem in the job that gets shown is reported by the
  // warning at the end.
  std::string firstProblem;
  for (const AuxJob& job : jobs)
    if (firstProblem.empty()) firstProblem = job.problem;
  if (offered.empty()) {
    refusal = NothingToShow(firstProblem);
    return Outcome::Refused;
  }
  // The last job offered is the result when there is only one, and the preset answer when the user
  // is asked.
  std::int32_t chosen = offered.back();
  // A job number set beforehand skips the question, but it must still be among those offered.
  if (job_ > 0) {
    if (std::find(offered.begin(), offered.end(), job_) == offered.end()) {
      refusal = "This .aux file has no job " + IntegerText(job_) + " with geometries to show.";
      return Outcome::Refused;
    }
    chosen = job_;
  } else if (offered.size() > 1) {
    const std::string answer =
        ui.dialogs.Prompt(JobQuestion(jobs, offered), "Jobs", IntegerText(chosen));
    // An empty answer means the user declined, which is kept apart from an answer that names no
    // job.
    if (answer.empty()) return Outcome::Declined;
    chosen = ReadJobAnswer(answer, offered);
    if (chosen == 0) {
      refusal = "\"" + answer + "\" names none of the jobs offered.";
      return Outcome::Refused;
    }
  }
  const AuxJob& job = jobs[static_cast<std::size_t>(chosen - 1)];

  if (job.kind == AuxRunKind::Irc || job.kind == AuxRunKind::Drc) {
    // The geometries whose heats the points give are in the .xyz MOPAC wrote beside.
    const std::string xyz = WithExtension(path, ".xyz");
    const FileContents frames = ReadWholeFile(xyz);
    std::int32_t atoms = 0;
    // The bytes are checked only if the file could be read; the check also gives the atom count
    // that ReadStepBlocks needs.
    if (frames.error || !CheckAtomCountLine(frames.bytes, atoms).empty()) {
      refusal = "This .aux file is of an " + RunName(job) +
                " run, whose geometries MOPAC writes to the .xyz file beside it; \"" + xyz +
                "\" cannot be read.";
      return Outcome::Refused;
    }
    // Has to run before AttachAuxPath, which compares the job's points, atoms and elements with
    // these frames.
    ReadStepBlocks(frames.bytes, atoms, model, ui.dialogs, ui.progress);
    if (!AttachAuxPath(job, model)) {
      refusal = "The frames of \"" + xyz + "\" do not fit the " + IntegerText(StepsOf(job)) +
                " points of this .aux file.";
      return Outcome::Refused;
    }
    return Outcome::Read;
  }

  FillModelFromAuxJob(job, model);
  // The cycles read before the problem are whole, so they are shown, with the model marked as
  // partial and the user told why.
  if (!job.problem.empty()) {
    model.ReadInPart = true;
    ui.dialogs.Warn("Only the first " + IntegerText(job.Cycles()) + " cycles of this .aux file " +
                    "could be read: " + job.problem);
  }
  return Outcome::Read;
}

// The .aux is an optional extra here: if it is absent, is no .aux file or has no fitting job, the
// frames stay as they were and no message is given.
void MopacStructureFormats::AddCompanion(const std::string& path, StructureModel& model,
                                         Ui& /*ui*/) {
  if (!HasExtension(path, ".xyz")) return;
  const FileContents aux = ReadWholeFile(WithExtension(path, ".aux"));
  if (aux.error || !IsAuxText(aux.bytes)) return;
  std::string refusal;
  const std::vector<AuxJob> jobs = ReadAuxJobs(aux.bytes, refusal);
  // Goes from the last job to the first and stops at the first path job that fits, so the latest
  // run wins when several would. The number given to SetJob plays no part here.
  for (auto job = jobs.rbegin(); job != jobs.rend(); ++job)
    if ((job->kind == AuxRunKind::Irc || job->kind == AuxRunKind::Drc) &&
        AttachAuxPath(*job, model))
      return;
}

}  // namespace quorvel
