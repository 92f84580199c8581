// The .aux file as steps: the records and their traps, every optimisation and TS search of the
// real runs end to end, a file of several jobs, the IRC and DRC .xyz with the .aux beside it,
// bond orders in both layouts, and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/TempFiles.h"
#include "model/LoadHooks.h"
#include "model/LoadStructureFile.h"
#include "model/StepEnergy.h"
#include "mopac/AuxJobs.h"
#include "mopac/AuxRecords.h"
#include "mopac/AuxStructures.h"
#include "platform/doubles/RecordingProgress.h"
#include "platform/doubles/ScriptedDialogs.h"

namespace quorvel {
namespace {

using test::Slurp;
using test::TempDir;

std::string Daily(const std::string& name) {
  return std::string(QUORVEL_MOPAC22_DAILY_DIR) + "/" + name;
}

struct AuxLoad {
  AppState app;
  ScriptedDialogs dialogs;
  RecordingProgress progress;
  CountingBusy busy;
  Ui ui{dialogs, progress, busy};
  MopacStructureFormats formats;
  bool loaded = false;

  explicit AuxLoad(const std::string& path, std::int32_t job = 0) {
    app.CurrentFile = path;
    app.formats = &formats;
    formats.SetJob(job);
  }
  AuxLoad& Run() {
    NoLoadHooks hooks;
    loaded = LoadStructureFile(app, ui, hooks);
    return *this;
  }
  const StructureModel& Model() const { return app.model; }
  std::string Messages() const {
    std::string all;
    for (const MessageRequest& m : dialogs.messages) all += m.text + "\n";
    return all;
  }
};

// Every value of every record `name` in the file, in file order, read by a plain split.
std::vector<std::vector<double>> ValuesOf(const std::string& text, const std::string& name) {
  std::vector<std::vector<double>> all;
  std::size_t pos = 0;
  const std::string key = "\n " + name;
  while ((pos = text.find(key, pos)) != std::string::npos) {
    const std::size_t eq = text.find('=', pos);
    std::size_t end = text.find('=', eq + 1);
    end = text.rfind('\n', end);
    std::string values = text.substr(eq + 1, end - eq - 1);
    for (char& c : values)
      if (c == 'D') c = 'E';
    std::vector<double> numbers;
    std::size_t at = 0;
    while (at < values.size()) {
      std::size_t used = 0;
      try {
        numbers.push_back(std::stod(values.substr(at), &used));
      } catch (...) {
        break;
      }
      at += used;
    }
    all.push_back(numbers);
    pos = eq;
  }
  return all;
}

TEST(AuxRecords, KeysUnitsCountsAndValues) {
  const std::string text =
      " START OF MOPAC PROGRAM\n"
      " START OF MOPAC FILE\n"
      " EMPIRICAL_FORMULA=\"C2 H4 O  =     7 atoms\"\n"
      " ATOM_EL[3]=\n"
      "  C  O  H \n"
      " HESSIAN_MATRIX:MILLIDYNES/ANGSTROM/SQRT(MASS(I)*MASS(J))[0003]=\n"
      " #  Lower half triangle only\n"
      "   1.5   -0.25D+01\n"
      "   +4.00000+10.00000\n"
      " DIP_VEC:DEBYE[3]= -0.18987481402844D+01 -0.22941996223778D+01 -0.2208D+00\n"
      " POINT_GROUP=Cs  \n"
      " ####################################\n"
      " #                                  #\n"
      " #      Geometry optimization       #\n"
      " #                                  #\n"
      " ####################################\n"
      " HEAT_OF_FORM_UPDATED:KCAL/MOL=-0.326406011163272D+02\n"
      " START OF MOPAC FILE\n"
      " AREA:SQUARE ANGSTROMS=    12.5\n"
      " END OF MOPAC FILE\n"
      " END OF MOPAC PROGRAM\n";
  std::string error;
  const AuxFile file = ParseAuxText(text, error);
  ASSERT_EQ(error, "");
  ASSERT_EQ(file.sections.size(), 2U);  // the second START closes the first section
  EXPECT_FALSE(file.sections[0].ended);
  EXPECT_TRUE(file.sections[1].ended);
  EXPECT_TRUE(file.programEnded);
  const AuxSection& s = file.sections[0];
  ASSERT_EQ(s.records.size(), 7U);
  EXPECT_EQ(s.records[0].value, "\"C2 H4 O  =     7 atoms\"");

  std::vector<std::string_view> words;
  EXPECT_EQ(ReadAuxWords(s.records[1], words), "");
  EXPECT_EQ(words, (std::vector<std::string_view>{"C", "O", "H"}));

  const AuxRecord& hessian = s.records[2];
  EXPECT_EQ(hessian.name, "HESSIAN_MATRIX");
  EXPECT_EQ(hessian.unit, "MILLIDYNES/ANGSTROM/SQRT(MASS(I)*MASS(J))");
  EXPECT_EQ(hessian.count, 3);
  std::vector<double> values;
  // Four values where three were announced: the run-together pair is two.
  EXPECT_EQ(ReadAuxNumbers(hessian, values),
            "HESSIAN_MATRIX (line 6) announces 3 values and holds 4.");
  EXPECT_EQ(values, (std::vector<double>{1.5, -2.5, 4.0, 10.0}));

  EXPECT_EQ(ReadAuxNumbers(s.records[3], values), "");
  ASSERT_EQ(values.size(), 3U);
  EXPECT_DOUBLE_EQ(values[0], -1.8987481402844);
  EXPECT_EQ(s.records[4].value, "Cs");
  EXPECT_TRUE(s.records[5].banner);
  EXPECT_EQ(s.records[5].name, "Geometry optimization");
  double heat = 0;
  EXPECT_TRUE(AuxScalar(s.records[6], heat));
  EXPECT_DOUBLE_EQ(heat, -32.6406011163272);
  EXPECT_EQ(file.sections[1].records[0].unit, "SQUARE ANGSTROMS");
}

TEST(AuxRecords, RefusalsNameTheKeyAndLine) {
  struct Case {
    const char* body;
    const char* message;
  };
  const Case cases[] = {
      {" ATOM_X:ANGSTROMS[06]=\n  1.0 ********  2.0\n  3.0 4.0 5.0\n",
       "ATOM_X (line 3) holds a field of asterisks, \"********\": MOPAC had no room to print that "
       "value."},
      {" ATOM_X:ANGSTROMS[06]=\n  1.0 2.0 3.0\n  4.0 x5 6.0\n",
       "ATOM_X (line 3) holds \"x5\", which is no number."},
      {" ATOM_X:ANGSTROMS[06]=\n  1.0 2.0 3.0\n",
       "ATOM_X (line 3) announces 6 values and holds 3."},
  };
  for (const Case& c : cases) {
    const std::string text =
        std::string(" START OF MOPAC PROGRAM\n START OF MOPAC FILE\n") + c.body;
    std::string error;
    const AuxFile file = ParseAuxText(text, error);
    ASSERT_EQ(error, "");
    std::vector<double> values;
    EXPECT_EQ(ReadAuxNumbers(file.sections[0].records[0], values), c.message) << c.body;
  }
  std::string error;
  ParseAuxText("3\ntitle\nC 0 0 0\n", error);
  EXPECT_EQ(error,
            "This file is not a MOPAC .aux file: it does not begin with \"START OF MOPAC "
            "PROGRAM\".");
}

// Every cycle of every optimisation and TS search: the count, every heat with every digit,
// the coordinates of a step, the last step equal to the final geometry.
TEST(AuxTrajectory, RealOptimisationsEndToEnd) {
  struct Case {
    const char* file;
    int steps;
    int atoms;
  };
  const Case cases[] = {
      {"a_opt/opt_acetaldehyde_p9.aux", 14, 7},
      {"a_opt/opt_propene_aux.aux", 16, 9},
      {"b_irc/ts_h2co.aux", 7, 4},
      {"g_bonds/bonds_propanol.aux", 7, 12},
      {"g_bonds/bonds_propanol_mozyme.aux", 6, 12},
      {"f_force/opt_force_formic.aux", 24, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    AuxLoad load(Daily(c.file));
    ASSERT_TRUE(load.Run().loaded) << load.Messages();
    EXPECT_EQ(load.dialogs.messages.size(), 0U) << load.Messages();
    const StructureModel& m = load.Model();
    ASSERT_EQ(m.StepCount, c.steps);
    ASSERT_EQ(m.AtomCount, c.atoms);
    EXPECT_TRUE(m.ConvertedOnLoad) << "a save must not write XYZ text over the .aux file";
    const std::string text = Slurp(Daily(c.file));
    const auto heats = ValuesOf(text, "HEAT_OF_FORM_UPDATED");
    const auto geometries = ValuesOf(text, "ATOM_X_UPDATED");
    ASSERT_EQ(heats.size(), static_cast<std::size_t>(c.steps));
    for (int s = 0; s < c.steps; ++s) {
      const auto energy = ReadStepEnergy(m.StepTitle[static_cast<std::size_t>(s)]);
      ASSERT_TRUE(energy.has_value()) << m.StepTitle[static_cast<std::size_t>(s)];
      EXPECT_EQ(energy->value, heats[static_cast<std::size_t>(s)][0]) << "step " << s + 1;
    }
    const int last = c.steps - 1;
    const auto& geometry = geometries[static_cast<std::size_t>(last)];
    const auto finals = ValuesOf(text, "ATOM_X_OPT");
    ASSERT_FALSE(finals.empty());
    const auto& final = finals.front();  // the job's own, before a later job's
    for (int a = 0; a < c.atoms; ++a) {
      const auto k = static_cast<std::size_t>(3 * a);
      EXPECT_EQ(m.FileX[m.Index(a, last)], static_cast<float>(geometry[k]));
      EXPECT_EQ(m.FileZ[m.Index(a, last)], static_cast<float>(geometry[k + 2]));
      EXPECT_EQ(geometry[k], final[k]) << "the last step is the final geometry";
      EXPECT_EQ(geometry[k + 1], final[k + 1]);
    }
  }
}

TEST(AuxTrajectory, FifteenDigitHeatsAndCoordinatesAreKept) {
  std::string refusal;
  const std::vector<AuxJob> jobs =
      ReadAuxJobs(Slurp(Daily("a_opt/opt_acetaldehyde_p9.aux")), refusal);
  ASSERT_EQ(refusal, "");
  ASSERT_EQ(jobs.size(), 1U);
  const AuxJob& job = jobs[0];
  EXPECT_EQ(job.kind, AuxRunKind::Optimisation);
  EXPECT_EQ(job.heats[0], -32.6406011163272);
  EXPECT_EQ(job.heats[13], -40.9570707284074);
  EXPECT_EQ(job.finalHeat, -40.9570708168521);
  // Step 2, atom 1: 0.0387115670047 0.0013147340923 0.0069602871599.
  EXPECT_EQ(job.xyz[21], 0.0387115670047);
  EXPECT_EQ(job.xyz[23], 0.0069602871599);
  EXPECT_EQ(AuxCycleTitle(0, job.heats[0]),
            "Cycle 1  HEAT OF FORMATION = -32.6406011163272 KCAL/MOL");
}

TEST(AuxTrajectory, ASingleFiniteGeometryJobOpensAsItsFinalGeometryWithBondOrders) {
  // The same molecule in both layouts of the triangle: conventional (10 values a line, the
  // diagonal a valence) and MOZYME (a line per row, the diagonal 0).
  for (const char* file :
       {"g_bonds/bonds_acetaldehyde.aux", "g_bonds/bonds_acetaldehyde_mozyme.aux"}) {
    SCOPED_TRACE(file);
    AuxLoad load(Daily(file));
    ASSERT_TRUE(load.Run().loaded) << load.Messages();
    const StructureModel& m = load.Model();
    ASSERT_EQ(m.StepCount, 1);
    EXPECT_TRUE(m.StepTitle[0].starts_with("Final  HEAT OF FORMATION = ")) << m.StepTitle[0];
    ASSERT_TRUE(m.BondOrders.HasStep(0));
    std::vector<std::pair<int, int>> pairs;
    for (const BondOrder& o : m.BondOrders.List(0)) pairs.emplace_back(o.first + 1, o.second + 1);
    EXPECT_EQ(pairs,
              (std::vector<std::pair<int, int>>{{1, 2}, {1, 5}, {1, 6}, {1, 7}, {2, 3}, {2, 4}}));
    EXPECT_NEAR(m.BondOrders.Order(0, 1, 0), 0.975, 0.0015);  // 0.9749 and 0.9760
    EXPECT_NEAR(m.BondOrders.Order(2, 1, 0), 1.887, 0.001);   // 1.8867 and 1.8875
    // Bonds drawn are those of order 0.3 or more: the six of the molecule.
    EXPECT_EQ(m.Bonds.Count(0), 6);
  }
}

TEST(AuxTrajectory, AnOptimisationsBondOrdersBelongToItsLastCycle) {
  for (const char* file : {"g_bonds/bonds_propanol.aux", "g_bonds/bonds_propanol_mozyme.aux"}) {
    SCOPED_TRACE(file);
    AuxLoad load(Daily(file));
    ASSERT_TRUE(load.Run().loaded) << load.Messages();
    const StructureModel& m = load.Model();
    const std::int32_t last = m.StepCount - 1;
    EXPECT_FALSE(m.BondOrders.HasStep(0));
    ASSERT_TRUE(m.BondOrders.HasStep(last));
    EXPECT_EQ(m.BondOrders.List(last).size(), 11U);  // above 0.1: the molecule's 11 bonds
    EXPECT_EQ(m.Bonds.Count(last), 11);
  }
  // Rows 11 and 12 of the MOZYME triangle wrap after 10 values and are still read in order.
  AuxLoad conventional(Daily("g_bonds/bonds_propanol.aux"));
  AuxLoad mozyme(Daily("g_bonds/bonds_propanol_mozyme.aux"));
  ASSERT_TRUE(conventional.Run().loaded && mozyme.Run().loaded);
  const auto a = conventional.Model().BondOrders.List(conventional.Model().StepCount - 1);
  const auto b = mozyme.Model().BondOrders.List(mozyme.Model().StepCount - 1);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].first, b[i].first);
    EXPECT_EQ(a[i].second, b[i].second);
    EXPECT_NEAR(a[i].order, b[i].order, 0.0007);
  }
}

