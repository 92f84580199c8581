// A small window of the viewer opens beside it, on the screen, and keeps clear of the viewer
// and of the windows already open wherever the screen leaves room.
#include "platform/qt/WindowPlacement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvel {
namespace {

TEST(SpotBeside, TheFirstSideWithRoomThatCoversNothing) {
  const QRect screen(0, 0, 1600, 1000);
  const QSize plot(400, 300);
  struct Case {
    std::string name;
    QRect viewer;
    std::vector<QRect> taken;
    QPoint spot;
  };
  const Case cases[] = {
      {"room on the right", QRect(100, 100, 600, 500), {}, QPoint(700, 100)},
      {"only room on the left", QRect(1100, 100, 500, 500), {}, QPoint(700, 100)},
      {"right and left full: below", QRect(300, 50, 1000, 500), {}, QPoint(300, 550)},
      {"only room above", QRect(300, 600, 1000, 400), {}, QPoint(300, 300)},
      {"the right taken by another window: under it",
       QRect(100, 100, 600, 500),
       {QRect(700, 100, 400, 300)},
       QPoint(700, 400)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QPoint spot = SpotBeside(c.viewer, plot, screen, c.taken);
    EXPECT_EQ(spot, c.spot);
    const QRect frame(spot, plot);
    EXPECT_TRUE(screen.contains(frame));
    EXPECT_FALSE(frame.intersects(c.viewer));
    for (const QRect& other : c.taken) EXPECT_FALSE(frame.intersects(other));
  }
}

// A viewer that fills the screen leaves no room: the window stays on the screen and covers as
// little of the viewer as it can.
TEST(SpotBeside, NoRoomAnywhereKeepsItOnTheScreenOverTheLeastOfTheViewer) {
  const QRect screen(0, 0, 800, 600);
  const QRect viewer(50, 40, 700, 520);
  const QSize plot(400, 300);
  const QPoint spot = SpotBeside(viewer, plot, screen, {});
  const QRect frame(spot, plot);
  EXPECT_TRUE(screen.contains(frame));
  // A corner of the screen is the least it can cover: 350 x 260 of the viewer.
  const QRect covered = frame.intersected(viewer);
  EXPECT_EQ(covered.width() * covered.height(), 350 * 260);
}

}  // namespace
}  // namespace quorvel
