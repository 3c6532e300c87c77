/*
 * Tests the generator in two ways: exact results for chosen bit patterns and fractions through the
 * static UnitFromBits and RangeAt, and bounds and averages over many draws. The draws come from
 * fixed seeds, so the statistical checks give the same result on each run until the generator
 * itself changes. One test also ties the static Random functions to the engine's configured seed.
 */
#include "engine/core/random_source.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace valdrek {
namespace {

// The tolerances of the statistical tests depend on this count: fewer draws scatter more.
constexpr int kDraws = 20000;

std::vector<float> Values(RandomSource& r, int n) {
  std::vector<float> out;
  for (int i = 0; i < n; ++i) out.push_back(r.value());
  return out;
}

TEST(RandomSourceTest, ASeedRepeatsItsSequence) {
  RandomSource a(42), b(42), c(43);
  const std::vector<float> first = Values(a, 100);
  EXPECT_EQ(first, Values(b, 100));
  EXPECT_NE(first, Values(c, 100));
  a.Seed(42);
  EXPECT_EQ(Values(a, 100), first);
  // Every kind of draw comes from the same stream.
  RandomSource x(7), y(7);
  // Mixing the kinds of draw also shows that each takes the same share of the stream in both
  // sources; otherwise the next comparison would be out of step.
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(x.Range(0, 1000), y.Range(0, 1000));
    EXPECT_EQ(x.Range(-5.0f, 5.0f), y.Range(-5.0f, 5.0f));
    EXPECT_EQ(x.insideUnitSphere(), y.insideUnitSphere());
    EXPECT_EQ(x.rotationUniform(), y.rotationUniform());
  }
}

TEST(RandomSourceTest, EngineDrawsFollowTheConfiguredSeed) {
  RandomSource reference(99);
  EngineConfig config;
  config.seed = 99;
  Engine engine(config);
  // The two sequences agree only while both sides make the same draws in the same order, so one
  // extra draw on either side would shift all that follow.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::value(), reference.value());
  EXPECT_EQ(Random::Range(3, 9), reference.Range(3, 9));
  EXPECT_EQ(Random::Range(1.0f, 2.0f), reference.Range(1.0f, 2.0f));
  EXPECT_EQ(Random::insideUnitCircle(), reference.insideUnitCircle());
  EXPECT_EQ(Random::onUnitSphere(), reference.onUnitSphere());
  EXPECT_EQ(Random::rotationUniform(), reference.rotationUniform());
  EXPECT_EQ(Random::insideUnitSphere(), reference.insideUnitSphere());
}

TEST(RandomSourceTest, ValueMapsTheTopTwentyFourBitsOntoBothEnds) {
  EXPECT_EQ(RandomSource::UnitFromBits(0), 0.0f);
  EXPECT_EQ(RandomSource::UnitFromBits(0xFFu), 0.0f);  // the low 8 bits do not count
  EXPECT_EQ(RandomSource::UnitFromBits(0xFFFFFFFFu), 1.0f);
  EXPECT_EQ(RandomSource::UnitFromBits(0xFFFFFF00u), 1.0f);
  // The top 24 bits form a whole number from 0 to 16777215, which is divided by 16777215 so that
  // both 0 and 1 can occur; 0x100 stands for the number 1, the smallest step.
  EXPECT_EQ(RandomSource::UnitFromBits(0x100u), 1.0f / 16777215.0f);
  // This is 16777214, one step below the top, and it must not round up to 1.
  EXPECT_LT(RandomSource::UnitFromBits(0xFFFFFE00u), 1.0f);
  EXPECT_NEAR(RandomSource::UnitFromBits(0x80000000u), 0.5f, 1e-6f);
  // Monotonic over a sweep of the bit patterns.
  float last = -1;
  // The counter has 64 bits because a 32-bit one would wrap round and never pass 0xFFFFFFFF, so
  // the loop would not end.
  for (uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 0x00F0F0F1u) {
    const float v = RandomSource::UnitFromBits(static_cast<uint32_t>(bits));
    EXPECT_GE(v, last);
    EXPECT_LE(v, 1.0f);
    last = v;
  }
  RandomSource r(5);
  float lo = 1, hi = 0;
  for (float v : Values(r, kDraws)) {
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  // Of 20000 even draws about 20 fall in the lowest thousandth and as many in the highest.
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 0.999f);
}

