#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "model/BondTables.h"

namespace quorvel {
namespace {

std::vector<BondPair> ListOf(const BondTables& t, std::int32_t step) {
  const auto list = t.List(step);
  return {list.begin(), list.end()};
}

std::vector<std::int32_t> NeighboursOf(const BondTables& t, std::int32_t atom, std::int32_t step) {
  const auto n = t.Neighbours(atom, step);
  return {n.begin(), n.end()};
}

// The list and the neighbour lists describe the same bonds, and Bonded agrees with both.
void ExpectAgreement(const BondTables& t, std::int32_t step) {
  std::set<std::pair<std::int32_t, std::int32_t>> fromList;
  for (const BondPair& p : t.List(step)) {
    EXPECT_LT(p.first, p.second);
    EXPECT_TRUE(fromList.insert({p.first, p.second}).second) << "repeated bond";
  }
  std::set<std::pair<std::int32_t, std::int32_t>> fromNeighbours;
  for (std::int32_t a = 0; a < t.Atoms(); ++a) {
    const auto n = NeighboursOf(t, a, step);
    EXPECT_TRUE(std::is_sorted(n.begin(), n.end()));
    for (std::int32_t b : n) {
      EXPECT_TRUE(t.Bonded(a, b, step));
      EXPECT_TRUE(t.Bonded(b, a, step));
      fromNeighbours.insert({std::min(a, b), std::max(a, b)});
    }
  }
  EXPECT_EQ(fromList, fromNeighbours);
  EXPECT_EQ(t.Count(step), static_cast<std::int32_t>(fromList.size()));
}

TEST(BondTables, SetStepBuildsSortedNeighboursForEachStepApart) {
  BondTables t;
  t.Reset(5, 2);
  t.SetStep(1, {{0, 3}, {1, 3}, {2, 3}, {3, 4}});
  EXPECT_EQ(t.Count(0), 0);
  EXPECT_TRUE(t.Neighbours(3, 0).empty());
  EXPECT_EQ(NeighboursOf(t, 3, 1), (std::vector<std::int32_t>{0, 1, 2, 4}));
  EXPECT_EQ(NeighboursOf(t, 4, 1), (std::vector<std::int32_t>{3}));
  EXPECT_TRUE(t.Neighbours(1, 1).size() == 1 && t.Bonded(3, 1, 1));
  EXPECT_FALSE(t.Bonded(0, 1, 1));
  EXPECT_FALSE(t.Bonded(0, 3, 0));
  EXPECT_EQ(t.TotalBonds(), 4);
  ExpectAgreement(t, 1);
}

// Perception fills one flat store for all steps; edits, copies and later sets of a step give
// it lists of its own, and every other step keeps what the store holds.
TEST(BondTables, AppendedStepsHoldTheirBondsThroughEditsOfOtherSteps) {
  BondTables t;
  t.Reset(4, 5);
  std::vector<std::vector<BondPair>> lists = {{{0, 1}, {1, 2}}, {}, {{0, 3}}};
  t.AppendSteps(lists);
  EXPECT_EQ(t.Count(3), 0) << "not filled yet";
  lists = {{{2, 3}}, {{0, 1}, {0, 2}, {0, 3}}, {{1, 2}}};  // one list more than steps are left
  t.AppendSteps(lists);
  const std::vector<std::vector<BondPair>> expected = {
      {{0, 1}, {1, 2}}, {}, {{0, 3}}, {{2, 3}}, {{0, 1}, {0, 2}, {0, 3}}};
  for (std::int32_t s = 0; s < 5; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(ListOf(t, s), expected[static_cast<std::size_t>(s)]);
    ExpectAgreement(t, s);
  }
  EXPECT_EQ(t.TotalBonds(), 7);

  EXPECT_TRUE(t.Add(3, 2, 0));
  EXPECT_TRUE(t.Remove(0, 2, 4));
  EXPECT_FALSE(t.Remove(1, 3, 2)) << "no such bond";
  t.CopyStep(0, 1);
  t.SetStep(3, {{1, 3}});
  const BondTables copy = t;
  const std::vector<std::vector<BondPair>> edited = {
      {{0, 1}, {1, 2}, {2, 3}}, {{0, 1}, {1, 2}, {2, 3}}, {{0, 3}}, {{1, 3}}, {{0, 1}, {0, 3}}};
  for (const BondTables* tables : {static_cast<const BondTables*>(&t), &copy}) {
    for (std::int32_t s = 0; s < 5; ++s) {
      SCOPED_TRACE(s);
      EXPECT_EQ(ListOf(*tables, s), edited[static_cast<std::size_t>(s)]);
      ExpectAgreement(*tables, s);
    }
  }
  EXPECT_EQ(NeighboursOf(t, 2, 0), (std::vector<std::int32_t>{1, 3}));
  EXPECT_EQ(t.TotalBonds(), 10);
}

TEST(BondTables, SetStepRepairsPairsThatWouldBreakAgreement) {
  BondTables t;
  t.Reset(4, 1);
  // Reversed ends, a self-bond, atoms out of range and a repeat.
  t.SetStep(0, {{2, 0}, {1, 1}, {0, 4}, {-1, 2}, {0, 2}, {1, 3}});
  EXPECT_EQ(ListOf(t, 0), (std::vector<BondPair>{{0, 2}, {1, 3}}));
  ExpectAgreement(t, 0);
}

TEST(BondTables, AddAppendsAndRemoveKeepsTheOrderOfTheOthers) {
  BondTables t;
  t.Reset(6, 1);
  t.SetStep(0, {{0, 1}, {1, 2}, {2, 3}, {3, 4}});
  EXPECT_TRUE(t.Add(5, 0, 0));  // smaller atom first, at the end of the list
  EXPECT_EQ(ListOf(t, 0).back(), (BondPair{0, 5}));
  EXPECT_FALSE(t.Add(0, 5, 0));  // already there
  EXPECT_FALSE(t.Add(2, 2, 0));
  EXPECT_FALSE(t.Add(0, 6, 0));
  EXPECT_FALSE(t.Add(0, 1, 1));    // no such step
  EXPECT_TRUE(t.Remove(2, 1, 0));  // from the middle
  EXPECT_EQ(ListOf(t, 0), (std::vector<BondPair>{{0, 1}, {2, 3}, {3, 4}, {0, 5}}));
  EXPECT_FALSE(t.Remove(1, 2, 0));
  EXPECT_EQ(NeighboursOf(t, 0, 0), (std::vector<std::int32_t>{1, 5}));
  ExpectAgreement(t, 0);
  // Emptied and refilled by edits alone.
  for (const BondPair& p : ListOf(t, 0)) EXPECT_TRUE(t.Remove(p.first, p.second, 0));
  EXPECT_EQ(t.Count(0), 0);
  EXPECT_TRUE(t.Add(4, 3, 0));
  EXPECT_EQ(ListOf(t, 0), (std::vector<BondPair>{{3, 4}}));
  ExpectAgreement(t, 0);
}

TEST(BondTables, RandomEditsAgreeWithAPlainSetAndHoldMoreThan250Bonds) {
  constexpr std::int32_t kAtoms = 60;
  BondTables t;
  t.Reset(kAtoms, 3);
  std::set<std::pair<std::int32_t, std::int32_t>> reference;
  std::vector<BondPair> order;  // the list order the edits must produce
  std::mt19937 rng(7);
  std::uniform_int_distribution<std::int32_t> atom(0, kAtoms - 1);
  for (int k = 0; k < 4000; ++k) {
    std::int32_t i = atom(rng), j = atom(rng);
    const std::pair<std::int32_t, std::int32_t> key{std::min(i, j), std::max(i, j)};
    if (rng() % 3 != 0) {
      const bool fresh = i != j && !reference.count(key);
      ASSERT_EQ(t.Add(i, j, 1), fresh);
      if (fresh) {
        reference.insert(key);
        order.push_back({key.first, key.second});
      }
    } else {
      const bool present = reference.erase(key) > 0;
      ASSERT_EQ(t.Remove(i, j, 1), present);
      if (present)
        order.erase(std::find(order.begin(), order.end(), BondPair{key.first, key.second}));
    }
  }
  EXPECT_GT(reference.size(), 250U);
  EXPECT_EQ(ListOf(t, 1), order);
  ExpectAgreement(t, 1);
  EXPECT_EQ(t.Count(0), 0);
  EXPECT_EQ(t.Count(2), 0);

  t.CopyStep(1, 2);
  EXPECT_EQ(ListOf(t, 2), order);
  EXPECT_TRUE(t.Remove(order[0].first, order[0].second, 2));
  EXPECT_TRUE(t.Bonded(order[0].first, order[0].second, 1)) << "a copy is independent";
  EXPECT_EQ(t.TotalBonds(), 2 * static_cast<std::int64_t>(order.size()) - 1);
}

TEST(BondTables, QueriesOutOfRangeAnswerEmpty) {
  BondTables t;
  t.Reset(3, 1);
  t.SetStep(0, {{0, 1}});
  EXPECT_EQ(t.Count(-1), 0);
  EXPECT_EQ(t.Count(1), 0);
  EXPECT_TRUE(t.List(5).empty());
  EXPECT_TRUE(t.Neighbours(3, 0).empty());
  EXPECT_TRUE(t.Neighbours(-1, 0).empty());
  EXPECT_FALSE(t.Bonded(0, 1, 1));
  EXPECT_FALSE(t.Remove(0, 1, 1));
  t.Reset(3, 0);
  EXPECT_EQ(t.Steps(), 0);
  EXPECT_EQ(t.TotalBonds(), 0);
}

}  // namespace
}  // namespace quorvel
