#include <gtest/gtest.h>

#include "model/StructureModel.h"

namespace quorvel {
namespace {

TEST(StructureModel, SymbolsPackIntoSixteenBitsAndBack) {
  for (const char* symbol : {"", "C", "Cl", "H-", "\t", "zz"}) {
    SCOPED_TRACE(symbol);
    EXPECT_EQ(UnpackSymbol(PackSymbol(symbol)), symbol);
  }
  // Only the first two characters are kept: the reader never makes longer symbols.
  EXPECT_EQ(UnpackSymbol(PackSymbol("Cla")), "Cl");
  // Bytes above 127 survive (symbols are stored as read).
  EXPECT_EQ(UnpackSymbol(PackSymbol("\xC3\xA9")), "\xC3\xA9");
}

TEST(StructureModel, ResizeGivesEveryTableAtomsTimesSteps) {
  StructureModel model;
  model.Resize(3, 4);
  EXPECT_EQ(model.AtomCount, 3);
  EXPECT_EQ(model.StepCount, 4);
  for (std::size_t size :
       {model.AtomSymbol.size(), model.ElementIndex.size(), model.FileX.size(), model.FileY.size(),
        model.FileZ.size(), model.AtomCharge.size(), model.DrawRadius.size(), model.ViewX.size(),
        model.ViewY.size(), model.ViewZ.size()})
    EXPECT_EQ(size, 12U);
  EXPECT_EQ(model.StepAtomCount, std::vector<std::int32_t>(4, 3));
  EXPECT_EQ(model.StepTitle.size(), 4U);
  EXPECT_EQ(model.Bonds.Steps(), 4);
  EXPECT_EQ(model.Bonds.Atoms(), 3);
  // Atom first within a step, steps one after the other.
  EXPECT_EQ(model.Index(2, 0), 2U);
  EXPECT_EQ(model.Index(0, 1), 3U);
  EXPECT_EQ(model.Index(2, 3), 11U);

  model.Bonds.Add(0, 1, 2);
  model.ScaleFactor = 3.0F;
  model.AnimationMode = "loop";
  model.Clear();
  EXPECT_EQ(model.StepCount, 0);
  EXPECT_TRUE(model.FileX.empty());
  EXPECT_EQ(model.Bonds.TotalBonds(), 0);
  EXPECT_EQ(model.ScaleFactor, 1.0F);
  EXPECT_EQ(model.AnimationMode, "");
}

}  // namespace
}  // namespace quorvel
