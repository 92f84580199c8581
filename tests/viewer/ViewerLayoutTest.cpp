// The viewer's control positions and the arithmetic of its resize rule, without a window.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "viewer/ui/ViewerLayout.h"

namespace quorvel {
namespace {

const PixelSize kMin{516, 470};

std::vector<PixelRect> DesignRects() {
  std::vector<PixelRect> rects;
  for (const auto& p : ViewerRows()) rects.push_back(ToPixels(p));
  return rects;
}

void ApplyToAll(std::vector<PixelRect>& rects, const ResizeDecision& d) {
  const auto placements = ViewerRows();
  for (std::size_t i = 0; i < rects.size(); ++i)
    rects[i] = MovedForResize(rects[i], placements[i].resize, d.dW, d.dH);
}

TEST(ViewerLayout, DesignPositionsInPixels) {
  struct Row {
    const char* name;
    PixelRect pixels;
  };
  // Twips / 15, truncated: 6240, 0, 1335, 375 -> 416, 0, 89, 25.
  const Row rows[] = {
      {"Cmdreset", {416, 0, 89, 25}},  {"Picture1", {0, 16, 393, 353}},
      {"Label10", {64, 0, 257, 17}},   {"Command8", {416, 416, 97, 25}},
      {"Command7", {0, 416, 97, 25}},  {"Optrotz", {400, 112, 97, 17}},
      {"Command5", {48, 392, 49, 25}}, {"CmdMonitor", {424, 336, 81, 25}},
  };
  for (const Row& row : rows) {
    const ControlRow* p = FindRow(ViewerRows(), row.name);
    ASSERT_NE(p, nullptr) << row.name;
    EXPECT_EQ(ToPixels(*p), row.pixels) << row.name;
  }
  EXPECT_EQ(FindRow(ViewerRows(), "NoSuchControl"), nullptr);
}

TEST(ViewerLayout, EveryControlOnceAndInsideTheInnerArea) {
  std::set<std::string_view> names;
  for (const auto& p : ViewerRows()) {
    EXPECT_TRUE(names.insert(p.name).second) << "twice: " << p.name;
    EXPECT_GT(p.width, 0) << p.name;
    EXPECT_GT(p.height, 0) << p.name;
    EXPECT_LE(p.left + p.width, kViewerInnerWidthTwips) << p.name;
    EXPECT_LE(p.top + p.height, kViewerInnerHeightTwips) << p.name;
  }
}

TEST(ViewerLayout, RegionsFollowTheResizeRule) {
  // The bottom strip is exactly these; everything in the panel right of the drawing moves
  // right; the drawing grows; the file name label stays.
  const std::set<std::string_view> bottom{"Label4",   "Command6", "Command5", "HScroll1",
                                          "Label12",  "Label11",  "HScroll3", "Label13",
                                          "Command7", "Label6",   "Combo1"};
  const ControlRow* picture = FindRow(ViewerRows(), "Picture1");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->resize, Resize::Grows);
  EXPECT_EQ(FindRow(ViewerRows(), "Label10")->resize, Resize::Stays);
  for (const auto& p : ViewerRows()) {
    if (bottom.count(p.name)) {
      EXPECT_EQ(p.resize, Resize::MovesDown) << p.name;
    } else if (p.left >= picture->left + picture->width) {
      EXPECT_EQ(p.resize, Resize::MovesRight) << p.name;
    }
  }
}

TEST(ViewerLayout, DecideResizeCases) {
  struct Case {
    const char* what;
    bool minimised, loaded;
    PixelSize current, reference;
    ResizeDecision::Kind kind;
    bool tooSmall;
    PixelSize size;
    int dW, dH;
  };
  using K = ResizeDecision::Kind;
  // clang-format off
  const Case cases[] = {
      {"minimised: nothing", true, true, {100, 50}, kMin, K::Ignore, false, {}, 0, 0},
      {"before the first load: reference only", false, false, {600, 500}, {}, K::TakeReference,
       false, {600, 500}, 0, 0},
      {"wider by 67", false, true, {583, 470}, kMin, K::Rearrange, false, {583, 470}, 67, 0},
      {"both larger", false, true, {700, 600}, kMin, K::Rearrange, false, {700, 600}, 184, 130},
      {"exactly the minimum is allowed", false, true, kMin, {700, 600}, K::Rearrange, false,
       kMin, -184, -130},
      {"height too small, width larger: both to the minimum", false, true, {800, 469},
       {800, 600}, K::Rearrange, true, kMin, -284, -130},
      {"width too small only", false, true, {515, 600}, {515 + 1, 600}, K::Rearrange, true, kMin,
       0, -130},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ResizeDecision d = DecideResize(c.minimised, c.loaded, c.current, c.reference, kMin);
    EXPECT_EQ(d.kind, c.kind);
    EXPECT_EQ(d.tooSmall, c.tooSmall);
    if (c.kind == K::Ignore) continue;
    EXPECT_EQ(d.size, c.size);
    EXPECT_EQ(d.reference, c.size);
    EXPECT_EQ(d.dW, c.dW);
    EXPECT_EQ(d.dH, c.dH);
  }
}

TEST(ViewerLayout, MaximiseRestoreAndRefusedShrinkReturnControls) {
  const std::vector<PixelRect> design = DesignRects();
  std::vector<PixelRect> rects = design;
  PixelSize reference = kMin;

  auto resize = [&](PixelSize to) {
    const ResizeDecision d = DecideResize(false, true, to, reference, kMin);
    ApplyToAll(rects, d);
    reference = d.reference;
    return d;
  };

  resize({1024, 740});  // maximised
  const PixelRect picture = rects[1];
  EXPECT_EQ(picture.width, 393 + (1024 - 516));
  EXPECT_EQ(picture.height, 353 + (740 - 470));
  resize(kMin);  // restored
  EXPECT_EQ(rects, design);

  resize({900, 700});
  const ResizeDecision refused = resize({300, 200});
  EXPECT_TRUE(refused.tooSmall);
  EXPECT_EQ(reference, kMin);
  EXPECT_EQ(rects, design);
}

}  // namespace
}  // namespace quorvel
