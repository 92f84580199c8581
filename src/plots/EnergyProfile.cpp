#include "plots/EnergyProfile.h"

#include <cmath>
#include <limits>

#include "analysis/GeometryMonitor.h"
#include "analysis/MonitorFile.h"
#include "model/numbers.h"

namespace quorvel {
namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

void FillEnergies(const StructureModel& model, EnergyProfile& p) {
  const auto n = static_cast<std::size_t>(p.steps);
  p.energy.assign(n, kNone);
  p.relative.assign(n, kNone);
  p.interpolated.assign(n, 0);
  std::int64_t refused = 0;
  std::size_t firstRefused = 0;
  for (std::size_t s = 0; s < n && s < model.StepTitle.size(); ++s) {
    bool beyond = false;
    if (const auto e = ReadStepEnergy(model.StepTitle[s], &beyond)) {
      p.energy[s] = ConvertEnergy(e->value, e->unit, p.unit);
      p.interpolated[s] = e->interpolated ? 1 : 0;
    }
    if (beyond && refused++ == 0) firstRefused = s;
  }
  if (refused > 0) {
    p.refusedEnergies =
        "The title of step " + IntegerText(static_cast<std::int64_t>(firstRefused) + 1) +
        (refused > 1 ? " (and of " + IntegerText(refused - 1) +
                           (refused == 2 ? " other step)" : " other steps)")
                     : std::string()) +
        " carries an energy beyond the numbers QUORVEL can plot; it is shown without one:\n" +
        model.StepTitle[firstRefused];
  }
  for (std::size_t s = 0; s < n; ++s) {
    if (std::isnan(p.energy[s]) || p.interpolated[s] != 0) continue;
    const auto step = static_cast<std::int32_t>(s);
    if (!p.highest || p.energy[s] > p.energy[static_cast<std::size_t>(*p.highest)])
      p.highest = step;
    if (!p.lowest || p.energy[s] < p.energy[static_cast<std::size_t>(*p.lowest)]) p.lowest = step;
    if (!p.baseStep) p.baseStep = step;
  }
  if (!p.baseStep) return;
  if (p.base == EnergyBase::Lowest) p.baseStep = p.lowest;
  const double zero = p.energy[static_cast<std::size_t>(*p.baseStep)];
  for (std::size_t s = 0; s < n; ++s) p.relative[s] = p.energy[s] - zero;
}

// A dihedral along the steps made continuous from the first step: each value moves by whole
// turns to lie within half a turn of the one before, so a scan through +-180 degrees draws as
// one line. A missing value ("Linear") is skipped; the next one follows the last known.
void UnwrapDihedral(std::vector<double>& values) {
  double last = kNone;
  for (double& v : values) {
    if (std::isnan(v)) continue;
    if (!std::isnan(last)) v -= 360.0 * std::round((v - last) / 360.0);
    last = v;
  }
}

void FillFileQuantities(const StructureModel& model, EnergyProfile& p) {
  const auto n = static_cast<std::size_t>(p.steps);
  for (const StepQuantity& q : model.StepQuantities) {
    if (q.axis && p.fileAxis < 0) p.fileAxis = static_cast<int>(p.measurements.size());
    Measurement m{q.name, q.unit, q.values};
    m.values.resize(n, kNone);
    p.measurements.push_back(std::move(m));
  }
  if (model.MarkedStep >= 0 && model.MarkedStep < p.steps) {
    p.marked = model.MarkedStep;
    p.markedName = model.MarkedStepName;
  }
}

void FillMeasurements(const StructureModel& model, const PickState& picks, EnergyProfile& p) {
  const int atoms = MonitorFileAtoms(model, picks);
  if (atoms == 0) return;
  struct Column {
    const char* name;
    int first, count;  // slots measured: a distance (2), an angle (3) or the dihedral (4)
  };
  std::vector<Column> columns = {{"At1-At2", 0, 2}};
  if (atoms >= 3) columns.insert(columns.end(), {{"At2-At3", 1, 2}, {"At1-At2-At3", 0, 3}});
  if (atoms == 4)
    columns.insert(columns.end(),
                   {{"At3-At4", 2, 2}, {"At2-At3-At4", 1, 3}, {"At1-At2-At3-At4", 0, 4}});
  const auto n = static_cast<std::size_t>(p.steps);
  const double scale = model.ScaleFactor;
  for (const Column& c : columns) {
    Measurement m{c.name, c.count == 2 ? "A" : "deg.", std::vector<double>(n, kNone)};
    for (std::int32_t s = 0; s < p.steps; ++s) {
      Point3 q[4];
      for (int k = 0; k < c.count; ++k)
        q[k] = ViewPoint(model, picks.PickSlot[static_cast<std::size_t>(c.first + k)] - 1, s);
      double& v = m.values[static_cast<std::size_t>(s)];
      if (c.count == 2) v = MonitorDistance(q[0], q[1], scale);
      if (c.count == 3) v = MonitorAngle(q[0], q[1], q[2]).value_or(kNone);
      if (c.count == 4)
        v = MonitorDihedral(q[0], q[1], q[2], q[3], kFileDihedralThreshold).value_or(kNone);
    }
    if (c.count == 4) UnwrapDihedral(m.values);
    p.measurements.push_back(std::move(m));
  }
}

// A number for the table, in the form other programs read; a missing one is an empty field.
std::string CsvNumber(double value) { return DecimalNumber(value); }

}  // namespace

EnergyProfile BuildEnergyProfile(const StructureModel& model, const PickState& monitored,
                                 EnergyUnit unit, EnergyBase base) {
  EnergyProfile p;
  p.steps = model.StepCount;
  p.unit = unit;
  p.base = base;
  FillEnergies(model, p);
  FillFileQuantities(model, p);
  FillMeasurements(model, monitored, p);
  return p;
}

EnergyProfile BuildEnergyProfile(const StructureModel& model, EnergyUnit unit, EnergyBase base) {
  return BuildEnergyProfile(model, PickState{}, unit, base);
}

std::string EnergyAxisTitle(const EnergyProfile& profile) {
  return "Relative energy (" + EnergyUnitName(profile.unit) + ")";
}

std::string MeasurementAxisTitle(const Measurement& m) { return m.name + " (" + m.unit + ")"; }

std::string EnergyProfileCsv(const EnergyProfile& profile) {
  std::string text = "step,energy,relative energy,unit";
  for (const Measurement& m : profile.measurements) text += "," + MeasurementAxisTitle(m);
  text += "\n";
  const std::string unit = EnergyUnitName(profile.unit);
  // Energies to the listing's precision, so a difference carries no rounding noise.
  const int decimals = EnergyDecimals(profile.unit);
  for (std::int32_t s = 0; s < profile.steps; ++s) {
    const auto i = static_cast<std::size_t>(s);
    const bool computed = !std::isnan(profile.energy[i]) && profile.interpolated[i] == 0;
    text += IntegerText(std::int64_t{s} + 1) + "," +
            (computed ? RoundedDecimal(profile.energy[i], decimals) + "," +
                            RoundedDecimal(profile.relative[i], decimals) + "," + unit
                      : std::string(",,"));
    for (const Measurement& m : profile.measurements) text += "," + CsvNumber(m.values[i]);
    text += "\n";
  }
  return text;
}

}  // namespace quorvel
