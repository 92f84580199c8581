#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "model/ComputeBonds.h"
#include "model/ElementTable.h"
#include "platform/doubles/RecordingProgress.h"

namespace quorvel {
namespace {

struct Atom {
  const char* symbol;
  float x, y, z;
};

// A model with the same atoms in every step; tests move them per step where they need to.
StructureModel ModelOf(const std::vector<Atom>& atoms, std::int32_t steps = 1) {
  StructureModel model;
  model.Resize(static_cast<std::int32_t>(atoms.size()), steps);
  for (std::int32_t s = 0; s < steps; ++s)
    for (std::size_t a = 0; a < atoms.size(); ++a) {
      const std::size_t i = model.Index(static_cast<std::int32_t>(a), s);
      model.AtomSymbol[i] = PackSymbol(atoms[a].symbol);
      model.FileX[i] = atoms[a].x;
      model.FileY[i] = atoms[a].y;
      model.FileZ[i] = atoms[a].z;
    }
  AssignAllAtomAttributes(model);
  return model;
}

// The all-pairs loop of the bond rule, written out plainly, in bond-list order.
std::vector<BondPair> AllPairsReference(const StructureModel& m, std::int32_t step) {
  std::vector<BondPair> out;
  for (std::int32_t i = 0; i < m.AtomCount; ++i)
    for (std::int32_t j = i + 1; j < m.AtomCount; ++j) {
      const std::size_t a = m.Index(i, step), b = m.Index(j, step);
      if (MeetsBondRule(m.FileX[a], m.FileY[a], m.FileZ[a], m.FileX[b], m.FileY[b], m.FileZ[b],
                        PairBondLimit(m.ElementIndex[a], m.ElementIndex[b])))
        out.push_back({i, j});
    }
  return out;
}

std::vector<BondPair> ListOf(const StructureModel& m, std::int32_t step) {
  const auto list = m.Bonds.List(step);
  return {list.begin(), list.end()};
}

TEST(BondRule, LimitsAreSumsOfCovalentRadiiComparedStrictly) {
  const float cc = BondLimit(1.6F, 1.6F);
  EXPECT_FLOAT_EQ(cc, 1.92F);
  struct Case {
    const char* a;
    const char* b;
    float distance;
    bool bonded;
  } cases[] = {
      {"C", "C", 1.91F, true},
      {"C", "C", 1.93F, false},
      {"C", "C", cc, false},  // equal to the limit: the comparison is strict
      {"C", "C", std::nextafter(cc, 0.0F), true},
      {"C", "H", 1.4F, true},  // limit 1.47
      {"C", "H", 1.48F, false},
      {"Xx", "Xx", 0.59F, true},  // unrecognised symbols: limit 0.6
      {"CL", "LI", 0.61F, false},
      {"Hg", "Pb", 3.23F, true},  // the largest limit of the viewer's own elements, 3.24
      // Two other elements: the sum of their published covalent radii plus 0.45.
      {"Cu", "Cu", 3.08F, true},  // limit 1.32 + 1.32 + 0.45
      {"Cu", "Cu", 3.10F, false},
      {"Fr", "Fr", 5.64F, true},  // the largest limit of all, 5.2 + 0.45
      {"Fr", "Fr", 5.66F, false},
      // One of them with one of the viewer's own: the plain sum.
      {"Fe", "C", 2.27F, true},  // limit 1.32 + 0.96
      {"Fe", "C", 2.29F, false},
      {"Na", "Cl", 2.73F, true},  // limit 1.66 + 1.08
      {"Na", "Cl", 2.75F, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + "-" + c.b + " at " + std::to_string(c.distance));
    // Along a diagonal too, so the distance is not just one coordinate difference.
    StructureModel along = ModelOf({{c.a, 0, 0, 0}, {c.b, c.distance, 0, 0}});
    EXPECT_EQ(!PerceiveStepBonds(along, 0).empty(), c.bonded);
    const float d = c.distance / std::sqrt(3.0F);
    StructureModel diagonal = ModelOf({{c.a, -1, 2, 3}, {c.b, -1 + d, 2 + d, 3 + d}});
    const std::size_t b = diagonal.Index(1, 0);
    const bool expected =
        MeetsBondRule(-1, 2, 3, diagonal.FileX[b], diagonal.FileY[b], diagonal.FileZ[b],
                      PairBondLimit(diagonal.ElementIndex[0], diagonal.ElementIndex[b]));
    EXPECT_EQ(!PerceiveStepBonds(diagonal, 0).empty(), expected);
  }
}

TEST(BondRule, CoordinatesThatAreNotFiniteNeverBond) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(MeetsBondRule(inf, 0, 0, inf, 0, 0, 1.9F));
  EXPECT_FALSE(MeetsBondRule(nan, 0, 0, nan, 0, 0, 1.9F));
  EXPECT_FALSE(MeetsBondRule(0, 0, 0, 0, -inf, 0, 1.9F));
  EXPECT_FALSE(MeetsBondRule(3e38F, 0, 0, -3e38F, 0, 0, 1.9F));
  EXPECT_TRUE(MeetsBondRule(3e38F, 0, 0, 3e38F, 0, 1.0F, 1.9F));
}

TEST(ComputeBonds, OneAtomHasNoBondsAndTheListIsInBondListOrder) {
  StructureModel one = ModelOf({{"C", 0, 0, 0}});
  RecordingProgress progress;
  ComputeBonds(one, progress);
  EXPECT_EQ(one.BondCount(0), 0);

  // A chain given out of order in space: 3-0, 0-2, 2-1 bonded.
  StructureModel chain =
      ModelOf({{"C", 1.5F, 0, 0}, {"C", 4.5F, 0, 0}, {"C", 3.0F, 0, 0}, {"H", 0.5F, 0, 0}});
  ComputeBonds(chain, progress);
  EXPECT_EQ(ListOf(chain, 0), (std::vector<BondPair>{{0, 2}, {0, 3}, {1, 2}}));
  EXPECT_TRUE(chain.Bonds.Bonded(2, 0, 0));
  EXPECT_FALSE(chain.Bonds.Bonded(1, 3, 0));
  EXPECT_TRUE(progress.texts.empty());
}

TEST(ComputeBonds, AStepMayHoldFarMoreThan250Bonds) {
  // Carbon every 0.3 A along a line: each bonds with the six on either side.
  std::vector<Atom> atoms;
  for (int k = 0; k < 100; ++k) atoms.push_back({"C", 0.3F * static_cast<float>(k), 0, 0});
  StructureModel model = ModelOf(atoms);
  RecordingProgress progress;
  const BondPerception perception = ComputeBonds(model, progress);
  EXPECT_EQ(model.BondCount(0), 6 * 100 - (1 + 2 + 3 + 4 + 5 + 6));
  EXPECT_EQ(ListOf(model, 0), AllPairsReference(model, 0));
  EXPECT_EQ(perception.firstStopped, -1);
}

TEST(ComputeBonds, AtomsPiledOnOnePointStopTheirStepAtTheMostBondsPerAtom) {
  // 40 atoms at one point would make every one of 780 pairs a bond; 16 x 40 = 640 are kept.
  const std::vector<Atom> piled(40, Atom{"C", 1, 2, 3});
  StructureModel model = ModelOf(piled, 4);
  // Step 1 spreads the atoms 3 A apart, which leaves them without bonds.
  for (std::int32_t a = 0; a < 40; ++a)
    model.FileX[model.Index(a, 0)] = 3.0F * static_cast<float>(a);
  RecordingProgress progress;
  const BondPerception perception = ComputeBonds(model, progress);
  EXPECT_EQ(perception.firstStopped, 1);
  EXPECT_EQ(perception.stoppedSteps, 3);
  EXPECT_EQ(model.BondCount(0), 0);
  for (std::int32_t s = 1; s < 4; ++s) {
    SCOPED_TRACE(s);
    const std::vector<BondPair> kept = ListOf(model, s);
    ASSERT_EQ(kept.size(), static_cast<std::size_t>(kMostBondsPerAtom * 40));
    // The bonds kept are bonds of the rule, in bond-list order, each once.
    const std::vector<BondPair> all = AllPairsReference(model, s);
    ASSERT_EQ(all.size(), 780U);
    EXPECT_TRUE(std::includes(all.begin(), all.end(), kept.begin(), kept.end(),
                              [](const BondPair& a, const BondPair& b) {
                                return a.first != b.first ? a.first < b.first : a.second < b.second;
                              }));
  }
  EXPECT_EQ(StoppedBondsMessage(perception),
            "Step 2 and 2 other steps have more than 16 bonds per atom, which no real molecule "
            "has; bonds were found there only up to that number. The atoms lie far too close "
            "together: are the coordinates in Ångström? (A file in nanometres, read as "
            "Ångström, puts them ten times too close.)");
  EXPECT_EQ(StoppedBondsMessage({6, 1}).substr(0, 38), "Step 7 has more than 16 bonds per atom");
}

TEST(ComputeBonds, ExactlyTheMostBondsPerAtomIsNotStopped) {
  // 33 carbon atoms 0.03 A apart on a line: all 528 pairs bond, 16 per atom, none beyond.
  std::vector<Atom> atoms;
  for (int k = 0; k < 33; ++k) atoms.push_back({"C", 0.03F * static_cast<float>(k), 0, 0});
  StructureModel model = ModelOf(atoms);
  RecordingProgress progress;
  const BondPerception perception = ComputeBonds(model, progress);
  EXPECT_EQ(perception.firstStopped, -1);
  EXPECT_EQ(perception.stoppedSteps, 0);
  EXPECT_EQ(model.BondCount(0), 528);
  EXPECT_EQ(ListOf(model, 0), AllPairsReference(model, 0));
}

// Random structures of several kinds; the grid must give exactly the all-pairs result.
TEST(ComputeBonds, GridGivesExactlyTheAllPairsBonds) {
  const char* symbols[] = {"C", "H", "O", "Hg", "Xx", "Cl", "n", "Cs"};
  std::mt19937 rng(12345);
  auto uniform = [&](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng);
  };

