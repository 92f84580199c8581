#pragma once
// MOPAC's .aux file as a structure file of the load: an optimisation's or TS search's cycles
// as steps (the heat of each in its title), a single-point job as its final geometry, and,
// for the .xyz that MOPAC writes for an IRC or DRC, the .aux beside it: every frame's heat
// at the precision of the .aux, the reaction coordinate or the time and energies as plot
// axes, and the bond orders of each frame.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/StructureFormats.h"
#include "mopac/AuxJobs.h"

namespace quorvel {

// Refusals of an .aux file that holds no geometry to show.
inline constexpr const char* kAuxNoCyclesMessage =
    "This .aux file holds no geometry of an optimisation cycle: was the run made with AUX?";

// The title of cycle `cycle` (0-based) with its heat, in the form the energy reader knows:
// "Cycle 3  HEAT OF FORMATION = -38.2502225076259 KCAL/MOL".
std::string AuxCycleTitle(std::int32_t cycle, double heat);
// The title of a job's final geometry: "Final  HEAT OF FORMATION = ... KCAL/MOL".
std::string AuxFinalTitle(double heat);
// `title` with the number after "HEAT OF FORMATION =" replaced by `heat` in the program's
// number form; a title without one gets " HEAT OF FORMATION = heat KCAL/MOL" appended.
std::string TitleWithHeat(std::string_view title, double heat);

// The jobs that hold geometries to show: those with cycles or IRC/DRC points; when no job
// has any, those with a final geometry. 1-based job numbers, in file order.
std::vector<std::int32_t> JobsWithSteps(const std::vector<AuxJob>& jobs);
// The question that offers the jobs, and its answer read: 0 when it names none of them.
std::string JobQuestion(const std::vector<AuxJob>& jobs, const std::vector<std::int32_t>& offered);
std::int32_t ReadJobAnswer(std::string_view answer, const std::vector<std::int32_t>& offered);

// Fills the file tables of `model` with job `job`'s cycles (or its final geometry when it
// has none), and the bond orders the job gives for them.
void FillModelFromAuxJob(const AuxJob& job, StructureModel& model);

// Adds what an IRC or DRC job gives to the frames of the .xyz MOPAC wrote for it, read into
// `model`: frame k is point k. False (and `model` unchanged) when the job's points do not
// fit the frames (another count of points or atoms, other elements).
bool AttachAuxPath(const AuxJob& job, StructureModel& model);

// The readers the load uses for MOPAC's files.
class MopacStructureFormats final : public StructureFormats {
 public:
  // The job to open from a file of several (1-based); 0: the user is asked, the last job
  // with steps offered.
  void SetJob(std::int32_t job) { job_ = job; }

  Outcome Read(const std::string& path, std::string_view text, StructureModel& model, Ui& ui,
               std::string& refusal) override;
  void AddCompanion(const std::string& path, StructureModel& model, Ui& ui) override;

 private:
  std::int32_t job_ = 0;
};

}  // namespace quorvel