TEST(RandomSourceTest, FloatRangeIncludesBothEndsAndNothingBeyond) {
  struct Case {
    float min, max;
  };
  const Case cases[] = {{0.1f, 0.7f}, {-3.3f, 1.1f},  {0.5f, 1.5f}, {5, 1},
                        {2, 2},       {-0.3f, -0.1f}, {1e-3f, 1e6f}};
  RandomSource r(11);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.min << " .. " << c.max);
    const float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
    // Fraction 0 gives the first argument and 1 the second even when they are reversed: for {5, 1}
    // that is 5 and then 1.
    EXPECT_EQ(RandomSource::RangeAt(c.min, c.max, 0.0f), c.min);
    EXPECT_EQ(RandomSource::RangeAt(c.min, c.max, 1.0f), c.max);
    // Each i lowers the 24-bit number by one, so this walks through the 1001 fractions closest to
    // 1, where rounding could carry the result past the end.
    for (int i = 0; i <= 1000; ++i) {
      const float v =
          RandomSource::RangeAt(c.min, c.max, RandomSource::UnitFromBits(0xFFFFFFFFu - i * 0x100u));
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
    }
    for (int i = 0; i < 2000; ++i) {
      const float v = r.Range(c.min, c.max);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
    }
  }
  EXPECT_NEAR(RandomSource::RangeAt(0.5f, 1.5f, 0.5f), 1.0f, 1e-6f);
}

TEST(RandomSourceTest, IntRangeNeverReturnsItsMaximum) {
  RandomSource r(3);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = r.Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  for (int i = 0; i < 100; ++i) EXPECT_EQ(r.Range(7, 8), 7);
  // An empty or reversed range gives its first argument.
  EXPECT_EQ(r.Range(4, 4), 4);
  EXPECT_EQ(r.Range(9, 2), 9);
  for (int i = 0; i < 1000; ++i) {
    // The width of this range, 4294967295, does not fit in an int, so a width computed as int
    // would overflow.
    const int v = r.Range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
  }
  // Each of ten values turns up about equally often.
  int counts[10] = {};
  for (int i = 0; i < kDraws; ++i) ++counts[r.Range(0, 10)];
  // About 2000 are expected for each value, with 400 allowed either way.
  for (int n : counts) EXPECT_NEAR(n, kDraws / 10, kDraws / 50);
}

TEST(RandomSourceTest, PointsStayInsideTheUnitShapes) {
  RandomSource r(17);
  double sphere_r = 0, circle_r = 0;
  Vector3 mean_dir(0);
  for (int i = 0; i < kDraws; ++i) {
    const float s = glm::length(r.insideUnitSphere());
    ASSERT_LE(s, 1.0f);
    sphere_r += s;
    const float c = glm::length(r.insideUnitCircle());
    ASSERT_LE(c, 1.0f);
    circle_r += c;
    const Vector3 on = r.onUnitSphere();
    ASSERT_NEAR(glm::length(on), 1.0f, 1e-5f);
    mean_dir += on;
  }
  // Filled evenly: mean radius 3/4 in a ball and 2/3 in a disc; no preferred direction.
  EXPECT_NEAR(sphere_r / kDraws, 0.75, 0.01);
  // In an even filling the share of points within radius r is r cubed for the ball and r squared
  // for the disc, which gives these means. Drawing the radius itself evenly would give 1/2 and
  // fail.
  EXPECT_NEAR(circle_r / kDraws, 2.0 / 3.0, 0.01);
  // Even directions cancel out: the mean of 20000 unit vectors is typically about 1 / sqrt(20000),
  // or 0.007, long.
  EXPECT_LT(glm::length(mean_dir / float(kDraws)), 0.03f);
}

TEST(RandomSourceTest, RotationsAreNormalisedAndSpreadEvenly) {
  RandomSource r(23);
  Vector3 mean_forward(0);
  for (int i = 0; i < kDraws; ++i) {
    const Quaternion q = r.rotationUniform();
    ASSERT_NEAR(glm::length(q), 1.0f, 1e-5f);
    // Evenly spread rotations carry one fixed vector evenly over the sphere, so its mean has to be
    // close to zero as well.
    mean_forward += q * Vector3(0, 0, 1);
  }
  EXPECT_LT(glm::length(mean_forward / float(kDraws)), 0.03f);
}

}  // namespace
}  // namespace valdrek
