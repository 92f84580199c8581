// Bond orders as a file gives them: the sparse table, the bonds drawn from the threshold, and
// the threshold asked in Display Opts.
#include <gtest/gtest.h>

#include "model/BondOrders.h"
#include "model/OrderBonds.h"
#include "model/StructureModel.h"
#include "platform/doubles/ScriptedDialogs.h"

namespace quorvel {
namespace {

StructureModel ThreeAtoms() {
  StructureModel m;
  m.Resize(3, 2);
  m.BondOrders.Reset(2);
  // Stored smaller atom first and sorted, whatever order the file gave.
  m.BondOrders.SetStep(0, {{2, 1, 0.2F}, {1, 0, 1.9F}, {0, 2, 0.95F}});
  return m;
}

TEST(BondOrders, TheThresholdDecidesTheBondsOfStepsWithOrders) {
  StructureModel m = ThreeAtoms();
  m.Bonds.SetStep(1, {{0, 1}});  // bonded by distance: no orders in step 2
  EXPECT_EQ(m.BondOrders.Order(1, 0, 0), 1.9F);
  EXPECT_EQ(m.BondOrders.Order(0, 1, 1), 0.0F);
  EXPECT_FALSE(m.BondOrders.HasStep(1));
  ApplyBondOrders(m);
  EXPECT_EQ(m.Bonds.Count(0), 2);  // 0.2 is below 0.3
  EXPECT_TRUE(m.Bonds.Bonded(0, 2, 0));
  EXPECT_EQ(m.Bonds.Count(1), 1);  // left as perception gave it

  ScriptedDialogs dialogs;
  dialogs.promptAnswers = {"1.5", "7", ""};
  EXPECT_TRUE(AskBondOrderThreshold(m, dialogs));
  EXPECT_EQ(dialogs.prompts[0].defaultText, ".3");
  EXPECT_EQ(m.Bonds.Count(0), 1);  // only the double bond
  EXPECT_FALSE(AskBondOrderThreshold(m, dialogs));
  ASSERT_EQ(dialogs.messages.size(), 1U);
  EXPECT_EQ(dialogs.messages[0].text, kBondOrderRangeMessage);
  EXPECT_FALSE(AskBondOrderThreshold(m, dialogs));  // Cancel
  EXPECT_EQ(m.BondOrderThreshold, 1.5F);
}

}  // namespace
}  // namespace quorvel
