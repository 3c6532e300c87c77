/*
 * Tests a block of 10 x 10 x 10 cells that are marked or cleared by a sphere.
 * ChangeOccupancyStatus returns how many cells really changed, so the tests check that number
 * against the running total and expect 0 when a call is repeated. The cell size follows from the
 * sample count, and odd sizes, positions and radii must leave the count consistent.
 */
#include "game/planet/surface/occupancy_grid.h"

#include <limits>

#include <gtest/gtest.h>

namespace valdrek {
namespace {

// Cells within `radius` of `p` that are occupied, counted over the whole grid.
int OccupiedWithin(const OccupancyGrid& grid, Vector3 p, float radius) {
  int n = 0;
  for (int x = 0; x < 10; ++x)
    for (int y = 0; y < 10; ++y)
      for (int z = 0; z < 10; ++z)
        n += grid.IsOccupied(x, y, z) && math::Distance(grid.CellPoint(x, y, z), p) <= radius;
  return n;
}

TEST(OccupancyGridTest, StartMarksNineHundredSeventyFiveCells) {
  OccupancyGrid grid(10, 10, 10);
  EXPECT_EQ(grid.OccupiedCount(), 0);
  // The cells lie at -5 to 4 on each axis. 25 of the 1,000 are farther than 7.5 from the centre,
  // such as (-5, -4, -4) at about 7.55.
  EXPECT_EQ(grid.ChangeOccupancyStatus(Vector3(0, 0, 0), 7.5f, true), 975);
  EXPECT_EQ(grid.OccupiedCount(), 975);
  EXPECT_FALSE(grid.IsOccupied(0, 0, 0));  // (-5, -5, -5) is 8.66 away
  EXPECT_TRUE(grid.IsOccupied(9, 9, 9));   // (4, 4, 4) is 6.93 away
  // Marking again changes nothing.
  EXPECT_EQ(grid.ChangeOccupancyStatus(Vector3(0, 0, 0), 7.5f, true), 0);
}

TEST(OccupancyGridTest, ImpactsClearOnlyOccupiedCells) {
  OccupancyGrid grid(10, 10, 10);
  grid.ChangeOccupancyStatus(Vector3(0, 0, 0), 7.5f, true);
  const Vector3 hit(-4.2f, -4.6f, -3.9f);
  // Counted before the clearing call, since it reads the current state of the cells.
  const int expected = OccupiedWithin(grid, hit, 2.5f);
  ASSERT_GT(expected, 0);
  EXPECT_EQ(grid.ChangeOccupancyStatus(hit, 2.5f, false), expected);
  EXPECT_EQ(grid.OccupiedCount(), 975 - expected);
  EXPECT_EQ(grid.ChangeOccupancyStatus(hit, 2.5f, false), 0);
  // The centre moves by 0.3 and the radius is 1.5, so this reaches at most 1.8 from the first hit,
  // inside the 2.5 already cleared.
  EXPECT_EQ(grid.ChangeOccupancyStatus(hit + Vector3(0.3f, 0, 0), 1.5f, false), 0);
}

TEST(OccupancyGridTest, CellSizeIsTheIntegerDivisionOfTheSampleCount) {
  struct Case {
    int n;
    float cell;
  };
  for (const Case c : {Case{10, 1}, Case{40, 4}, Case{15, 1}, Case{64, 6}}) {
    const OccupancyGrid grid(c.n, c.n, c.n);
    EXPECT_EQ(grid.CellSize(), c.cell);
    const float half = static_cast<float>(c.n) * 0.5f;
    // The offset is half the sample count, not half the cells' extent: 15 samples give cell size 1
    // and offset 7.5, so cell (3, 0, 9) is at (-4.5, -7.5, 1.5).
    EXPECT_EQ(grid.CellPoint(3, 0, 9), Vector3(3 * c.cell - half, -half, 9 * c.cell - half));
  }
  // Per-axis sizes place the cells; the x size drives the search.
  const OccupancyGrid mixed(10, 40, 20);
  EXPECT_EQ(mixed.CellPoint(1, 1, 1), Vector3(1 - 5.0f, 4 - 20.0f, 2 - 10.0f));
}

TEST(OccupancyGridTest, PointsFarOutsideOrInvalidChangeNothing) {
  OccupancyGrid grid(10, 10, 10);
  grid.ChangeOccupancyStatus(Vector3(0, 0, 0), 7.5f, true);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(grid.ChangeOccupancyStatus(Vector3(100, 100, 100), 5, false), 0);
  EXPECT_EQ(grid.ChangeOccupancyStatus(Vector3(-1e30f, 0, 0), 5, false), 0);
  EXPECT_EQ(grid.ChangeOccupancyStatus(Vector3(nan, 0, 0), 5, false), 0);
  // No distance is at or below a negative radius.
  EXPECT_EQ(grid.ChangeOccupancyStatus(Vector3(0, 0, 0), -1, false), 0);
  EXPECT_EQ(grid.OccupiedCount(), 975);
  // A grid with fewer than ten samples has cells of size 0: still no crash.
  OccupancyGrid tiny(5, 5, 5);
  EXPECT_EQ(tiny.ChangeOccupancyStatus(Vector3(0, 0, 0), 3, true), 0);  // all at 4.33
  // The cells share one point at (-2.5, -2.5, -2.5), yet each counts separately.
  EXPECT_EQ(tiny.ChangeOccupancyStatus(Vector3(0, 0, 0), 5, true), 1000);
}

}  // namespace
}  // namespace valdrek