  struct Layout {
    const char* name;
    std::function<Atom(int)> make;
  };
  const float cell = BondLimit(1.6F, 1.6F) * (1.0F + 1.0F / 1024);  // carbon only: the grid's edge
  const std::vector<Layout> layouts = {
      {"uniform box",
       [&](int) {
         return Atom{symbols[rng() % 8], uniform(-8, 8), uniform(-8, 8), uniform(-8, 8)};
       }},
      {"tight clusters",
       [&](int k) {
         // As tight as the bound of bonds per atom lets them be with 700 atoms.
         const float c = static_cast<float>(k % 5) * 20.0F - 40.0F;
         return Atom{symbols[rng() % 8], c + uniform(-2.5F, 2.5F), -c + uniform(-2.5F, 2.5F),
                     uniform(-2.5F, 2.5F)};
       }},
      {"carbon on the grid's cell borders",
       [&](int) {
         // On a border, or just either side of one, so bonded pairs straddle cells.
         const float nudge[] = {0.0F, 0.0F, 1e-4F, -1e-4F, 0.7F, -0.7F};
         auto on = [&] {
           return cell * static_cast<float>(static_cast<int>(rng() % 6) - 3) + nudge[rng() % 6];
         };
         return Atom{"C", on(), on(), on()};
       }},
      {"carbon at exactly the bond limit apart",
       [&](int) {
         auto on = [&] { return 1.92F * static_cast<float>(static_cast<int>(rng() % 10) - 5); };
         return Atom{"C", on(), on(), on()};
       }},
      {"pairs just inside the limit along one axis",
       [&, last = Atom{"C", 0, 0, 0}](int k) mutable {
         if (k % 2 == 0) {
           last = Atom{"C", uniform(-20, 20), uniform(-20, 20), uniform(-20, 20)};
           return last;
         }
         Atom next = last;
         const float reach = std::nextafter(BondLimit(1.6F, 1.6F), 0.0F) * 0.99995F;
         (k % 3 == 0 ? next.x : k % 3 == 1 ? next.y : next.z) += (rng() % 2 ? reach : -reach);
         return next;
       }},
      {"far from the origin",
       [&](int) {
         return Atom{symbols[rng() % 8], 1e6F + uniform(0, 12), -1e6F + uniform(0, 12),
                     uniform(0, 12)};
       }},
      {"a few atoms very far out",
       [&](int k) {
         if (k % 50 == 0) return Atom{"C", (k % 100 == 0 ? 1 : -1) * 1e30F, 0, uniform(0, 2)};
         if (k % 50 == 1) return Atom{"C", 1e30F, 0, uniform(0, 2)};
         return Atom{symbols[rng() % 8], uniform(0, 15), uniform(0, 15), uniform(0, 15)};
       }},
      {"coordinates that are not finite",
       [&](int k) {
         const float bad = k % 3 == 0 ? std::numeric_limits<float>::infinity()
                                      : std::numeric_limits<float>::quiet_NaN();
         return Atom{"C", k % 7 == 0 ? bad : uniform(0, 10), uniform(0, 10), uniform(0, 10)};
       }},
  };
  for (const Layout& layout : layouts) {
    for (int n : {30, 700}) {
      SCOPED_TRACE(std::string(layout.name) + ", " + std::to_string(n) + " atoms");
      std::vector<Atom> atoms;
      for (int k = 0; k < n; ++k) atoms.push_back(layout.make(k));
      StructureModel model = ModelOf(atoms, 3);
      // Every step its own jitter, so the steps differ.
      for (std::size_t i = static_cast<std::size_t>(n); i < model.FileX.size(); ++i)
        model.FileX[i] += uniform(-0.3F, 0.3F);
      RecordingProgress progress;
      ComputeBonds(model, progress);
      std::int64_t total = 0;
      for (std::int32_t s = 0; s < 3; ++s) {
        const std::vector<BondPair> reference = AllPairsReference(model, s);
        ASSERT_EQ(ListOf(model, s), reference) << "step " << s;
        total += static_cast<std::int64_t>(reference.size());
      }
      EXPECT_GT(total, 0);
    }
  }
}

