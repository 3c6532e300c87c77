/*
 * Checks that TweenPath maps 0..1 to a position by distance travelled, for straight and
 * Catmull-Rom paths, and that paths with no length still give a usable point.
 */
#include "engine/tween/path.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/engine/tween/tween_test_support.h"

namespace valdrek {
namespace {

using testing::ExpectVecNear;

TEST(TweenPathTest, LinearPathsAreMeasuredByDistance) {
  // The segments are 1 and 3 long, so u = 0.25 is the corner and u = 0.5 is 2 units along, one
  // past it. Values outside 0..1 clamp to the ends.
  const TweenPath path({{0, 0, 0}, {1, 0, 0}, {1, 0, 3}}, TweenPathType::Linear);
  EXPECT_FLOAT_EQ(path.length(), 4);
  const struct {
    float u;
    Vector3 p;
  } cases[] = {{0, {0, 0, 0}}, {0.125f, {0.5f, 0, 0}}, {0.25f, {1, 0, 0}}, {0.5f, {1, 0, 1}},
               {1, {1, 0, 3}}, {-1, {0, 0, 0}},        {2, {1, 0, 3}}};
  for (const auto& c : cases) ExpectVecNear(path.PointAt(c.u), c.p);
}

TEST(TweenPathTest, CatmullRomPassesThroughEveryPoint) {
  const std::vector<Vector3> points = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 5, 10}};
  const TweenPath path(points, TweenPathType::CatmullRom, 20);
  ExpectVecNear(path.PointAt(0), points.front());
  ExpectVecNear(path.PointAt(1), points.back());
  // No shorter than the polyline through the same points.
  EXPECT_GE(path.length(), 10 + 10 + math::Distance(points[2], points[3]) - 1e-3f);
  for (const Vector3& p : points) {
    // The u at which the curve meets an inner point is not known, so the path is sampled. At a
    // length of a little over 31, 2000 steps lie about 0.016 apart, well within the 0.05 allowed.
    float nearest = 1e9f;
    for (int i = 0; i <= 2000; ++i)
      nearest = std::min(nearest, math::Distance(path.PointAt(i / 2000.0f), p));
    EXPECT_LT(nearest, 0.05f) << p.x << "," << p.y << "," << p.z;
  }
}

TEST(TweenPathTest, SpeedAlongACurveIsEven) {
  const TweenPath path({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, TweenPathType::CatmullRom, 10);
  const int steps = 100;
  float shortest = 1e9f, longest = 0;
  for (int i = 0; i < steps; ++i) {
    const float d = math::Distance(path.PointAt(static_cast<float>(i) / steps),
                                   path.PointAt(static_cast<float>(i + 1) / steps));
    shortest = std::min(shortest, d);
    longest = std::max(longest, d);
  }
  // Equal steps in u should cover equal distances; the 10% leaves room for chords cutting the
  // bend.
  EXPECT_LT(longest / shortest, 1.1f);
}

TEST(TweenPathTest, DegeneratePathsStayPut) {
  EXPECT_EQ(TweenPath({}, TweenPathType::Linear).PointAt(0.5f), Vector3(0, 0, 0));
  EXPECT_EQ(TweenPath({{1, 2, 3}}, TweenPathType::CatmullRom).PointAt(0.5f), Vector3(1, 2, 3));
  const TweenPath same({{1, 1, 1}, {1, 1, 1}}, TweenPathType::Linear);
  // With a total length of zero, dividing by it would give NaN, which the next comparison would
  // reject.
  EXPECT_EQ(same.length(), 0);
  EXPECT_EQ(same.PointAt(0.7f), Vector3(1, 1, 1));
}

}  // namespace
}  // namespace valdrek
