// Random and mutated files through the whole load, for a bounded time with a fixed seed:
// every file must end in a message or a consistent model, never a crash, a hang or an
// allocation out of proportion to the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <string>

#include "LoadTestSupport.h"
#include "model/ComputeBonds.h"

namespace quorvel {
namespace {

using test::LoadRun;
using test::TempDir;

constexpr std::uint64_t kSeed = 0x5EED0F1;
constexpr int kMaxRounds = 4000;
constexpr auto kMaxTime = std::chrono::seconds(3);

std::string ValidFile(std::mt19937_64& rng) {
  const char* symbols[] = {"C", "H", "O", "Cl", "h", "Xx", "N"};
  const int atoms = 1 + static_cast<int>(rng() % 6);
  const int steps = 1 + static_cast<int>(rng() % 5);
  std::uniform_real_distribution<double> coord(-3, 3);
  std::string text;
  for (int s = 0; s < steps; ++s) {
    text += " " + std::to_string(atoms) + "\r\n  energy " + std::to_string(s) + "\r\n";
    for (int a = 0; a < atoms; ++a) {
      text += symbols[rng() % 7];
      for (int k = 0; k < (rng() % 2 ? 4 : 3); ++k)
        text += (rng() % 3 ? " " : "\t") + std::to_string(coord(rng));
      text += "\r\n";
    }
  }
  return text;
}

std::string RandomBytes(std::mt19937_64& rng) {
  // Mostly the characters the reader cares about, some of anything.
  const std::string alphabet = "0123456789.-+eEdD \t\t\r\n\n\nCHOcl";
  std::string text(rng() % 300, '\0');
  for (char& c : text)
    c = rng() % 4 ? alphabet[rng() % alphabet.size()] : static_cast<char>(rng() & 0xFF);
  if (rng() % 2) text = std::to_string(1 + rng() % 4) + "\n" + text;
  return text;
}

std::string Mutate(std::string text, std::mt19937_64& rng) {
  const int edits = 1 + static_cast<int>(rng() % 4);
  for (int e = 0; e < edits && !text.empty(); ++e) {
    const std::size_t at = rng() % text.size();
    switch (rng() % 8) {
      case 0:
        text[at] = static_cast<char>(rng() & 0xFF);
        break;
      case 1:
        text.insert(at, 1, "\t \r\n-.e"[rng() % 7]);
        break;
      case 2:
        text.erase(at, rng() % 20);
        break;
      case 3:
        text.insert(at, text.substr(at, rng() % 40));
        break;
      case 4:
        text.resize(at);  // ends anywhere, also inside a block
        break;
      case 5: {
        const char* counts[] = {"1000000000", "-1", "1e9", "0", "99999", "2147483648", "7"};
        text.replace(0, text.find('\n'), counts[rng() % 7]);
        break;
      }
      case 6:
        text.insert(at, std::string(1 + rng() % 6, '\t'));
        break;
      default:
        text.insert(at, "1e39 ");
        break;
    }
  }
  return text;
}

void ExpectConsistent(const LoadRun& run, std::size_t fileLines) {
  EXPECT_EQ(run.busy.depth, 0);
  EXPECT_FALSE(run.progress.Visible());
  const StructureModel& m = run.Model();
  if (!run.loaded) {
    EXPECT_EQ(run.app.CurrentFile, "");
    EXPECT_EQ(m.StepCount, 0);
    EXPECT_EQ(run.dialogs.messages.size(), 1U);
    return;
  }
  ASSERT_GE(m.StepCount, 1);
  ASSERT_GE(m.AtomCount, 1);
  const std::size_t cells =
      static_cast<std::size_t>(m.AtomCount) * static_cast<std::size_t>(m.StepCount);
  // Every atom of every step came from a line of the file.
  EXPECT_LE(cells, fileLines);
  EXPECT_LE(run.dialogs.messages.size(), 4 * fileLines + 1);
  for (std::size_t size :
       {m.AtomSymbol.size(), m.ElementIndex.size(), m.FileX.size(), m.FileY.size(), m.FileZ.size(),
        m.AtomCharge.size(), m.DrawRadius.size(), m.ViewX.size(), m.ViewY.size(), m.ViewZ.size()})
    ASSERT_EQ(size, cells);
  ASSERT_EQ(m.StepTitle.size(), static_cast<std::size_t>(m.StepCount));
  EXPECT_TRUE(std::isfinite(m.ViewRange) && m.ViewRange > 0);
  for (std::size_t i = 0; i < cells; ++i) {
    ASSERT_TRUE(std::isfinite(m.FileX[i]) && std::isfinite(m.FileY[i]) &&
                std::isfinite(m.FileZ[i]));
    ASSERT_TRUE(std::isfinite(m.ViewX[i]) && std::isfinite(m.AtomCharge[i]));
  }
  for (std::int32_t s = 0; s < m.StepCount; ++s) {
    const auto list = m.Bonds.List(s);
    const std::vector<BondPair> again = PerceiveStepBonds(m, s);
    ASSERT_TRUE(std::equal(list.begin(), list.end(), again.begin(), again.end()));
    for (std::size_t b = 0; b < list.size(); ++b) {
      ASSERT_TRUE(list[b].first >= 0 && list[b].first < list[b].second &&
                  list[b].second < m.AtomCount);
      ASSERT_TRUE(m.Bonds.Bonded(list[b].second, list[b].first, s));
      if (b > 0) {
        ASSERT_TRUE(list[b - 1].first < list[b].first ||
                    (list[b - 1].first == list[b].first && list[b - 1].second < list[b].second));
      }
    }
  }
}

TEST(XyzFuzz, RandomAndMutatedFilesEndInAMessageOrAConsistentModel) {
  TempDir dir;
  std::mt19937_64 rng(kSeed);
  const auto start = std::chrono::steady_clock::now();
  int rounds = 0, loaded = 0;
  for (; rounds < kMaxRounds && std::chrono::steady_clock::now() - start < kMaxTime; ++rounds) {
    const std::string text = rounds % 3 == 0 ? RandomBytes(rng) : Mutate(ValidFile(rng), rng);
    SCOPED_TRACE("round " + std::to_string(rounds));
    const std::size_t lines =
        static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    LoadRun run(dir.Write("fuzz.xyz", text));
    run.Run();
    ExpectConsistent(run, lines);
    if (::testing::Test::HasFatalFailure()) {
      ADD_FAILURE() << "file that failed:\n" << text;
      return;
    }
    loaded += run.loaded ? 1 : 0;
  }
  RecordProperty("rounds", rounds);
  // The mix must reach both outcomes, or the loop tests less than it seems to.
  EXPECT_GT(loaded, rounds / 4);
  EXPECT_LT(loaded, rounds);
}

}  // namespace
}  // namespace quorvel