TEST(ComputeBonds, ProgressAtEveryTwentiethStepInOrder) {
  for (std::int32_t atoms : {1, 30}) {
    SCOPED_TRACE(atoms);
    std::vector<Atom> list(static_cast<std::size_t>(atoms), Atom{"C", 0, 0, 0});
    for (std::size_t k = 0; k < list.size(); ++k) list[k].x = 1.5F * static_cast<float>(k);
    StructureModel model = ModelOf(list, 45);
    RecordingProgress progress;
    ComputeBonds(model, progress);
    EXPECT_EQ(progress.texts, (std::vector<std::string>{"Calculating bonds for step number 20",
                                                        "Calculating bonds for step number 40"}));
    EXPECT_EQ(progress.repaints, 2);
    for (std::int32_t s = 0; s < 45; ++s) EXPECT_EQ(model.BondCount(s), atoms - 1);
  }
  StructureModel many = ModelOf({{"C", 0, 0, 0}}, 100);
  RecordingProgress progress;
  ComputeBonds(many, progress);
  ASSERT_EQ(progress.texts.size(), 5U);
  EXPECT_EQ(progress.texts.back(), "Calculating bonds for step number 100");
}

TEST(ComputeBonds, FirstStepModeCopiesStepOneEverywhereAndClearsTheFlag) {
  // Step 1: atoms 0-1 bonded, 2 far away. Step 2: 0-1 far apart, 1-2 close together.
  StructureModel model = ModelOf({{"C", 0, 0, 0}, {"C", 1.5F, 0, 0}, {"C", 10, 0, 0}}, 45);
  for (std::int32_t s = 1; s < 45; ++s) {
    model.FileX[model.Index(1, s)] = 8.9F;
    model.FileX[model.Index(2, s)] = 10.0F;
  }
  model.FirstStepBondsOnly = true;
  RecordingProgress progress;
  ComputeBonds(model, progress);
  for (std::int32_t s = 0; s < 45; ++s) {
    EXPECT_EQ(ListOf(model, s), (std::vector<BondPair>{{0, 1}})) << s;
    EXPECT_FALSE(model.Bonds.Bonded(1, 2, s));
  }
  EXPECT_FALSE(model.FirstStepBondsOnly);
  EXPECT_TRUE(progress.texts.empty());

  // The next perception is normal again.
  ComputeBonds(model, progress);
  EXPECT_EQ(ListOf(model, 1), (std::vector<BondPair>{{1, 2}}));
  EXPECT_EQ(progress.texts.size(), 2U);
}

}  // namespace
}  // namespace quorvel