// Two optimisations in one file: the user is asked, the last offered by default.
TEST(AuxTrajectory, AFileOfSeveralJobsAsksWhichOne) {
  const std::string one = Slurp(Daily("a_opt/opt_acetaldehyde_p9.aux"));
  const std::string two = Slurp(Daily("a_opt/opt_propene_aux.aux"));
  const std::string body = [](const std::string& text) {
    const auto from = text.find(" START OF MOPAC FILE");
    const auto to = text.find(" END OF MOPAC PROGRAM");
    return text.substr(from, to - from);
  }(two);
  TempDir dir;
  const std::string both = dir.Write("both.aux", one.substr(0, one.find(" END OF MOPAC PROGRAM")) +
                                                     body + " END OF MOPAC PROGRAM\n");

  AuxLoad asked(both);
  asked.dialogs.promptAnswers.push_back("1");
  ASSERT_TRUE(asked.Run().loaded) << asked.Messages();
  ASSERT_EQ(asked.dialogs.prompts.size(), 1U);
  EXPECT_EQ(asked.dialogs.prompts[0].prompt,
            "This file holds 2 jobs. Which one shall be shown?\n  1: optimisation, 14 cycles\n  2: "
            "optimisation, 16 cycles");
  EXPECT_EQ(asked.dialogs.prompts[0].defaultText, "2");
  EXPECT_EQ(asked.Model().StepCount, 14);

  AuxLoad cancelled(both);  // Cancel: nothing opens, and nothing more is said
  EXPECT_FALSE(cancelled.Run().loaded);
  EXPECT_EQ(cancelled.dialogs.messages.size(), 0U);
  EXPECT_EQ(cancelled.app.CurrentFile, "");

  AuxLoad chosen(both, 2);  // quorvel-batch --job 2
  ASSERT_TRUE(chosen.Run().loaded);
  EXPECT_EQ(chosen.dialogs.prompts.size(), 0U);
  EXPECT_EQ(chosen.Model().StepCount, 16);

  AuxLoad missing(both, 3);
  EXPECT_FALSE(missing.Run().loaded);
  EXPECT_EQ(missing.Messages(), "This .aux file has no job 3 with geometries to show.\n");
}

