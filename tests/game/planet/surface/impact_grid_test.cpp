/*
 * Checks ImpactGrid's candidate lists against a plain loop that measures the distance to each
 * impact. A list may hold impacts that do not reach the queried point, but must not miss one that
 * does, so the loop sets a lower bound on its content and the order is tested separately. Fixed
 * seeds make the random cases repeatable. WithinReach and SquaredReachBound are held to exact
 * agreement with the rounded float distance, because a single different rounding would change
 * which impacts count.
 */
#include "game/planet/surface/impact_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/random_source.h"

namespace valdrek {
namespace {

// The yardstick for the comparisons below. It works in floats throughout, and WithinReach has to
// match its rounding exactly.
float Dist(Vector3 a, Vector3 b) {
  const Vector3 d = a - b;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

TEST(ImpactGridTest, CandidatesCoverEveryImpactThatReachesInAscendingOrder) {
  RandomSource random(11);
  std::vector<Vector3> centres;
  std::vector<float> reaches;
  for (int i = 0; i < 400; ++i) {
    centres.emplace_back(random.Range(-5.0f, 45.0f), random.Range(-5.0f, 45.0f),
                         random.Range(-5.0f, 45.0f));
    reaches.push_back(random.Range(0.0f, 6.0f));
  }
  // Boundary cases: exactly on a sample, reach 0, beyond the box.
  centres.emplace_back(10, 10, 10);
  reaches.push_back(0);
  centres.emplace_back(-30, 20, 20);
  // The centre lies 30 outside the box, yet the reach extends to x = 1, so the queried point (0,
  // 20, 20) is touched at distance 30. Dropping impacts by their centre alone would lose it.
  reaches.push_back(31);
  const ImpactGrid grid(centres, reaches, Vector3(0, 0, 0), Vector3(40, 40, 40));
  EXPECT_GT(grid.CellCount(), 1);
  std::vector<Vector3> points = {Vector3(10, 10, 10), Vector3(0, 20, 20), Vector3(40, 40, 40),
                                 Vector3(-1, 50, 20)};
  for (int i = 0; i < 3000; ++i) {
    points.emplace_back(random.Range(-2.0f, 42.0f), random.Range(-2.0f, 42.0f),
                        random.Range(-2.0f, 42.0f));
  }
  size_t visited = 0;
  for (const Vector3& p : points) {
    const std::span<const int32_t> c = grid.Candidates(p);
    // With 3,004 points and 402 impacts the limit below is 241,521 visits, about 80 candidates a
    // point. A grid that listed all impacts in each cell would pass the coverage checks and fail
    // there.
    visited += c.size();
    EXPECT_TRUE(std::is_sorted(c.begin(), c.end()));
    for (size_t i = 0; i < centres.size(); ++i) {
      if (Dist(p, centres[i]) <= reaches[i]) {
        // The binary search depends on the ascending order expected above.
        EXPECT_TRUE(std::binary_search(c.begin(), c.end(), static_cast<int32_t>(i)))
            << "impact " << i << " missing at " << p.x << "," << p.y << "," << p.z;
      }
    }
  }
  // The point of the grid: far fewer visits than the whole list everywhere.
  EXPECT_LT(visited, points.size() * centres.size() / 5);
}

TEST(ImpactGridTest, UnreachableImpactsAreLeftOutAndInfiniteOnesGoEverywhere) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const std::vector<Vector3> centres = {Vector3(1, 1, 1), Vector3(1, 1, 1),   Vector3(nan, 0, 0),
                                        Vector3(2, 2, 2), Vector3(inf, 0, 0), Vector3(5, 5, 5)};
  // By index: 0 has a negative reach, 1 a NaN reach and 2 a NaN centre, so no distance comparison
  // can accept them. 3 reaches everywhere. 4 has an infinite centre and must still be listed,
  // although its distance exceeds its reach of 1: a surplus candidate is allowed.
  const std::vector<float> reaches = {-1, nan, 3, inf, 1, 0.5f};
  const ImpactGrid grid(centres, reaches, Vector3(0, 0, 0), Vector3(20, 20, 20));
  for (const Vector3 p : {Vector3(0, 0, 0), Vector3(19, 19, 19), Vector3(5, 5, 5)}) {
    const std::span<const int32_t> c = grid.Candidates(p);
    EXPECT_FALSE(std::count(c.begin(), c.end(), 0) || std::count(c.begin(), c.end(), 1) ||
                 std::count(c.begin(), c.end(), 2));
    EXPECT_EQ(std::count(c.begin(), c.end(), 3), 1);
    EXPECT_EQ(std::count(c.begin(), c.end(), 4), 1);
  }
  const std::span<const int32_t> atFive = grid.Candidates(Vector3(5, 5, 5));
  EXPECT_EQ(std::count(atFive.begin(), atFive.end(), 5), 1);
}

TEST(ImpactGridTest, BuildInOrderKeepsTheGivenOrderInEveryCell) {
  RandomSource random(5);
  std::vector<Vector3> centres;
  std::vector<float> reaches;
  for (int i = 0; i < 200; ++i) {
    centres.emplace_back(random.Range(0.0f, 30.0f), random.Range(0.0f, 30.0f),
                         random.Range(0.0f, 30.0f));
    reaches.push_back(random.Range(0.5f, 4.0f));
  }
  std::vector<int32_t> order(200);
  // 37 shares no factor with 200, so each index occurs once: 0, 37, 74, 111, 148, 185, 22 and so
  // on.
  for (int i = 0; i < 200; ++i) order[static_cast<size_t>(i)] = (i * 37) % 200;
  // The inverse of the order: rank[22] is 6, because 6 * 37 = 222 wraps to 22.
  std::vector<int32_t> rank(200);
  for (int n = 0; n < 200; ++n) rank[static_cast<size_t>(order[static_cast<size_t>(n)])] = n;
  for (const double scale : {0.5, 1.0, 3.0}) {
    ImpactGrid grid;
    grid.BuildInOrder(centres, reaches, order, Vector3(0, 0, 0), Vector3(30, 30, 30), scale);
    for (int q = 0; q < 500; ++q) {
      const Vector3 p(random.Range(0.0f, 30.0f), random.Range(0.0f, 30.0f),
                      random.Range(0.0f, 30.0f));
      const std::span<const int32_t> c = grid.Candidates(p);
      for (size_t k = 1; k < c.size(); ++k) {
        // Strictly rising ranks also rule out an impact listed twice in one cell.
        EXPECT_LT(rank[static_cast<size_t>(c[k - 1])], rank[static_cast<size_t>(c[k])]);
      }
      for (size_t i = 0; i < centres.size(); ++i) {
        if (Dist(p, centres[i]) <= reaches[i]) {
          EXPECT_EQ(std::count(c.begin(), c.end(), static_cast<int32_t>(i)), 1);
        }
      }
      const auto [begin, end] = grid.CandidateRange(p);
      EXPECT_EQ(static_cast<size_t>(end - begin), c.size());
    }
  }
}

TEST(ImpactGridTest, WithinReachAgreesWithThePlainDistanceTest) {
  RandomSource random(9);
  int inside = 0, boundary = 0;
  for (int i = 0; i < 20000; ++i) {
    const Vector3 c(random.Range(-40.0f, 40.0f), random.Range(-40.0f, 40.0f),
                    random.Range(-40.0f, 40.0f));
    const float reach = random.Range(0.0f, 5.0f);
    // Keeps the point within about 2% of the reach, so the answer is close: for a reach of 5 the
    // distance lies between about 4.9 and 5.1.
    Vector3 p = c + random.onUnitSphere() * (reach * random.Range(0.98f, 1.02f));
    if (i % 4 == 0) {
      // Right on the reach along an axis, where one rounding decides.
      p = c + Vector3(reach, 0, 0);
      ++boundary;
    }
    const float plain = Dist(p, c);
    // No real distance is negative, so a true result that left the distance unwritten would show.
    float distance = -1;
    const bool within = WithinReach(p, c, reach, distance);
    ASSERT_EQ(within, plain <= reach) << i;
    if (within) {
      EXPECT_EQ(distance, plain);
      ++inside;
    }
  }
  // Guards against a run in which nearly all points fall outside and the distance is hardly
  // compared.
  EXPECT_GT(inside, 2000);
  EXPECT_GT(boundary, 0);
}

// The bound must decide as the square root does on both sides of it, where one rounding of
// the root decides, for any reach the colours may meet.
TEST(ImpactGridTest, SquaredReachBoundDecidesAsTheSquareRoot) {
  // Includes reaches whose square leaves the float range: 1e-30 squared underflows to 0 and 1e20
  // squared overflows to infinity, so the plain square cannot serve as the bound for them.
  const float kReaches[] = {0.0f,       -0.0f, std::numeric_limits<float>::denorm_min(),
                            1e-30f,     0.1f,  1.5f,
                            3.0000002f, 4.5f,  7.0f,
                            1e19f,      1e20f, std::numeric_limits<float>::max(),
                            INFINITY,   -1.0f, NAN};
  const auto agrees = [](float squared, float reach, float bound) {
    return (squared <= bound) == (std::sqrt(squared) <= reach);
  };
  for (const float reach : kReaches) {
    const float bound = SquaredReachBound(reach);
    SCOPED_TRACE(testing::Message() << "reach " << reach << " bound " << bound);
    // Pins the bound as the largest float whose root still rounds to the reach or less. Negative,
    // infinite and NaN bounds have no such neighbour to test and rely on the comparisons below.
    if (bound >= 0 && std::isfinite(bound)) {
      EXPECT_LE(std::sqrt(bound), reach);
      EXPECT_GT(std::sqrt(std::nextafter(bound, INFINITY)), reach);
    }
    // Every float within 200 steps of the bound and of the plain square, and the extremes.
    for (const float centre : {bound, reach * reach}) {
      // An infinite centre steps down from the largest float; a NaN centre stays NaN and is
      // skipped by the finite check.
      float below = centre, above = centre;
      for (int step = 0; step < 200; ++step) {
        below = std::nextafter(below, 0.0f);
        above = std::nextafter(above, INFINITY);
        for (const float squared : {below, above}) {
          if (std::isfinite(squared) && squared >= 0) {
            ASSERT_TRUE(agrees(squared, reach, bound)) << squared;
          }
        }
      }
    }
    // The extremes fix the bound for huge reaches: at 1e20 the largest float must pass and
    // infinity must not, while an infinite reach must accept both. A NaN square is refused on both
    // sides.
    for (const float squared : {0.0f, std::numeric_limits<float>::denorm_min(), 1.0f,
                                std::numeric_limits<float>::max(), INFINITY, NAN})
      EXPECT_TRUE(agrees(squared, reach, bound)) << squared;
  }
}

TEST(ImpactGridTest, EmptyAndFlatGrids) {
  // A default-built grid can be queried without a build and yields an empty list.
  const ImpactGrid none;
  EXPECT_TRUE(none.Candidates(Vector3(1, 2, 3)).empty());
  const std::vector<Vector3> centres = {Vector3(0, 0, 0)};
  const std::vector<float> reaches = {1};
  // A box with no extent (a single sample) is one cell.
  const ImpactGrid flat(centres, reaches, Vector3(0, 0, 0), Vector3(0, 0, 0));
  EXPECT_EQ(flat.CellCount(), 1);
  EXPECT_EQ(flat.Candidates(Vector3(0, 0, 0)).size(), 1u);
}

}  // namespace
}  // namespace valdrek
