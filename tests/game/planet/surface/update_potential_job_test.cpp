/*
 * Checks how the scalar field is sampled: a sphere term falling linearly from 1 at the centre to 0
 * at the radius, less a linear fall for the impacts that reach the sample. Small fields with
 * hand-computed values pin down the formula and its limits, and random impact storms are then
 * compared bit for bit with the plain reference loop. The last tests keep one job through several
 * rounds of Prepare and Run, where Prepare sets the grid, sphere and impacts and Run fills the
 * array. They check that added impacts cause only a local resampling, and that a change of
 * anything else still gives the field of a fresh build.
 */
#include "game/planet/surface/update_potential_job.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "tests/game/planet/surface/case_names.h"
#include "tests/game/planet/surface/impact_storm.h"
#include "tests/game/planet/surface/surface_reference.h"

namespace valdrek {
namespace {

using reference::FirstDifference;

// x runs slowest, so n must be the field's sample count along y and z; the default suits the 10 x
// 10 x 10 fields. Sample (5, 5, 5) is element 555.
ScalarFieldPoint At(const ScalarField& field, int x, int y, int z, int n = 10) {
  return field[static_cast<size_t>((x * n + y) * n + z)];
}

// The build shifts the mesh-local centre by half the sample counts, so (0, 0, 0) becomes grid (5,
// 5, 5). A spacing of 1 makes sample indices and positions the same numbers, which the expected
// values rely on.
ScalarField DefaultField(std::vector<Impact> impacts = {}, float radius = 15) {
  return BuildScalarField(10, 10, 10, 1.0f, Vector3(0, 0, 0), radius, impacts);
}

TEST(UpdatePotentialJobTest, LinearIndexRunsZFastest) {
  const SampleGrid grid{10, 10, 10};
  EXPECT_EQ(grid.GetCoordsFromLinear(123), glm::ivec3(1, 2, 3));
  EXPECT_EQ(grid.GetLinearIndex(1, 2, 3), 123);
  // Three different counts, so that using the wrong axis's count in either conversion breaks the
  // round trip.
  const SampleGrid odd{3, 4, 5};
  for (int i = 0; i < odd.SampleCount(); ++i) {
    const glm::ivec3 c = odd.GetCoordsFromLinear(i);
    EXPECT_EQ(odd.GetLinearIndex(c.x, c.y, c.z), i);
  }
  const SampleGrid flat{4, 3, 1};
  for (int i = 0; i < flat.SampleCount(); ++i) EXPECT_EQ(flat.GetCoordsFromLinear(i).z, 0);
}

TEST(UpdatePotentialJobTest, UntouchedSphereFallsFromOneAtTheCentre) {
  const ScalarField field = DefaultField();
  ASSERT_EQ(field.size(), 1000u);
  EXPECT_EQ(At(field, 5, 5, 5).potential, 1.0f);
  EXPECT_EQ(At(field, 5, 5, 5).position, Vector3(5, 5, 5));
  const float corner = At(field, 0, 0, 0).potential;
  // The corner is 5 away on each axis, sqrt(75) = 8.66 in all, which leaves 1 - 0.577 = 0.423.
  EXPECT_FLOAT_EQ(corner, 1.0f - std::sqrt(75.0f) / 15.0f);
  EXPECT_NEAR(corner, 0.42f, 0.005f);
  for (const ScalarFieldPoint& p : field) EXPECT_FALSE(p.impacted);
}

TEST(UpdatePotentialJobTest, SamplesAtOrBeyondTheRadiusAreZero) {
  // Sample (0, 5, 5) lies exactly 5 from the centre (5, 5, 5).
  EXPECT_EQ(At(DefaultField({}, 5), 0, 5, 5).potential, 0.0f);
  // The bare formula would give 1 - 5/4 = -0.25 here; the sphere term stops at 0, so only impacts
  // can make a potential negative.
  EXPECT_EQ(At(DefaultField({}, 4), 0, 5, 5).potential, 0.0f);
  EXPECT_EQ(At(DefaultField({}, 4), 0, 0, 0).potential, 0.0f);
}

TEST(UpdatePotentialJobTest, ImpactsOfNoPowerAreSkipped) {
  // Mesh-local (0, 0, 0) is sample (5, 5, 5): a power of 0 there would give 1 - 0/0.
  const ScalarField untouched = DefaultField();
  // NaN compares false with everything, so a test for power <= 0 alone would let it through and
  // spoil the samples.
  for (const float power : {0.0f, -0.0f, -2.0f, std::nanf("")}) {
    const ScalarField field = DefaultField({Impact({0, 0, 0}, power, 1)});
    EXPECT_EQ(FirstDifference(field, untouched), -1) << power;
    // The single-sample path must skip the impact as well. Its point is a grid position, so
    // mesh-local (0, 0, 0) is passed as (5, 5, 5).
    UpdatePotentialJob job(10, 10, 10, 1, Vector3(0, 0, 0), 15,
                           std::vector{Impact({0, 0, 0}, power, 1)});
    bool impacted = false;
    EXPECT_EQ(job.GetPotential(Vector3(5, 5, 5), impacted), 1.0f) << power;
    EXPECT_FALSE(impacted) << power;
  }
}

TEST(UpdatePotentialJobTest, SpacingScalesPositionsButNotTheShift) {
  const ScalarField field = BuildScalarField(10, 10, 10, 0.5f, Vector3(0, 0, 0), 15, {});
  EXPECT_EQ(At(field, 9, 1, 3).position, Vector3(4.5f, 0.5f, 1.5f));
  // The sphere centre still sits at grid (5, 5, 5): the sample 9 x 0.5 = 4.5 is 0.5 from it.
  EXPECT_FLOAT_EQ(At(field, 9, 9, 9).potential, 1.0f - std::sqrt(0.75f) / 15.0f);
}

TEST(UpdatePotentialJobTest, ImpactLowersByOneAtItsCentreAndZeroAtItsReach) {
  // Mesh-local (0, 0, 0) is grid (5, 5, 5).
  const ScalarField field = DefaultField({Impact(Vector3(0, 0, 0), 2, 1)});
  // The sphere term is 1 at its centre and the impact takes 1 - 0/2 = 1 from it.
  EXPECT_EQ(At(field, 5, 5, 5).potential, 0.0f);
  EXPECT_TRUE(At(field, 5, 5, 5).impacted);
  // Exactly the reach away: marked, and the sphere term stays.
  EXPECT_TRUE(At(field, 7, 5, 5).impacted);
  EXPECT_EQ(At(field, 7, 5, 5).potential, 1.0f - 2.0f / 15.0f);
  // The mark depends on distance, not on a changed potential: 2 away still counts as reached
  // although 1 - 2/2 takes nothing, 3 away does not.
  EXPECT_FALSE(At(field, 8, 5, 5).impacted);
  EXPECT_EQ(At(field, 8, 5, 5).potential, 1.0f - 3.0f / 15.0f);
  // Halfway: loses one half.
  EXPECT_FLOAT_EQ(At(field, 6, 5, 5).potential, 1.0f - 1.0f / 15.0f - 0.5f);
}

TEST(UpdatePotentialJobTest, OverlappingImpactsAddUpBelowZero) {
  const ScalarField field =
      DefaultField({Impact(Vector3(0, 0, 0), 2, 1), Impact(Vector3(1, 0, 0), 2, 2)});
  // The first impact takes 1, and the second, 1 away with a reach of 2, takes 1 - 1/2 = 0.5. The
  // sum is not held at 0.
  const ScalarFieldPoint& p = At(field, 5, 5, 5);
  EXPECT_TRUE(p.impacted);
  EXPECT_EQ(p.potential, 1.0f - 1.0f - 0.5f);
  EXPECT_LT(p.potential, 0.0f);
}

TEST(UpdatePotentialJobTest, ImpactsOutsideTheSphereGoNegative) {
  // A sphere of radius 3 ends well inside the grid; the impact sits on grid corner (9, 9, 9).
  const ScalarField field = DefaultField({Impact(Vector3(4, 4, 4), 2, 1)}, 3);
  // The sample is sqrt(48) = 6.93 from the centre, beyond the radius of 3, so the sphere gives 0
  // and the impact's full 1 is left as -1.
  EXPECT_EQ(At(field, 9, 9, 9).potential, -1.0f);
  EXPECT_TRUE(At(field, 9, 9, 9).impacted);
  EXPECT_EQ(At(field, 9, 9, 8).potential, -0.5f);
}

TEST(UpdatePotentialJobTest, ThinAndEmptyGrids) {
  const ScalarField flat = BuildScalarField(4, 3, 1, 1.0f, Vector3(0, 0, 0), 15, {});
  ASSERT_EQ(flat.size(), 12u);
  for (const ScalarFieldPoint& p : flat) EXPECT_EQ(p.position.z, 0.0f);
  // A count of zero or below on one axis is enough to empty the field. The impact is there so that
  // its handling meets such grids too.
  const int counts[][3] = {{0, 10, 10}, {10, 0, 10}, {10, 10, 0}, {-3, 10, 10}};
  for (const auto& n : counts) {
    const std::vector<Impact> impacts = {Impact(Vector3(0, 0, 0), 2, 1)};
    EXPECT_TRUE(BuildScalarField(n[0], n[1], n[2], 1, Vector3(0, 0, 0), 15, impacts).empty());
  }
}

TEST(UpdatePotentialJobTest, SingleSamplesAgreeWithTheWholeBuild) {
  const std::vector<Impact> impacts = {Impact(Vector3(1, 2, -3), 2.5f, 1),
                                       Impact(Vector3(-4, 0, 1), 1.5f, 2)};
  UpdatePotentialJob job(9, 7, 8, 0.75f, Vector3(0.5f, 0, -1), 4, impacts);
  // Half of 9, 7 and 8 is added to the centre; the spacing of 0.75 has no part in it.
  EXPECT_EQ(job.center(), Vector3(0.5f + 4.5f, 3.5f, -1.0f + 4.0f));
  const ScalarField all = job.Run();
  ASSERT_EQ(all.size(), 9u * 7u * 8u);
  // Written into a used, larger array: the same samples, and only as many.
  ScalarField reused;
  reused.Resize(SampleGrid{20, 10, 10}, 2);
  // Stale values no build would leave everywhere: a sample that is skipped, or lowered without
  // being reset first, shows up in the comparison, and a size left at 2000 instead of 504 does
  // too.
  std::fill(reused.potentials.begin(), reused.potentials.end(), -5.0f);
  std::fill(reused.impacted.begin(), reused.impacted.end(), uint8_t{1});
  BuildScalarField(9, 7, 8, 0.75f, Vector3(0.5f, 0, -1), 4, impacts, reused);
  EXPECT_EQ(FirstDifference(reused, all), -1);
  for (int i = 0; i < static_cast<int>(all.size()); i += 37) {
    EXPECT_TRUE(reference::SameBits(job.Execute(i), all[static_cast<size_t>(i)]));
  }
}

// One storm over a cube of n samples per axis; the sphere centre is mesh-local, as in the build
// call.
struct StormCase {
  int n;
  float gridSize;
  Vector3 sphereCenter;
  float sphereRadius;
  int impacts;
};

class ScalarFieldStormTest : public ::testing::TestWithParam<StormCase> {};

TEST_P(ScalarFieldStormTest, MatchesThePlainLoopBitForBit) {
  const StormCase c = GetParam();
  // The first argument differs between the cases, for example 10300 for n = 10 with 300 impacts.
  // Half the sphere radius is where the untouched potential has fallen to 0.5.
  const std::vector<Impact> impacts = testing_support::ImpactStorm(
      static_cast<uint32_t>(c.n * 1000 + c.impacts), c.impacts, c.n, c.sphereRadius * 0.5f);
  const ScalarField fast =
      BuildScalarField(c.n, c.n, c.n, c.gridSize, c.sphereCenter, c.sphereRadius, impacts);
  const std::vector<ScalarFieldPoint> plain = reference::BuildScalarField(
      c.n, c.n, c.n, c.gridSize, c.sphereCenter, c.sphereRadius, impacts);
  // A failure reports the linear index of the first differing sample, which GetCoordsFromLinear
  // turns back into grid coordinates.
  EXPECT_EQ(FirstDifference(fast, plain), -1);
  int impacted = 0, negative = 0;
  for (const ScalarFieldPoint& p : fast) {
    impacted += p.impacted;
    negative += p.potential < 0;
  }
  // The storm really reaches the field.
  EXPECT_GT(impacted, static_cast<int>(fast.size()) / 20);
  // The sphere term never drops below 0, so a negative sample proves that impacts were subtracted.
  EXPECT_GT(negative, 0);
}

TEST(UpdatePotentialJobTest, OddSpacingsStillMatchThePlainLoop) {
  // Spacing is used as it stands: negative, zero and tiny spacings take other index boxes.
  for (const float gridSize : {-0.75f, 0.0f, 1e-3f, 3.0f}) {
    const std::vector<Impact> impacts = testing_support::ImpactStorm(3, 150, 12, 4);
    // A spacing of 0 puts all samples at one position, and with -0.75 positions fall as indices
    // rise, so the range of samples an impact reaches cannot be had by a plain division with the
    // ends in the usual order. The unequal counts also expose swapped axes.
    const ScalarField fast = BuildScalarField(12, 11, 10, gridSize, Vector3(1, 0, -1), 7, impacts);
    const std::vector<ScalarFieldPoint> plain =
        reference::BuildScalarField(12, 11, 10, gridSize, Vector3(1, 0, -1), 7, impacts);
    EXPECT_EQ(FirstDifference(fast, plain), -1) << gridSize;
  }
}

// With n = 20 and spacing 0.5 the samples span 0 to 9.5 while the centre lies at (9.5, 10.25, 10),
// so that case covers a sphere cut off by the grid's edge.
INSTANTIATE_TEST_SUITE_P(Storms, ScalarFieldStormTest,
                         ::testing::Values(StormCase{10, 1.0f, Vector3(0, 0, 0), 15, 300},
                                           StormCase{24, 1.0f, Vector3(0, 0, 0), 16.8f, 600},
                                           StormCase{20, 0.5f, Vector3(-0.5f, 0.25f, 0), 9, 400},
                                           StormCase{17, 1.0f, Vector3(2, -1, 0), 12, 250}),
                         [](const ::testing::TestParamInfo<StormCase>& info) {
                           using testing_support::NamePart;
                           const StormCase& c = info.param;
                           // Test names must be unique and may hold only letters, digits and
                           // underscores, hence NamePart for values with signs and decimal points.
                           return "n" + std::to_string(c.n) + "_spacing" + NamePart(c.gridSize) +
                                  "_centre" + NamePart(c.sphereCenter.x) + "_" +
                                  NamePart(c.sphereCenter.y) + "_" + NamePart(c.sphereCenter.z) +
                                  "_radius" + NamePart(c.sphereRadius) + "_" +
                                  std::to_string(c.impacts) + "impacts";
                         });

}  // namespace
}  // namespace valdrek

