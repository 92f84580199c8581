// The energy of a step read from its title, on title lines as their producers write them, and
// the conversions between the energy units.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "model/StepEnergy.h"

namespace quorvel {
namespace {

constexpr EnergyUnit kKcal = EnergyUnit::KcalPerMol;
constexpr EnergyUnit kHartree = EnergyUnit::Hartree;
constexpr EnergyUnit kEv = EnergyUnit::ElectronVolt;

TEST(ReadStepEnergy, RealTitlesOfEachProducer) {
  struct Case {
    std::string title;
    std::optional<StepEnergy> energy;
  };
  const Case cases[] = {
      // The converter's steps from MOPAC 7 path_ethane_rot.out (every point, and --highest).
      {"FINAL HEAT OF FORMATION =        -18.13348 KCAL", StepEnergy{-18.13348, kKcal}},
      {"FINAL HEAT OF FORMATION =        -16.70115 KCAL", StepEnergy{-16.70115, kKcal}},
      // A step the program inserted between the first two points of that path.
      {"FINAL HEAT OF FORMATION =       -18.08722 KCAL", StepEnergy{-18.08722, kKcal}},
      // The converted MOPAC 22 heat line, and the title of MOPAC 22's own path files.
      {"FINAL HEAT OF FORMATION =         40.18817 KCAL", StepEnergy{40.18817, kKcal}},
      {"Profile.1 HEAT OF FORMATION =  -25.49695 KCAL", StepEnergy{-25.49695, kKcal}},
      {"          FINAL HEAT OF FORMATION =         40.18817 KCAL/MOL =     168.14731 KJ/MOL",
       StepEnergy{40.18817, kKcal}},
      // xtb 6.5.1, xtbopt.xyz and xtbopt.log of a water optimisation.
      {" energy: -5.070544446462 gnorm: 0.000036630887 xtb: 6.5.1 (unknown)",
       StepEnergy{-5.070544446462, kHartree}},
      {" energy: -5.069744344805 gnorm: 0.038004288090 xtb: 6.5.1 (unknown)",
       StepEnergy{-5.069744344805, kHartree}},
      // ASE 3.22 extended XYZ; free_energy= and the per-atom "energies" are not the energy.
      {"Properties=species:S:1:pos:R:3:forces:R:3:energies:R:1 energy=2.619811483369738 "
       "free_energy=2.619811483369738 pbc=\"F F F\"",
       StepEnergy{2.619811483369738, kEv}},
      {"free_energy=-3.5 pbc=\"F F F\" energy=\"-3.25\"", StepEnergy{-3.25, kEv}},
      // ORCA's coordinate files and optimisation trajectories.
      {"Coordinates from ORCA-job water_opt E -76.326571566883",
       StepEnergy{-76.326571566883, kHartree}},
      {"Coordinates from ORCA-job E 2 E -1.5", StepEnergy{-1.5, kHartree}},
      // A heat line states its energy, also when it is 0.
      {"FINAL HEAT OF FORMATION =         0.00000 KCAL", StepEnergy{0, kKcal}},
      // Titles without an energy: no energy, never 0.
      {"", std::nullopt},
      {"water", std::nullopt},
      {"Frequency of vibration =  1742.64 (1/cm)", std::nullopt},
      {"Interpolated step", std::nullopt},
      {"Coordinates from ORCA-job water_opt", std::nullopt},
      {"free_energy=-3.5", std::nullopt},
      {" energy: gnorm: 0.1", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    const std::optional<StepEnergy> e = ReadStepEnergy(c.title);
    ASSERT_EQ(e.has_value(), c.energy.has_value());
    if (!e) continue;
    EXPECT_EQ(e->unit, c.energy->unit);
    EXPECT_DOUBLE_EQ(e->value, c.energy->value);
  }
}

TEST(ReadStepEnergy, TheColumnFormReadsCharacters26To42) {
  const std::string prefix(25, 'a');  // characters 1 to 25
  struct Case {
    std::string title;
    std::optional<double> energy;
  } cases[] = {
      {prefix + "   -10.00000 KCAL", -10.0},
      {prefix + "  1.5D2", 150.0},
      // Character 42 is the last of the field, 43 is past it.
      {prefix + std::string(16, ' ') + "7", 7.0},
      {prefix + std::string(17, ' ') + "7", std::nullopt},
      {prefix + "  KCAL -3", std::nullopt},
      {prefix, std::nullopt},
      {"short title -12.5", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    const std::optional<StepEnergy> e = ReadStepEnergy(c.title);
    ASSERT_EQ(e.has_value(), c.energy.has_value());
    if (e) {
      EXPECT_EQ(*e, (StepEnergy{*c.energy, kKcal}));
    }
  }
}

TEST(ReadStepEnergy, AnInsertedStepsEnergyIsMarkedInterpolatedWhateverItsTitleStartsWith) {
  struct Case {
    std::string title;
    std::optional<StepEnergy> energy;
  } cases[] = {
      {"FINAL HEAT OF FORMATION =       -18.08722 KCAL (interpolated)",
       StepEnergy{-18.08722, kKcal, true}},
      {"scan A            energy=       -18.10000 KCAL (interpolated)",
       StepEnergy{-18.1, kKcal, true}},
      {"Frequency of vibration =        -18.10000 KCAL (interpolated)",
       StepEnergy{-18.1, kKcal, true}},
      {"short .5 KCAL (interpolated)", StepEnergy{0.5, kKcal, true}},
      // The mark needs the number right before it; otherwise the other rules apply.
      {"FINAL HEAT OF FORMATION = -1 KCAL x KCAL (interpolated)", StepEnergy{-1, kKcal}},
      {" KCAL (interpolated)", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    const std::optional<StepEnergy> e = ReadStepEnergy(c.title);
    ASSERT_EQ(e.has_value(), c.energy.has_value());
    if (!e) continue;
    EXPECT_EQ(e->unit, c.energy->unit);
    EXPECT_EQ(e->interpolated, c.energy->interpolated);
    EXPECT_NEAR(e->value, c.energy->value, 1e-9);
  }
}

TEST(ReadStepEnergy, AnEnergyNotFiniteInEveryUnitIsNone) {
  for (const char* title : {"energy=1e999", "energy=1e308", " energy: -1e307 gnorm: 0.1",
                            "FINAL HEAT OF FORMATION = 1E+400 KCAL"}) {
    SCOPED_TRACE(title);
    bool refused = false;
    EXPECT_FALSE(ReadStepEnergy(title, &refused).has_value());
    EXPECT_TRUE(refused);
  }
  bool refused = true;
  EXPECT_TRUE(ReadStepEnergy("energy=-1.5", &refused).has_value());
  EXPECT_FALSE(refused);
  EXPECT_FALSE(ReadStepEnergy("water", &refused).has_value());
  EXPECT_FALSE(refused);
}

TEST(ConvertEnergy, BetweenEveryPairOfUnits) {
  struct Case {
    double value;
    EnergyUnit from, to;
    double expected;
  } cases[] = {
      {1, kHartree, kKcal, 627.5094740631}, {1, kHartree, EnergyUnit::KjPerMol, 2625.4996394799},
      {1, kHartree, kEv, 27.211386245988},  {1, kKcal, EnergyUnit::KjPerMol, 4.184},
      {1, kEv, kKcal, 23.060547830619},     {96.485332, EnergyUnit::KjPerMol, kEv, 1.0},
      {-2.5, kKcal, kKcal, -2.5},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ConvertEnergy(c.value, c.from, c.to), c.expected, std::abs(c.expected) * 1e-8)
        << EnergyUnitName(c.from) << " -> " << EnergyUnitName(c.to);
    EXPECT_NEAR(ConvertEnergy(ConvertEnergy(c.value, c.from, c.to), c.to, c.from), c.value,
                std::abs(c.value) * 1e-12);
  }
}

}  // namespace
}  // namespace quorvel