// The first cycle's first coordinate too wide for its field, as MOPAC prints it then.
std::string StarsInFirstCycle(std::string text) {
  const auto block = text.find("ATOM_X_UPDATED");
  const auto value = text.find("0.0000000000000", block);
  text.replace(value, 15, "***************");
  return text;
}

TEST(AuxTrajectory, RefusalsSayWhatTheFileLacks) {
  TempDir dir;
  const std::string opt = Slurp(Daily("a_opt/opt_acetaldehyde_p9.aux"));
  struct Case {
    std::string path;
    std::string message;
  };
  const Case cases[] = {
      {Daily("e_grid/grid_propanol.aux"), kAuxNoCyclesMessage},
      {dir.Write("not.aux", "3\ntitle\nC 0 0 0\nC 1 0 0\nC 2 0 0\n"),
       "This file is not a MOPAC .aux file: it does not begin with \"START OF MOPAC PROGRAM\"."},
      {dir.Write("stars.aux", StarsInFirstCycle(opt)),
       "This .aux file cannot be read: ATOM_X_UPDATED (line 44) holds a field of asterisks, "
       "\"***************\": MOPAC had no room to print that value."},
  };
  for (const Case& c : cases) {
    AuxLoad load(c.path);
    EXPECT_FALSE(load.Run().loaded);
    EXPECT_EQ(load.Messages(), c.message + "\n");
  }
}

