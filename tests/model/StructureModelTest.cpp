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

// A large model has its tables sized by several threads at once: each still ends at its size,
// keeps what it held, and is zero beyond.
TEST(StructureModel, ResizeOfALargeModelKeepsContentsAndZeroesTheRest) {
  StructureModel model;
  model.ResizeFileTables(1000, 600);
  EXPECT_TRUE(model.ElementIndex.empty() && model.ViewX.empty() && model.DrawRadius.empty());
  EXPECT_EQ(model.FileX.size(), 600000U);
  EXPECT_EQ(model.Bonds.Steps(), 0);
  model.FileX[599999] = 2.5F;
  model.AtomSymbol[7] = PackSymbol("C");
  model.Resize(1000, 1200);
  const std::size_t cells = 1200000;
  for (std::size_t size :
       {model.AtomSymbol.size(), model.ElementIndex.size(), model.FileX.size(), model.FileY.size(),
        model.FileZ.size(), model.AtomCharge.size(), model.DrawRadius.size(), model.ViewX.size(),
        model.ViewY.size(), model.ViewZ.size()})
    EXPECT_EQ(size, cells);
  EXPECT_EQ(model.FileX[599999], 2.5F);
  EXPECT_EQ(model.SymbolText(7, 0), "C");
  EXPECT_EQ(model.FileX[cells - 1], 0.0F);
  EXPECT_EQ(model.ViewZ[cells - 1], 0.0F);
  EXPECT_EQ(model.ElementIndex[cells / 2], 0);
  EXPECT_EQ(model.Bonds.Steps(), 1200);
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
