// The text the editing operations write: atom lines in print zones, the inserted title line,
// the energy of a title, and whole sequences in the view's orientation and the file's units.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "EditingTestSupport.h"
#include "analysis/XyzOutput.h"
#include "model/StepEnergy.h"
#include "platform/Files.h"
#include "viewer/ViewTransform.h"

namespace quorvel {
namespace {

using test::Atom;
using test::Block;
using test::Lines;
using test::Session;

TEST(XyzOutputText, AtomLinesPutCoordinatesInPrintZones) {
  struct Case {
    const char* symbol;
    float x, y, z;
    const char* line;
  } cases[] = {
      // Numbers start at columns 15, 29 and 43, each with its sign place and one blank after.
      {"C", 0.5F, -1.25F, 2.0F, "C              .5           -1.25          2 \r\n"},
      {"Cl", 0.0F, -0.0F, 100.0F, "Cl             0             0             100 \r\n"},
      // A number that fills its zone exactly is followed by the next zone straight away.
      {"H", 12345678.0F, 1e-8F, -3.0e20F, "H              1.234568E+07  1E-08        -3E+20 \r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(AtomLineText(c.symbol, c.x, c.y, c.z), c.line) << c.symbol;
}

TEST(XyzOutputText, InsertedTitleRightAlignsTheEnergyInCharacters26To41) {
  const std::string prefix = "Point 1 of the path, heat";  // 25 characters
  ASSERT_EQ(prefix.size(), 25U);
  const std::string title = InsertedStepTitle(prefix + " of formation   -10.0", -15.0F);
  EXPECT_EQ(title, prefix + "       -15.00000 KCAL (interpolated)");
  EXPECT_EQ(title.substr(25, 16), "       -15.00000");
  EXPECT_EQ(ReadStepEnergy(title), (StepEnergy{-15.0, EnergyUnit::KcalPerMol, true}));

  // A short title is copied whole and the energy field follows it at once.
  EXPECT_EQ(InsertedStepTitle("short", 0.5F), "short          .50000 KCAL (interpolated)");
  EXPECT_EQ(ReadStepEnergy("short          .50000 KCAL (interpolated)"),
            (StepEnergy{0.5, EnergyUnit::KcalPerMol, true}));
  // A text longer than the field is written in full.
  EXPECT_EQ(InsertedStepTitle(prefix, -123456789012.0F).substr(25),
            " -123456790528.00000 KCAL (interpolated)");
}

TEST(XyzOutputText, InterpolatedTitleCarriesAnEnergyOnlyWhenBothStepsHaveOne) {
  const std::string heat1 = "FINAL HEAT OF FORMATION =        -18.13348 KCAL";
  const std::string heat2 = "FINAL HEAT OF FORMATION =        -18.04095 KCAL";
  struct Case {
    std::string from, to;
    double fraction;
    std::string title;
    std::optional<double> kcal;  // what the inserted title reads back as
  } cases[] = {
      {heat1, heat2, 0.5, "FINAL HEAT OF FORMATION =       -18.08722 KCAL (interpolated)",
       -18.08722},
      {"water", "water", 0.5, "Interpolated step", std::nullopt},
      {heat1, "water", 0.5, "Interpolated step", std::nullopt},
      {"water", heat2, 0.25, "Interpolated step", std::nullopt},
      // xtb energies in hartree: the old text would be kept by the first 25 characters.
      {" energy: -5.0 gnorm: 0.1 xtb: 6.5.1", " energy: -6.0 gnorm: 0.1 xtb: 6.5.1", 0.5,
       "Interpolated step             -3451.30200 KCAL (interpolated)", -5.5 * 627.5094740631},
      // Different units on the two sides meet in kcal/mol.
      {"Properties=species:S:1:pos:R:3 energy=1.0", heat1, 1.0,
       "Interpolated step               -18.13348 KCAL (interpolated)", -18.13348},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from + " | " + c.to);
    const std::string title = InterpolatedStepTitle(c.from, c.to, c.fraction);
    EXPECT_EQ(title, c.title);
    const std::optional<StepEnergy> e = ReadStepEnergy(title);
    ASSERT_EQ(e.has_value(), c.kcal.has_value());
    if (!e) continue;
    EXPECT_EQ(e->unit, EnergyUnit::KcalPerMol);
    EXPECT_TRUE(e->interpolated);
    EXPECT_NEAR(e->value, *c.kcal, 1e-3);
  }
}

TEST(XyzOutputText, AnInsertedTitleReadsBackAsTheEnergyWrittenIntoIt) {
  // The kept 25 characters end in a key, or begin with a prefix, that the reader used to take
  // first: the energy was read 23 times too large, or not at all.
  const std::string heat1 = "FINAL HEAT OF FORMATION = -18.2 KCAL";
  const std::string heat2 = "FINAL HEAT OF FORMATION = -18.0 KCAL";
  for (const std::string start :
       {"scan A            energy=n/a ", "Frequency of vibration = run 1, "}) {
    SCOPED_TRACE(start);
    const std::string from = start + heat1.substr(6), to = start + heat2.substr(6);
    ASSERT_EQ(ReadStepEnergy(from), (StepEnergy{-18.2, EnergyUnit::KcalPerMol}));
    const std::optional<StepEnergy> e = ReadStepEnergy(InterpolatedStepTitle(from, to, 0.5));
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->unit, EnergyUnit::KcalPerMol);
    EXPECT_TRUE(e->interpolated);
    EXPECT_NEAR(e->value, -18.1, 1e-5);
  }
}

// A two-step structure centred on the origin, so the view coordinates equal the file's.
const std::string kTwoSteps = Block("first", {Atom("C", -1, 0, 0), Atom("O", 1, 0.5, 0)}) +
                              Block("second", {Atom("C", -1, -0.5, 0), Atom("O", 1, 0.5, 0)});

TEST(XyzOutputText, SequenceIsCountTitleAndAtomLinesPerStep) {
  Session s(kTwoSteps);
  ASSERT_TRUE(s.viewer.loaded);
  EXPECT_EQ(SequenceText(s.Model()),
            " 2 \r\nfirst\r\n"
            "C             -1             0             0 \r\n"
            "O              1             .5            0 \r\n"
            " 2 \r\nsecond\r\n"
            "C             -1            -.5            0 \r\n"
            "O              1             .5            0 \r\n");
}

TEST(XyzOutputText, TheStreamedSequenceIsTheSameTextInBlocks) {
  Session s(kTwoSteps + kTwoSteps);
  const std::string path = JoinPath(s.dir.Path(), "streamed.xyz");
  // Blocks smaller than a step: every step is drained to the file on its own.
  EXPECT_FALSE(ReplaceFileStreaming(
      path, [&](FileStream& stream) { return WriteSequence(s.Model(), stream); }, 8));
  EXPECT_EQ(test::ReadText(path), SequenceText(s.Model()));
}

TEST(XyzOutputText, ScalingDoesNotChangeWhatIsWrittenButTurningDoes) {
  Session s(kTwoSteps);
  const std::string before = SequenceText(s.Model());
  ScaleView(s.app.model, kEnlargeFactor);
  ScaleView(s.app.model, kEnlargeFactor);
  EXPECT_EQ(SequenceText(s.Model()), before);

  RotateView(s.app.model, Axis::Z, 90.0F);
  const std::vector<std::string> lines = Lines(SequenceText(s.Model()));
  // (-1, 0, 0) turned a quarter turn about z: (0, -1, 0), its zeros exact.
  EXPECT_EQ(lines[2], "C              0            -1             0 ");
}

TEST(XyzOutputText, WrittenSequenceReadsBackToTheViewCoordinates) {
  Session s(Block("t", {Atom("C", -12345.678, 3e-7, 0), Atom("N", 12345.678, -3e-7, 1e-9)}));
  RotateView(s.app.model, Axis::X, 33.0F);
  ScaleView(s.app.model, 0.8F);
  const StructureModel before = s.Model();
  const std::string written = s.dir.Write("again.xyz", SequenceText(before));
  s.app.CurrentFile = written;
  s.viewer.LoadCurrentFile();
  ASSERT_TRUE(s.viewer.loaded);
  for (std::size_t i = 0; i < before.ViewX.size(); ++i) {
    const float scale = before.ScaleFactor;
    EXPECT_NEAR(s.Model().FileX[i], before.ViewX[i] / scale, 1e-6F * 12345.678F) << i;
    EXPECT_NEAR(s.Model().FileY[i], before.ViewY[i] / scale, 1e-12F) << i;
    EXPECT_NEAR(s.Model().FileZ[i], before.ViewZ[i] / scale, 1e-12F) << i;
  }
  EXPECT_TRUE(s.dialogs.messages.empty());
}

TEST(XyzOutputText, ASymbolOfDigitsIsNotSavedAsTheElementOfThatNumber) {
  // "200 0.0 ..." has the symbol "20" glued to its x, which names no element; written as
  // "20", the next load would read calcium.
  Session s(test::ReadText(QUORVEL_TEST_DATA "/digit_symbols.xyz"));
  const StructureModel before = s.Model();
  s.app.CurrentFile = s.dir.Write("again.xyz", SequenceText(before));
  s.viewer.LoadCurrentFile();
  ASSERT_TRUE(s.viewer.loaded);
  EXPECT_EQ(s.Model().ElementIndex, before.ElementIndex);
  EXPECT_EQ(s.Model().AtomRadius(0, 0), before.AtomRadius(0, 0));
  EXPECT_EQ(Lines(SequenceText(before))[2].substr(0, 2), "X ");
  // Symbols that are elements are written as read.
  EXPECT_EQ(AtomLineText("Ca", 0, 0, 0).substr(0, 3), "Ca ");
}

TEST(XyzOutputText, ChargesOfAQuotedPropertiesKeyRunningOnIntoTextSurviveASave) {
  Session s(test::ReadText(QUORVEL_TEST_DATA "/properties_runon.extxyz"), "in.extxyz");
  const StructureModel before = s.Model();
  ASSERT_EQ(before.AtomCharge, (std::vector<float>{0.9F, -0.9F, 0.8F, -0.8F}));
  s.app.CurrentFile = s.dir.Write("again.xyz", SequenceText(before));
  s.viewer.LoadCurrentFile();
  ASSERT_TRUE(s.viewer.loaded);
  EXPECT_EQ(s.Model().AtomCharge, before.AtomCharge);
  EXPECT_TRUE(s.dialogs.messages.empty());
}

}  // namespace
}  // namespace quorvel
