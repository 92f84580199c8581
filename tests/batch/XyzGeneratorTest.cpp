// The benchmark data generator: its files must load cleanly, with exactly the bonds of its
// molecules in every step, and be the same for the same seed.
#include <QTemporaryDir>

#include <cmath>
#include <set>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "XyzGenerator.h"
#include "model/LoadStructureFile.h"
#include "model/numbers.h"
#include "platform/Files.h"
#include "platform/doubles/RecordingProgress.h"
#include "platform/doubles/ScriptedDialogs.h"

namespace quorvel {
namespace {

struct Loaded {
  AppState app;
  ScriptedDialogs dialogs;
  bool ok = false;
};

void LoadFile(const std::string& path, Loaded& loaded) {
  RecordingProgress progress;
  CountingBusy busy;
  Ui ui{loaded.dialogs, progress, busy};
  NoLoadHooks hooks;
  loaded.app.CurrentFile = path;
  loaded.ok = LoadStructureFile(loaded.app, ui, hooks);
}

TEST(XyzGenerator, FilesLoadWithExactlyTheMoleculesBondsInEveryStep) {
  // Atom counts that need a lone atom (1), the smallest molecule (2), a remainder the
  // chooser must avoid leaving as one atom (7), and boxes of many molecules.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const std::int32_t atoms : {1, 2, 7, 60, 500}) {
    SCOPED_TRACE(atoms);
    const std::int32_t steps = 6;
    const XyzGenerator generator(atoms, 42);
    ASSERT_EQ(generator.Atoms(), atoms);
    const std::string path = JoinPath(dir.path().toStdString(), "gen.xyz");
    std::string error;
    ASSERT_TRUE(generator.WriteFile(path, steps, error)) << error;

    Loaded loaded;
    LoadFile(path, loaded);
    ASSERT_TRUE(loaded.ok);
    EXPECT_TRUE(loaded.dialogs.messages.empty()) << loaded.dialogs.messages[0].text;
    const StructureModel& m = loaded.app.model;
    ASSERT_EQ(m.AtomCount, atoms);
    ASSERT_EQ(m.StepCount, steps);

    // Bonds of real molecules only: none between molecules, none lost to the jitter.
    std::vector<BondPair> expected;
    for (const auto& [a, b] : generator.Bonds()) expected.push_back({a, b});
    for (std::int32_t s = 0; s < steps; ++s) {
      const auto list = m.Bonds.List(s);
      EXPECT_EQ(std::vector<BondPair>(list.begin(), list.end()), expected) << "step " << s + 1;
    }
    // Every atom but a lone one is bonded, and only C, H, N and O occur.
    std::set<std::int32_t> bonded;
    for (const BondPair& p : expected) bonded.insert({p.first, p.second});
    EXPECT_EQ(static_cast<std::int32_t>(bonded.size()), atoms == 1 ? 0 : atoms);
    for (std::int32_t a = 0; a < atoms; ++a)
      EXPECT_NE(std::string_view("CHNO").find(m.SymbolText(a, 0)), std::string_view::npos);

    // The jitter moves atoms a little from step to step, never far.
    double largest = 0;
    bool moved = false;
    for (std::int32_t a = 0; a < atoms; ++a) {
      const double d = std::fabs(static_cast<double>(m.FileX[m.Index(a, 1)]) -
                                 static_cast<double>(m.FileX[m.Index(a, 0)]));
      largest = std::max(largest, d);
      moved = moved || d > 0;
    }
    EXPECT_TRUE(moved);
    EXPECT_LT(largest, 0.15);
  }
}

TEST(XyzGenerator, SameSeedSameTextAndEachStepStandsAlone) {
  const XyzGenerator a(80, 7), b(80, 7), other(80, 8);
  std::string stepA, stepB, stepOther;
  a.AppendStep(3, stepA);
  b.AppendStep(3, stepB);
  other.AppendStep(3, stepOther);
  EXPECT_EQ(stepA, stepB);
  EXPECT_NE(stepA, stepOther);

  // The file is the steps one after another, whatever was generated before.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string path = JoinPath(dir.path().toStdString(), "gen.xyz");
  std::string error;
  ASSERT_TRUE(a.WriteFile(path, 5, error)) << error;
  std::string expected;
  for (std::int32_t s = 0; s < 5; ++s) a.AppendStep(s, expected);
  EXPECT_EQ(ReadWholeFile(path).bytes, expected);
}

TEST(XyzGenerator, LinesEndInCrLfAndTitlesCarryAnEnergy) {
  const XyzGenerator generator(30, 3);
  std::string text;
  generator.AppendStep(0, text);
  generator.AppendStep(1, text);
  std::vector<std::string> lines;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t end = text.find("\r\n", pos);
    ASSERT_NE(end, std::string::npos) << "text after the last CR LF";
    lines.push_back(text.substr(pos, end - pos));
    EXPECT_EQ(lines.back().find_first_of("\r\n"), std::string::npos) << "line " << lines.size();
    pos = end + 2;
  }
  ASSERT_EQ(lines.size(), 2u * (30 + 2));
  EXPECT_EQ(lines[0], "30");
  EXPECT_EQ(lines[32], "30");
  for (const auto& [index, prefix] :
       {std::pair{1, "Step 1 energy "}, std::pair{33, "Step 2 energy "}}) {
    const std::string& title = lines[static_cast<std::size_t>(index)];
    ASSERT_EQ(title.substr(0, std::string_view(prefix).size()), prefix);
    EXPECT_EQ(title.substr(title.size() - 9), " kcal/mol");
    EXPECT_LT(ReadLeadingNumber(std::string_view(title).substr(std::string_view(prefix).size())),
              0.0);
  }
}

TEST(XyzGenerator, WriteFailureIsReported) {
  const XyzGenerator generator(10, 1);
  std::string error;
  EXPECT_FALSE(generator.WriteFile(JoinPath("/nonexistent-dir-of-quorvel", "x.xyz"), 2, error));
  EXPECT_NE(error.find("/nonexistent-dir-of-quorvel"), std::string::npos) << error;
}

}  // namespace
}  // namespace quorvel