TEST(AuxTrajectory, AFileCutShortKeepsTheWholeCyclesBeforeTheCut) {
  TempDir dir;
  const std::string opt = Slurp(Daily("a_opt/opt_acetaldehyde_p9.aux"));
  // Cut in the middle of the third ATOM_X_UPDATED block.
  std::size_t at = 0;
  for (int i = 0; i < 3; ++i) at = opt.find("ATOM_X_UPDATED", at + 1);
  const std::string cut = dir.Write("cut.aux", opt.substr(0, opt.find('\n', at + 80)));
  AuxLoad load(cut);
  ASSERT_TRUE(load.Run().loaded);
  EXPECT_EQ(load.Model().StepCount, 2);
  EXPECT_TRUE(load.Model().ReadInPart);
  EXPECT_EQ(load.Messages(),
            "Only the first 2 cycles of this .aux file could be read: ATOM_X_UPDATED (line 64) "
            "announces 21 values and holds 3.\n");
}

// The IRC's .xyz with the .aux beside it: full-precision heats, the signed reaction coordinate
// with the transition state at 0, and each frame's bond orders those of its own geometry.
TEST(AuxPath, IrcFramesTakeTheAuxBesideThem) {
  AuxLoad load(Daily("b_irc/irc_h2co_bonds.xyz"));
  ASSERT_TRUE(load.Run().loaded) << load.Messages();
  const StructureModel& m = load.Model();
  ASSERT_EQ(m.StepCount, 1312);
  EXPECT_FALSE(m.ConvertedOnLoad);  // the .xyz is the user's XYZ file
  EXPECT_EQ(m.StepTitle[0], "Profile.   1 HEAT OF FORMATION =    15.7055 KCAL");
  EXPECT_EQ(ReadStepEnergy(m.StepTitle[532])->value, 49.6051);
  EXPECT_EQ(ReadStepEnergy(m.StepTitle[1311])->value, -25.5434);
  ASSERT_EQ(m.StepQuantities.size(), 1U);
  const StepQuantity& rc = m.StepQuantities[0];
  EXPECT_EQ(rc.name, "Reaction coordinate");
  EXPECT_EQ(rc.unit, "A");
  EXPECT_TRUE(rc.axis);
  EXPECT_EQ(rc.values[0], -1.28584);
  EXPECT_EQ(rc.values[532], 0.0);
  EXPECT_EQ(rc.values[1311], 1.44427);
  EXPECT_EQ(m.MarkedStep, 532);
  EXPECT_EQ(m.MarkedStepName, "Transition state");
  // Frame 701 (C, O, H3, H4): 1SCF BONDS on the frame gives C-H3 0.6975 and O-H3 0.1241; the
  // block written with point 701 belongs to another geometry (0.7012 and 0.1215).
  EXPECT_NEAR(m.BondOrders.Order(0, 2, 700), 0.6975, 0.0012);
  EXPECT_NEAR(m.BondOrders.Order(1, 2, 700), 0.1241, 0.0012);
  // The H moves to the C where MOPAC's orders say, not where the distance rule would.
  EXPECT_TRUE(m.Bonds.Bonded(1, 2, 0));  // O-H3 0.8544 at the hydroxycarbene end
  EXPECT_FALSE(m.Bonds.Bonded(0, 2, 0));
  EXPECT_TRUE(m.Bonds.Bonded(0, 2, 1311));  // C-H3 0.9498 at the formaldehyde end
  EXPECT_FALSE(m.Bonds.Bonded(1, 2, 1311));

  AuxLoad plain(Daily("b_irc/irc_h2co.xyz"));  // no BONDS: the distance rule
  ASSERT_TRUE(plain.Run().loaded);
  EXPECT_TRUE(plain.Model().BondOrders.Empty());
  EXPECT_EQ(plain.Model().StepQuantities.size(), 1U);

  // Opening the .aux itself shows the same frames.
  AuxLoad aux(Daily("b_irc/irc_h2co.aux"));
  ASSERT_TRUE(aux.Run().loaded) << aux.Messages();
  EXPECT_EQ(aux.Model().StepCount, 1312);
  EXPECT_EQ(aux.Model().FileX[0], plain.Model().FileX[0]);
}