namespace valdrek {
namespace {

TEST(UpdatePotentialJobTest, LaterBuildsResampleOnlyWhatNewImpactsReachAndMatchAFreshBuild) {
  const int n = 32;
  const std::vector<Impact> all = testing_support::ImpactStorm(5, 400, n, 11);
  UpdatePotentialJob job;
  ScalarField field;
  // The storm in growing batches, then one impact at a time, as carving adds them.
  for (const size_t count :
       {size_t{0}, size_t{150}, size_t{390}, size_t{391}, size_t{392}, size_t{392}, size_t{400}}) {
    // Each list is a prefix of the next, which is what lets the job keep its earlier samples. The
    // repeated 392 covers a round that adds nothing.
    const std::span<const Impact> impacts(all.data(), count);
    job.Prepare(n, n, n, 1, Vector3(0, 0, 0), 16, impacts);
    job.Run(field);
    EXPECT_EQ(FirstDifference(
                  field, reference::BuildScalarField(n, n, n, 1, Vector3(0, 0, 0), 16, impacts)),
              -1)
        << count;
  }
  // One more impact of power 2 reaches at most two cells of four samples on each axis.
  std::vector<Impact> more = all;
  // The copied list lives at another address, so the job has to recognise the earlier impacts by
  // value. The new one sits at grid (19.5, 14, 27) and reaches samples 18 to 21, 12 to 16 and 25
  // to 29.
  more.emplace_back(Vector3(3.5f, -2, 11), 2, 99);
  job.Prepare(n, n, n, 1, Vector3(0, 0, 0), 16, more);
  job.Run(field);
  // At most five neighbouring samples per axis touch at most two cells of four, so 2 x 2 x 2 = 8
  // is the limit. A full rebuild would go far past it.
  EXPECT_LE(job.CellsResampledLastRun(), 8);
  EXPECT_GE(job.CellsResampledLastRun(), 1);
  EXPECT_EQ(FirstDifference(field, BuildScalarField(n, n, n, 1, Vector3(0, 0, 0), 16, more)), -1);
  // Nothing new: nothing resampled.
  job.Prepare(n, n, n, 1, Vector3(0, 0, 0), 16, more);
  job.Run(field);
  EXPECT_EQ(job.CellsResampledLastRun(), 0);
}

TEST(UpdatePotentialJobTest, AnotherListOtherSettingsOrAnotherArrayBuildTheWholeField) {
  const int n = 20;
  std::vector<Impact> impacts = testing_support::ImpactStorm(9, 120, n, 7);
  UpdatePotentialJob job(n, n, n, 1, Vector3(0, 0, 0), 10, impacts);
  ScalarField field;
  job.Run(field);
  // Reads the field and the impact list by reference, so each call compares the latest run with a
  // plain build from the list as it stands then.
  const auto expectFresh = [&](int nX, float gridSize, float radius, const char* what) {
    EXPECT_EQ(FirstDifference(field, reference::BuildScalarField(
                                         nX, n, n, gridSize, Vector3(0, 0, 0), radius, impacts)),
              -1)
        << what;
  };
  // An earlier impact changed: not the same list extended.
  impacts[3].impactPower += 1;
  job.Prepare(n, n, n, 1, Vector3(0, 0, 0), 10, impacts);
  job.Run(field);
  expectFresh(n, 1, 10, "changed impact");
  // A shorter list.
  impacts.resize(60);
  // What the 60 dropped impacts had taken away must come back, which looking only at added impacts
  // could not do.
  job.Prepare(n, n, n, 1, Vector3(0, 0, 0), 10, impacts);
  job.Run(field);
  expectFresh(n, 1, 10, "shorter list");
  // Other settings.
  job.Prepare(n, n, n, 0.5f, Vector3(0, 0, 0), 10, impacts);
  job.Run(field);
  expectFresh(n, 0.5f, 10, "spacing");
  job.Prepare(n, n, n, 0.5f, Vector3(0, 0, 0), 12, impacts);
  job.Run(field);
  expectFresh(n, 0.5f, 12, "radius");
  // One more sample along x also moves the centre from 10 to 10.5, so kept potentials would be
  // wrong even where the old and new grids overlap.
  job.Prepare(n + 1, n, n, 0.5f, Vector3(0, 0, 0), 12, impacts);
  job.Run(field);
  expectFresh(n + 1, 0.5f, 12, "counts");
  // Another array, or the same one written by someone else to another size.
  ScalarField other;
  other.Resize(SampleGrid{7, 1, 1}, 1);
  std::fill(other.potentials.begin(), other.potentials.end(), 9.0f);
  // Without a new Prepare, Run uses the last settings, 21 x 20 x 20 samples. That the job's inputs
  // are unchanged must not be taken to mean that this array is already filled.
  job.Run(other);
  EXPECT_EQ(FirstDifference(other, field), -1);
  // Both arrays are cut to the same length, since they hold one entry per sample side by side. The
  // other field, just checked, now serves as the expected result.
  field.potentials.resize(5);
  field.impacted.resize(5);
  job.Run(field);
  EXPECT_EQ(FirstDifference(field, other), -1);
}

}  // namespace
}  // namespace valdrek
