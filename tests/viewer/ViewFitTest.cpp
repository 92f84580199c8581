// The drawing area of a load: small molecules (CO, water) whose discs reached over its edge
// now fit whole, and a molecule that fitted keeps exactly the picture it had.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/TempFiles.h"
#include "common/doubles/RecordingLoadHooks.h"
#include "model/AppState.h"
#include "model/LoadHooks.h"
#include "model/LoadStructureFile.h"
#include "platform/ImageCanvas.h"
#include "platform/doubles/RecordingProgress.h"
#include "platform/doubles/ScriptedDialogs.h"
#include "viewer/DisplaySettings.h"
#include "viewer/Renderer.h"

namespace quorvel {
namespace {

struct Loaded {
  AppState app;
  RecordingLoadHooks hooks;
};

void Load(const std::string& text, Loaded& loaded) {
  test::TempDir dir;
  ScriptedDialogs dialogs;
  RecordingProgress progress;
  CountingBusy busy;
  Ui ui{dialogs, progress, busy};
  loaded.app.CurrentFile = dir.Write("mol.xyz", text);
  ASSERT_TRUE(LoadStructureFile(loaded.app, ui, loaded.hooks));
  ASSERT_EQ(loaded.hooks.box.size(), 4U);
}

QImage Draw(StructureModel& model, const std::vector<double>& box) {
  ImageCanvas canvas(300, 300);
  canvas.SetCoordinates(box[0], box[1], box[2], box[3]);
  DrawStructure(model, DisplaySettings{}, canvas);
  return canvas.Image().convertToFormat(QImage::Format_RGB32);
}

// The box as it was made from the coordinates alone: 0.6 of their range each side.
std::vector<double> CoordinateBox(double range) {
  return {-0.6 * range, 0.6 * range, 1.2 * range, -1.2 * range};
}

TEST(ViewFit, SmallMoleculesAreDrawnWhole) {
  struct Case {
    const char* name;
    std::string text;
    double coordinateRange;
  };
  const Case cases[] = {
      {"CO", "2\nCO\nC 0 0 0\nO 1.128 0 0\n", 1.128},
      {"water", "3\nwater\nO 0 0 0\nH .96 0 0\nH -.24 .93 0\n", 1.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Loaded loaded;
    Load(c.text, loaded);
    const StructureModel& m = loaded.app.model;
    const double edge = 0.6 * static_cast<double>(m.ViewRange);
    EXPECT_GT(m.ViewRange, c.coordinateRange) << "the box grew to hold the discs";
    double extent = 0.0, largest = 0.0;
    for (std::int32_t a = 0; a < m.AtomCount; ++a) {
      const std::size_t i = m.Index(a, 0);
      const double centre = std::max(std::fabs(m.ViewX[i]), std::fabs(m.ViewY[i]));
      EXPECT_LE(centre + static_cast<double>(m.DrawRadius[i]), edge * (1 + 1e-6))
          << "atom " << a + 1;
      extent = std::max(extent, centre);
      largest = std::max(largest, static_cast<double>(m.DrawRadius[i]));
    }
    EXPECT_NEAR(extent + largest, edge, edge * 1e-6) << "room for the largest disc, no more";
    EXPECT_EQ(loaded.hooks.box, CoordinateBox(m.ViewRange));
  }
}

TEST(ViewFit, AMoleculeThatFitsKeepsItsPicture) {
  Loaded loaded;
  Load("4\nchain\nC 0 0 0\nC 1.5 .2 0\nC 3 0 0\nC 4.5 .2 0\n", loaded);
  StructureModel& m = loaded.app.model;
  EXPECT_FLOAT_EQ(m.ViewRange, 4.5F);
  EXPECT_EQ(loaded.hooks.box, CoordinateBox(4.5));
  // The picture of the load's box against the picture of the box made from the coordinates.
  EXPECT_EQ(Draw(m, loaded.hooks.box), Draw(m, CoordinateBox(static_cast<float>(4.5))));
}

}  // namespace
}  // namespace quorvel
