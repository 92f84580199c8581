// The numbers behind the energy profile and the measurement plots, and their table.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/AnalysisFixtures.h"
#include "model/LoadTestSupport.h"
#include "plots/EnergyProfile.h"

namespace quorvel {
namespace {

using test::MakeModel;
using test::Picked;

// Four steps of a chain C1 - C2 - C3 - C4; atom 4 turns about the 2-3 axis: cis, a right
// angle, trans, and in step 4 it lies on that axis (the dihedral is "Linear").
StructureModel Chain(std::vector<std::string> titles) {
  StructureModel m = MakeModel({
      {{"C", 0, 1, 0}, {"C", 0, 0, 0}, {"C", 0, 0, -1.5F}, {"C", 0, 1, -1.5F}},
      {{"C", 0, 1, 0}, {"C", 0, 0, 0}, {"C", 0, 0, -1.5F}, {"C", 1, 0, -1.5F}},
      {{"C", 0, 1, 0}, {"C", 0, 0, 0}, {"C", 0, 0, -1.5F}, {"C", 0, -1, -1.5F}},
      {{"C", 0, 1, 0}, {"C", 0, 0, 0}, {"C", 0, 0, -1.5F}, {"C", 0, 0, -3}},
  });
  m.StepTitle = std::move(titles);
  return m;
}

const std::vector<std::string> kHeats = {"FINAL HEAT OF FORMATION =        -18.13348 KCAL",
                                         "no energy here",
                                         "FINAL HEAT OF FORMATION =        -16.70115 KCAL",
                                         "FINAL HEAT OF FORMATION =        -20.5 KCAL"};

TEST(EnergyProfile, RelativeToTheFirstOrTheLowestStepInTheUnitShown) {
  const StructureModel m = Chain(kHeats);
  const EnergyProfile first = BuildEnergyProfile(m, EnergyUnit::KcalPerMol, EnergyBase::First);
  ASSERT_EQ(first.steps, 4);
  EXPECT_DOUBLE_EQ(first.energy[0], -18.13348);
  EXPECT_TRUE(std::isnan(first.energy[1]));
  EXPECT_TRUE(std::isnan(first.relative[1]));
  EXPECT_DOUBLE_EQ(first.relative[0], 0.0);
  EXPECT_NEAR(first.relative[2], 1.43233, 1e-9);
  EXPECT_EQ(first.highest, 2);
  EXPECT_EQ(first.lowest, 3);
  EXPECT_EQ(first.baseStep, 0);
  EXPECT_TRUE(first.measurements.empty());

  const EnergyProfile lowest = BuildEnergyProfile(m, EnergyUnit::KjPerMol, EnergyBase::Lowest);
  EXPECT_EQ(lowest.baseStep, 3);
  EXPECT_DOUBLE_EQ(lowest.relative[3], 0.0);
  EXPECT_NEAR(lowest.relative[2], (20.5 - 16.70115) * 4.184, 1e-9);
  EXPECT_NEAR(lowest.energy[0], -18.13348 * 4.184, 1e-9);
  EXPECT_EQ(EnergyAxisTitle(lowest), "Relative energy (kJ/mol)");

  // Energies in other units are converted from the unit each title is in.
  const StructureModel xtb = Chain({" energy: -1.0 gnorm: 0.1", " energy: -1.5 gnorm: 0.1",
                                    "energy=-2.0 pbc=\"F F F\"", "water"});
  const EnergyProfile ev = BuildEnergyProfile(xtb, EnergyUnit::ElectronVolt, EnergyBase::First);
  EXPECT_NEAR(ev.relative[1], -0.5 * 27.211386245988, 1e-9);
  EXPECT_NEAR(ev.energy[2], -2.0, 1e-12);
  EXPECT_TRUE(std::isnan(ev.energy[3]));
  EXPECT_EQ(ev.lowest, 1);
}

TEST(EnergyProfile, AnInterpolatedEnergyIsNeitherTheBaseNorHighestNorLowestNorInTheTable) {
  // The inserted steps 1 and 4 lie above and below every computed energy.
  const StructureModel m = Chain(
      {"FINAL HEAT OF FORMATION =        -10.00000 KCAL (interpolated)",
       "FINAL HEAT OF FORMATION =        -18.0 KCAL", "FINAL HEAT OF FORMATION =        -17.0 KCAL",
       "FINAL HEAT OF FORMATION =        -30.00000 KCAL (interpolated)"});
  for (const EnergyBase base : {EnergyBase::First, EnergyBase::Lowest}) {
    const EnergyProfile p = BuildEnergyProfile(m, EnergyUnit::KcalPerMol, base);
    EXPECT_EQ(p.interpolated, (std::vector<std::uint8_t>{1, 0, 0, 1}));
    EXPECT_EQ(p.highest, 2);
    EXPECT_EQ(p.lowest, 1);
    EXPECT_EQ(p.baseStep, 1);
    // Drawn where it was interpolated to, relative to a computed step.
    EXPECT_DOUBLE_EQ(p.energy[0], -10.0);
    EXPECT_DOUBLE_EQ(p.relative[3], -12.0);
    EXPECT_EQ(EnergyProfileCsv(p),
              "step,energy,relative energy,unit\n1,,,\n2,-18,0,kcal/mol\n3,-17,1,kcal/mol\n4,,,\n");
  }
}

TEST(EnergyProfile, AnEnergyBeyondWhatCanBePlottedIsToldAndLeftOut) {
  // energy=1e308 (eV, infinite in kcal/mol), -1.5, 1e999 (infinite as read).
  test::LoadRun run(QUORVEL_TEST_DATA "/energy_overflow.xyz");
  ASSERT_TRUE(run.Run().loaded);
  for (const EnergyUnit unit : {EnergyUnit::KcalPerMol, EnergyUnit::ElectronVolt}) {
    const EnergyProfile p = BuildEnergyProfile(run.Model(), unit, EnergyBase::First);
    EXPECT_TRUE(std::isnan(p.energy[0]));
    EXPECT_TRUE(std::isnan(p.energy[2]));
    EXPECT_EQ(p.highest, 1);
    EXPECT_DOUBLE_EQ(p.relative[1], 0.0);
    const std::string table = EnergyProfileCsv(p);
    EXPECT_EQ(table.find("Inf"), std::string::npos) << table;
    EXPECT_EQ(p.refusedEnergies,
              "The title of step 1 (and of 1 other step) carries an energy beyond the numbers "
              "QUORVEL can plot; it is shown without one:\n" +
                  run.Model().StepTitle[0]);
  }
  EXPECT_EQ(
      BuildEnergyProfile(Chain(kHeats), EnergyUnit::KcalPerMol, EnergyBase::First).refusedEnergies,
      "");
}

TEST(EnergyProfile, NoEnergiesMeansNothingMarked) {
  const EnergyProfile p =
      BuildEnergyProfile(Chain({"a", "b", "c", "d"}), EnergyUnit::KcalPerMol, EnergyBase::Lowest);
  EXPECT_FALSE(p.HasEnergies());
  EXPECT_FALSE(p.baseStep.has_value());
  for (double e : p.relative) EXPECT_TRUE(std::isnan(e));
}

TEST(EnergyProfile, MeasurementsOfTheMonitoredAtomsInEveryStep) {
  const StructureModel m = Chain(kHeats);
  const EnergyProfile four =
      BuildEnergyProfile(m, Picked({1, 2, 3, 4}), EnergyUnit::KcalPerMol, EnergyBase::First);
  ASSERT_EQ(four.measurements.size(), 6U);
  const Measurement& dihedral = four.measurements[5];
  EXPECT_EQ(MeasurementAxisTitle(dihedral), "At1-At2-At3-At4 (deg.)");
  EXPECT_NEAR(dihedral.values[0], 0.0, 1e-3);
  EXPECT_NEAR(std::abs(dihedral.values[1]), 90.0, 1e-2);
  EXPECT_NEAR(std::abs(dihedral.values[2]), 180.0, 1e-2);
  EXPECT_TRUE(std::isnan(dihedral.values[3]));
  EXPECT_EQ(four.measurements[3].name, "At3-At4");
  EXPECT_NEAR(four.measurements[3].values[3], 1.5, 1e-6);
  EXPECT_EQ(four.measurements[2].unit, "deg.");
  EXPECT_NEAR(four.measurements[2].values[0], 90.0, 1e-3);

  // Two atoms: the distance alone.
  const EnergyProfile two =
      BuildEnergyProfile(m, Picked({4, 1}), EnergyUnit::KcalPerMol, EnergyBase::First);
  ASSERT_EQ(two.measurements.size(), 1U);
  EXPECT_EQ(MeasurementAxisTitle(two.measurements[0]), "At1-At2 (A)");
  EXPECT_NEAR(two.measurements[0].values[3], std::sqrt(1.0 + 9.0), 1e-6);
  // No atoms: no measurements.
  EXPECT_TRUE(BuildEnergyProfile(m, PickState{}, EnergyUnit::KcalPerMol, EnergyBase::First)
                  .measurements.empty());
}

// A full-turn dihedral scan from 150 degrees in 15-degree steps, with a "Linear" step in the
// middle: the plotted dihedral runs on through +-180 from the first step's value.
TEST(EnergyProfile, ADihedralScanIsContinuousFromTheFirstStep) {
  std::vector<std::vector<test::AtomAt>> steps;
  for (int k = 0; k < 25; ++k) {
    const double turn = (150.0 + 15.0 * k) * std::acos(-1.0) / 180.0;
    const auto x = static_cast<float>(std::sin(turn)), y = static_cast<float>(std::cos(turn));
    if (k == 12)  // atom 4 on the 2-3 axis
      steps.push_back({{"C", 0, 1, 0}, {"C", 0, 0, 0}, {"C", 0, 0, -1.5F}, {"C", 0, 0, -3}});
    else
      steps.push_back({{"C", 0, 1, 0}, {"C", 0, 0, 0}, {"C", 0, 0, -1.5F}, {"C", x, y, -1.5F}});
  }
  const EnergyProfile p = BuildEnergyProfile(MakeModel(steps), Picked({1, 2, 3, 4}),
                                             EnergyUnit::KcalPerMol, EnergyBase::First);
  const std::vector<double>& d = p.measurements[5].values;
  ASSERT_EQ(d.size(), 25U);
  EXPECT_NEAR(std::abs(d[0]), 150.0, 0.05);
  const double direction = d[1] > d[0] ? 15.0 : -15.0;
  for (std::size_t k = 1; k < d.size(); ++k) {
    SCOPED_TRACE(k);
    if (k == 12) {
      EXPECT_TRUE(std::isnan(d[k]));
      continue;
    }
    EXPECT_NEAR(d[k], d[0] + direction * static_cast<double>(k), 0.1);
  }
}

TEST(EnergyProfile, TableHasAHeaderAndOneLinePerStep) {
  const StructureModel m = Chain(kHeats);
  const EnergyProfile p =
      BuildEnergyProfile(m, Picked({1, 4}), EnergyUnit::KcalPerMol, EnergyBase::Lowest);
  EXPECT_EQ(EnergyProfileCsv(p),
            "step,energy,relative energy,unit,At1-At2 (A)\n"
            "1,-18.13348,2.36652,kcal/mol,1.5\n"
            "2,,,,2.0615528128088303\n"
            "3,-16.70115,3.79885,kcal/mol,2.5\n"
            "4,-20.5,0,kcal/mol,3.1622776601683795\n");
}

}  // namespace
}  // namespace quorvel