TEST(AuxPath, DrcFramesTakeTimeAndEnergies) {
  AuxLoad load(Daily("c_drc/drc_nh3_tprio.xyz"));
  ASSERT_TRUE(load.Run().loaded) << load.Messages();
  const StructureModel& m = load.Model();
  ASSERT_EQ(m.StepCount, 400);
  ASSERT_EQ(m.StepQuantities.size(), 4U);
  EXPECT_EQ(m.StepQuantities[0].name, "Time");
  EXPECT_EQ(m.StepQuantities[0].unit, "fs");
  EXPECT_TRUE(m.StepQuantities[0].axis);
  EXPECT_EQ(m.StepQuantities[0].values[0], 0.0);
  EXPECT_EQ(m.StepQuantities[0].values[399], 399.0);
  EXPECT_EQ(m.StepQuantities[1].values[1], 25.0952);  // potential at 1 fs
  EXPECT_EQ(m.StepQuantities[2].values[1], 4.84682);  // kinetic
  EXPECT_DOUBLE_EQ(m.StepQuantities[3].values[1], 25.0952 + 4.84682);
  EXPECT_EQ(ReadStepEnergy(m.StepTitle[2])->value, 11.7565);
  EXPECT_EQ(m.MarkedStep, -1);
}

TEST(AuxPath, WithoutTheAuxAnXyzStaysAsItWas) {
  TempDir dir;
  const std::string copy = dir.Write("irc.xyz", Slurp(Daily("b_irc/irc_h2co.xyz")));
  AuxLoad load(copy);
  ASSERT_TRUE(load.Run().loaded);
  EXPECT_EQ(load.Model().StepTitle[0], "Profile.   1 HEAT OF FORMATION =    15.706 KCAL");
  EXPECT_TRUE(load.Model().StepQuantities.empty());
  // An .aux beside it that belongs to another run is left alone.
  dir.Write("irc.aux", Slurp(Daily("c_drc/drc_nh3_tprio.aux")));
  AuxLoad other(copy);
  ASSERT_TRUE(other.Run().loaded);
  EXPECT_TRUE(other.Model().StepQuantities.empty());
}

TEST(AuxPath, TitleWithHeatKeepsTheRestOfTheTitle) {
  EXPECT_EQ(TitleWithHeat("Profile.1001 HEAT OF FORMATION =    -2.123 KCAL", -2.12345),
            "Profile.1001 HEAT OF FORMATION =    -2.12345 KCAL");
  EXPECT_EQ(TitleWithHeat("frame 3", 1.5), "frame 3 HEAT OF FORMATION = 1.5 KCAL/MOL");
}

}  // namespace
}  // namespace quorvel
