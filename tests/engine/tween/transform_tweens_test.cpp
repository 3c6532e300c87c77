/*
 * Runs moves, jumps, paths, rotations, scales, punches and shakes on real transforms and compares
 * the resulting pose with values worked out by hand. Each test builds its own Engine, creates
 * objects, starts tweens and then advances whole frames with Run or Step; the default engine runs
 * 60 frames to a second, so Run(30) is half a second. Tweens write to the transform while the
 * engine steps, so poses are read only between steps. Most tests set a linear ease, which makes
 * the value at a given frame a plain fraction of the way. ShakeRun records a whole shake so that
 * runs with different seeds can be compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "engine/tween/vibration_tween.h"
#include "tests/engine/tween/tween_test_support.h"

namespace valdrek {
namespace {

using testing::AngleBetween;
using testing::ExpectVecNear;

// The parent stands at x = 10, which separates the two spaces: reaching world 0 needs local x =
// -10, while local (1, 2, 3) ends at world (11, 2, 3).
TEST(TransformTweensTest, MoveWorksInWorldOrLocalSpace) {
  Engine engine;
  GameObject& parent = engine.CreateGameObject("parent");
  parent.transform().set_position({10, 0, 0});
  GameObject& a = engine.CreateGameObject("a", &parent.transform());
  GameObject& b = engine.CreateGameObject("b", &parent.transform());
  DOMove(a.transform(), {0, 0, 0}, 0.5f);
  DOLocalMove(b.transform(), {1, 2, 3}, 0.5f);
  engine.Run(30);
  ExpectVecNear(a.transform().position(), {0, 0, 0});
  ExpectVecNear(a.transform().localPosition(), {-10, 0, 0});
  ExpectVecNear(b.transform().position(), {11, 2, 3});
}

TEST(TransformTweensTest, SingleAxisMovesLeaveTheOtherAxesToOthers) {
  Engine engine;
  GameObject& go = engine.CreateGameObject("go");
  go.transform().set_localPosition({1, 2, 3});
  DOLocalMoveY(go.transform(), 10, 1).SetEase(TweenEase::Linear);
  // Both tweens run on the same transform at once, so each must write only its own axis. Halfway,
  // x is 1 + (-5 - 1) / 2 = -2 and y is 2 + (10 - 2) / 2 = 6; a tween writing the whole vector
  // would undo the other, and z would not be sure to stay 3.
  DOMoveX(go.transform(), -5, 1).SetEase(TweenEase::Linear);
  engine.Run(30);
  ExpectVecNear(go.transform().localPosition(), {-2, 6, 3});
  engine.Run(30);
  ExpectVecNear(go.transform().localPosition(), {-5, 10, 3});
}

TEST(TransformTweensTest, JumpArcsRiseByThePowerAndLandOnTheTarget) {
  struct Case {
    int jumps;
    float power;
    TweenEase ease;
  };
  const Case cases[] = {{1, 2, TweenEase::Linear},
                        {2, 3, TweenEase::Linear},
                        {1, 4, TweenEase::Unset},
                        {3, 1, TweenEase::InOutSine}};
  for (const Case& c : cases) {
    Engine engine;
    GameObject& go = engine.CreateGameObject("icon");
    // The jump starts and ends at height 1 rather than 0, so the arc has to be added to the base
    // height; the loop below subtracts that 1 again.
    go.transform().set_position({0, 1, 0});
    bool done = false;
    DOJump(go.transform(), {10, 1, 0}, c.power, c.jumps, 1).SetEase(c.ease).OnComplete([&] {
      done = true;
    });
    float highest = 0;
    int landings = 0;
    float previous_height = 0;
    bool rising = true;
    for (int f = 0; f < 60; ++f) {
      engine.Step();
      const float h = go.transform().position().y - 1;
      EXPECT_GE(h, -1e-4f);
      highest = std::max(highest, h);
      // A landing shows up as a fall followed by a rise. The last touchdown has no rise after it
      // and is not counted, so three jumps give two landings.
      if (rising && h < previous_height) rising = false;
      if (!rising && h > previous_height) {
        ++landings;
        rising = true;
      }
      previous_height = h;
    }
    EXPECT_TRUE(done);
    ExpectVecNear(go.transform().position(), {10, 1, 0});
    // Frames sample the arc at fixed moments and may step over its exact peak, hence the one
    // percent of slack below the power. The next check allows almost none above it.
    EXPECT_NEAR(highest, c.power, c.power * 0.01f) << c.jumps << " jumps";
    EXPECT_LE(highest, c.power + 1e-4f);
    EXPECT_EQ(landings, c.jumps - 1) << "arcs between start and end";
  }
}

// Two arcs in one second take 30 frames each, so the peaks fall on frames 15 and 45 and the
// landing between them on frame 30. The x position advances evenly all the while: 2.5, 5, 7.5.
TEST(TransformTweensTest, LinearJumpPeaksHalfwayAlongEachArc) {
  Engine engine;
  GameObject& go = engine.CreateGameObject("ship");
  DOJump(go.transform(), {10, 0, 0}, 3, 2, 1).SetEase(TweenEase::Linear);
  engine.Run(15);
  ExpectVecNear(go.transform().position(), {2.5f, 3, 0});
  engine.Run(15);
  ExpectVecNear(go.transform().position(), {5, 0, 0});
  engine.Run(15);
  ExpectVecNear(go.transform().position(), {7.5f, 3, 0});
}

// The target is read in the parent's space. Taken as a world position, it would leave the ship at
// x = 0 instead of 100.
TEST(TransformTweensTest, LocalJumpMovesTheLocalPosition) {
  Engine engine;
  GameObject& parent = engine.CreateGameObject("pool manager");
  parent.transform().set_position({100, 0, 0});
  GameObject& go = engine.CreateGameObject("ship", &parent.transform());
  DOLocalJump(go.transform(), {0, 0, 4}, 2, 1, 0.5f);
  engine.Run(30);
  ExpectVecNear(go.transform().localPosition(), {0, 0, 4});
  ExpectVecNear(go.transform().position(), {100, 0, 4});
}

TEST(TransformTweensTest, PathRunsThroughItsPointsAtConstantSpeedAndLooksAhead) {
  Engine engine;
  GameObject& go = engine.CreateGameObject("ship");
  go.transform().set_position({0, 0, 0});
  bool done = false;
  // The two legs are 10 units each, so 20 units in 2 s make 10 units a second, or 5 units for each
  // Run(30).
  DOPath(go.transform(), {{10, 0, 0}, {10, 0, 10}}, 2, TweenPathType::Linear, TweenPathMode::Full3D)
      .SetEase(TweenEase::Linear)
      .SetLookAt(0.01f)
      .OnComplete([&] { done = true; });
  engine.Run(30);  // a quarter of 20 units: on the first leg, facing +X
  ExpectVecNear(go.transform().position(), {5, 0, 0});
  ExpectVecNear(go.transform().forward(), {1, 0, 0});
  engine.Run(30);
  // This is the corner between the legs, where the position gets a looser tolerance and the facing
  // is left unchecked because it is about to change from +X to +Z.
  ExpectVecNear(go.transform().position(), {10, 0, 0}, 1e-3f);
  engine.Run(30);  // on the second leg, facing +Z
  ExpectVecNear(go.transform().position(), {10, 0, 5});
  ExpectVecNear(go.transform().forward(), {0, 0, 1});
  engine.Run(30);
  EXPECT_TRUE(done);
  ExpectVecNear(go.transform().position(), {10, 0, 10});
  ExpectVecNear(go.transform().forward(), {0, 0, 1});  // still facing along the last stretch
}

TEST(TransformTweensTest, PathStartsWhereTheObjectStandsWhenItStarts) {
  Engine engine;
  GameObject& go = engine.CreateGameObject("ship");
  go.transform().set_position({0, 0, 0});
  const Quaternion turned = math::Euler(0, 45, 0);
  go.transform().set_rotation(turned);
  // Relative points; no look-ahead, so the rotation stays.
  DOPath(go.transform(), {{0, 0, 4}}, 1, TweenPathType::CatmullRom, TweenPathMode::Full3D)
      .SetRelative()
      .SetDelay(0.5f)
      .SetEase(TweenEase::Linear);
  engine.Run(10);
  // Moves the ship while the path still waits out its 30 frames of delay. The relative point must
  // be added to this place, giving an end of (1, 1, 5); a start taken at creation would end at (0,
  // 0, 4).
  go.transform().set_position({1, 1, 1});
  // Ten frames have passed, so 20 of these finish the delay and 30 cover half of the path: 2 of
  // the 4 units, from z = 1 to z = 3.
  engine.Run(50);
  ExpectVecNear(go.transform().position(), {1, 1, 3}, 1e-3f);
  engine.Run(30);
  ExpectVecNear(go.transform().position(), {1, 1, 5});
  EXPECT_LT(AngleBetween(go.transform().rotation(), turned), 0.01f);
}

TEST(TransformTweensTest, PathModesChooseTheTurnAxis) {
  struct Case {
    TweenPathMode mode;
    Vector3 forward;  // after half the climb along +X and up
    Vector3 right;
  };
  // Each component of the unit vector along (1, 1, 0), the direction of the climb: the square root
  // of one half.
  const float s = 0.70710678f;
  const Case cases[] = {
      {TweenPathMode::Full3D, {s, s, 0}, {0, 0, -1}},
      {TweenPathMode::Ignore, {s, s, 0}, {0, 0, -1}},
      {TweenPathMode::TopDown2D, {1, 0, 0}, {0, 0, -1}},      // yaw only
      {TweenPathMode::Sidescroller2D, {0, 0, 1}, {s, s, 0}},  // roll only: right follows
  };
  for (const Case& c : cases) {
    Engine engine;
    GameObject& go = engine.CreateGameObject("ship");
    DOPath(go.transform(), {{10, 10, 0}}, 1, TweenPathType::Linear, c.mode)
        .SetEase(TweenEase::Linear)
        .SetLookAt(0.01f);
    // Any moment on the single straight leg would give the same direction. Forward and right are
    // both checked because together they fix the whole rotation; forward alone would leave the
    // roll open.
    engine.Run(30);
    ExpectVecNear(go.transform().forward(), c.forward);
    ExpectVecNear(go.transform().right(), c.right);
  }
}

TEST(TransformTweensTest, WorldAxisAddSpinsAboutWorldUpUnderATiltedParent) {
  Engine engine;
  GameObject& parent = engine.CreateGameObject("ring parent");
  parent.transform().set_rotation(math::Euler(30, 0, 0));
  GameObject& ring = engine.CreateGameObject("ring", &parent.transform());
  ring.transform().set_localRotation(math::Euler(0, 0, 20));
  GameObject& ship = engine.CreateGameObject("ship", &ring.transform());
  ship.transform().set_localPosition({3, 0, 0});
  // Taken in world space, so it holds the parent's tilt as well as the ring's own roll. The
  // expected rotations below put the turn in front of it, which turns the tilted ring about the
  // world's up axis and not about the parent's.
  const Quaternion start = ring.transform().rotation();

  DOLocalRotate(ring.transform(), {0, 360, 0}, 60, TweenRotateMode::WorldAxisAdd)
      .SetEase(TweenEase::Linear)
      .SetLoops(-1, TweenLoopType::Restart)
      .SetRelative();
  const struct {
    int seconds;
    // A full turn in 60 s is 6 degrees a second, so 15 s gives 90. The last sample lies ten whole
    // turns and 45 s in, which leaves 270 and would show any drift that builds up over the loops.
    float degrees;
  } samples[] = {{15, 90}, {30, 180}, {60, 0}, {75, 90}, {600 + 45, 270}};
  int elapsed = 0;
  for (const auto& sample : samples) {
    // Sample times count from the start, so only the seconds since the previous sample are run.
    engine.Run(60 * (sample.seconds - elapsed));
    elapsed = sample.seconds;
    const Quaternion expected = math::AngleAxis(sample.degrees, math::kUp) * start;
    EXPECT_LT(AngleBetween(ring.transform().rotation(), expected), 0.05f) << sample.seconds << " s";
    // The ship rides along at its place on the ring.
    ExpectVecNear(ship.transform().position(), ring.transform().TransformPoint({3, 0, 0}), 1e-3f);
    // The check above uses the ring's own transform and would also pass for a wrongly turned ring.
    // This one uses the expected rotation, and works without an offset because the ring and its
    // parent stand at the origin.
    ExpectVecNear(ship.transform().position(), expected * Vector3(3, 0, 0), 1e-3f);
  }
}

TEST(TransformTweensTest, LocalAxisAddSpinsAboutTheObjectsOwnAxes) {
  Engine engine;
  GameObject& go = engine.CreateGameObject("planet");
  const Quaternion start = math::Euler(30, 0, 0);
  go.transform().set_localRotation(start);
  const Vector3 up = go.transform().up();
  DOLocalRotate(go.transform(), {0, 360, 0}, 60, TweenRotateMode::LocalAxisAdd)
      .SetEase(TweenEase::Linear)
      .SetLoops(-1, TweenLoopType::Restart);
  engine.Run(60 * 15);
  // Here the turn stands behind the start rotation, so it happens about the object's own axes; the
  // world axis case has the two the other way round.
  EXPECT_LT(AngleBetween(go.transform().localRotation(), start * math::AngleAxis(90, math::kUp)),
            0.05f);
  ExpectVecNear(go.transform().up(), up, 1e-4f);  // turning about its own up keeps it
  engine.Run(60 * 45);
  EXPECT_LT(AngleBetween(go.transform().localRotation(), start), 0.05f);
}

TEST(TransformTweensTest, EulerRotationModes) {
  struct Case {
    const char* name;
    Vector3 start;
    Vector3 euler;
    TweenRotateMode mode;
    bool relative;
    float yaw_at_quarter;
    float yaw_at_end;
  };
  // Rotations are compared, not raw angles, so 360 counts as 0 and 405 as 45. From 350 to 30 the
  // short way is 40 degrees, and a quarter of it reaches 360. A relative 270 in Fast mode becomes
  // -90, so -22.5 at the quarter, while the beyond 360 mode keeps the full 720 and stands at 180.
  // The world add case adds its 180 to the starting 10 without SetRelative: 10 + 45 = 55, then
  // 190.
  const Case cases[] = {
      {"fast takes the short way", {0, 350, 0}, {0, 30, 0}, TweenRotateMode::Fast, false, 0, 30},
      {"fast relative", {0, 0, 0}, {0, 270, 0}, TweenRotateMode::Fast, true, -22.5f, -90},
      {"beyond 360", {0, 0, 0}, {0, 720, 0}, TweenRotateMode::FastBeyond360, false, 180, 0},
      {"beyond 360 relative",
       {0, 45, 0},
       {0, 360, 0},
       TweenRotateMode::FastBeyond360,
       true,
       135,
       45},
      {"world add", {0, 10, 0}, {0, 180, 0}, TweenRotateMode::WorldAxisAdd, false, 55, 190},
  };
  for (const Case& c : cases) {
    Engine engine;
    GameObject& go = engine.CreateGameObject("go");
    go.transform().set_eulerAngles(c.start);
    DORotate(go.transform(), c.euler, 1, c.mode).SetRelative(c.relative).SetEase(TweenEase::Linear);
    engine.Run(15);
    EXPECT_LT(AngleBetween(go.transform().rotation(), math::Euler(0, c.yaw_at_quarter, 0)), 0.05f)
        << c.name;
    engine.Run(45);
    EXPECT_LT(AngleBetween(go.transform().rotation(), math::Euler(0, c.yaw_at_end, 0)), 0.05f)
        << c.name;
  }
}

TEST(TransformTweensTest, IncrementalRotationKeepsAdding) {
  Engine engine;
  GameObject& go = engine.CreateGameObject("go");
  DOLocalRotate(go.transform(), {0, 0, 90}, 1, TweenRotateMode::LocalAxisAdd)
      .SetEase(TweenEase::Linear)
      .SetLoops(3, TweenLoopType::Incremental);
  // One and a half loops of 90 degrees make 135. If each loop began again from the start rotation,
  // this would read 45.
  engine.Run(90);
  EXPECT_LT(AngleBetween(go.transform().localRotation(), math::Euler(0, 0, 135)), 0.05f);
  engine.Run(90);
  EXPECT_LT(AngleBetween(go.transform().localRotation(), math::Euler(0, 0, 270)), 0.05f);
}

TEST(TransformTweensTest, QuaternionRotationTakesTheShortestTurn) {
  Engine engine;
  GameObject& go = engine.CreateGameObject("ship");
  const Quaternion target = math::Euler(0, 0, 90) * math::Euler(0, 90, 0);
  DORotateQuaternion(go.transform(), target, 1).SetEase(TweenEase::Linear);
  engine.Run(30);
  // The two quarter turns combine into a single turn of 120 degrees, so halfway the object must be
  // 60 degrees from the start. Reaching the target alone would not show that the turn took the
  // direct way at an even speed.
  EXPECT_NEAR(AngleBetween(go.transform().rotation(), math::Identity()),
              AngleBetween(target, math::Identity()) / 2, 0.05f);
  engine.Run(30);
  EXPECT_LT(AngleBetween(go.transform().rotation(), target), 0.05f);
}

TEST(TransformTweensTest, ScaleChangesTheLocalScale) {
  Engine engine;
  GameObject& go = engine.CreateGameObject("go");
  go.transform().set_localScale({0.1f, 0.1f, 0.1f});
  DOScale(go.transform(), 1, 0.5f).SetEase(TweenEase::Linear);
  engine.Run(15);
  ExpectVecNear(go.transform().localScale(), {0.55f, 0.55f, 0.55f});
  engine.Run(15);
  ExpectVecNear(go.transform().localScale(), {1, 1, 1});
  // The first scale tween has ended by now, so this one starts from (1, 1, 1) and the relative end
  // is (1, 1, 1) + (1, 0, -1) = (2, 1, 0).
  DOScale(go.transform(), {1, 0, -1}, 0.5f).SetRelative();
  engine.Run(30);
  ExpectVecNear(go.transform().localScale(), {2, 1, 0});
}

TEST(TransformTweensTest, PunchSwingsOutAndReturnsToTheStart) {
  Engine engine;
  GameObject& go = engine.CreateGameObject("button");
  go.transform().set_localPosition({1, 2, 3});
  bool done = false;
  DOPunchPosition(go.transform(), {0, 1, 0}, 1).OnComplete([&] { done = true; });
  float most = 0, least = 0;
  for (int f = 0; f < 60; ++f) {
    engine.Step();
    const Vector3 off = go.transform().localPosition() - Vector3(1, 2, 3);
    EXPECT_NEAR(off.x, 0, 1e-5f);
    EXPECT_NEAR(off.z, 0, 1e-5f);
    most = std::max(most, off.y);
    least = std::min(least, off.y);
  }
  EXPECT_TRUE(done);
  // Compared exactly, without a tolerance: a punch must put back the start value itself, or
  // repeated punches would slowly shift the object.
  EXPECT_EQ(go.transform().localPosition(), Vector3(1, 2, 3));
  EXPECT_GT(most, 0.9f);
  EXPECT_LE(most, 1.0f + 1e-5f);
  EXPECT_LT(least, -0.5f);  // full elasticity swings back past the start
}

TEST(TransformTweensTest, PunchElasticitySetsTheBackSwing) {
  Engine engine;
  GameObject& go = engine.CreateGameObject("go");
  // Two swings: out to the punch, back to -elasticity x the faded punch.
  DOPunchPosition(go.transform(), {2, 0, 0}, 1, 2, 0.5f).SetEase(TweenEase::Linear);
  engine.Run(20);
  // With two swings the second splits into three stretches of 20 frames. The first reaches the
  // full punch of 2; by the second peak the punch has faded to 1, and the elasticity of 0.5 makes
  // that -0.5; the third leads back to 0.
  EXPECT_NEAR(go.transform().localPosition().x, 2, 1e-3f);
  engine.Run(20);
  EXPECT_NEAR(go.transform().localPosition().x, -0.5f, 1e-3f);
  engine.Run(20);
  EXPECT_NEAR(go.transform().localPosition().x, 0, 1e-6f);
}

TEST(TransformTweensTest, EndlessPunchScalePulsesAndIsBackAtEveryLoopEnd) {
  Engine engine;
  GameObject& go = engine.CreateGameObject("hint");
  DOPunchScale(go.transform(), {0.1f, 0.1f, 0.1f}, 1, 1, 1)
      .SetEase(TweenEase::Linear)
      .SetLoops(-1, TweenLoopType::Restart);
  // One swing takes 30 frames out and 30 back. Going round three times shows that a restarted loop
  // begins from the original scale and does not pile up on the last one.
  for (int loop = 0; loop < 3; ++loop) {
    engine.Run(30);
    ExpectVecNear(go.transform().localScale(), {1.1f, 1.1f, 1.1f});
    engine.Run(30);
    ExpectVecNear(go.transform().localScale(), {1, 1, 1});
  }
}

TEST(TransformTweensTest, PunchRotationReturnsToTheStartRotation) {
  Engine engine;
  GameObject& go = engine.CreateGameObject("go");
  const Quaternion start = math::Euler(0, 40, 0);
  go.transform().set_localRotation(start);
  DOPunchRotation(go.transform(), {0, 0, 30}, 0.5f);
  engine.Run(10);
  EXPECT_GT(AngleBetween(go.transform().localRotation(), start), 1);
  engine.Run(20);
  // Very strict for this helper: a dot product a single float step below 1 already reads as about
  // 0.04 degrees, so the rotation must come back practically bit for bit.
  EXPECT_LT(AngleBetween(go.transform().localRotation(), start), 1e-3f);
}

std::vector<Vector3> ShakeRun(uint32_t seed, bool rotation) {
  EngineConfig config;
  // The seed has to be in the config before the engine is built from it. A fresh engine for each
  // run keeps earlier random draws from changing the result.
  config.seed = seed;
  Engine engine(config);
  GameObject& go = engine.CreateGameObject("camera");
  go.transform().set_localPosition({0, 5, -10});
  if (rotation) {
    DOShakeRotation(go.transform(), 1.5f, 90);
  } else {
    DOShakePosition(go.transform(), 0.5f, {0.3f, 0.3f, 0.3f}, 10, 90, true);
  }
  std::vector<Vector3> out;
  // The longer shake lasts 1.5 s, or 90 frames, so the last entries of both kinds are recorded
  // after the shake has ended.
  for (int f = 0; f < 95; ++f) {
    engine.Step();
    out.push_back(rotation ? go.transform().forward() : go.transform().localPosition());
  }
  return out;
}

TEST(TransformTweensTest, ShakeRepeatsForASeedAndReturnsToTheStart) {
  for (bool rotation : {false, true}) {
    const auto a = ShakeRun(7, rotation);
    const auto b = ShakeRun(7, rotation);
    const auto c = ShakeRun(8, rotation);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    const Vector3 rest = rotation ? math::kForward : Vector3(0, 5, -10);
    ExpectVecNear(a.back(), rest, 1e-5f);
    float most = 0;
    for (const Vector3& v : a) most = std::max(most, math::Distance(v, rest));
    // For rotations the distance is between two unit forward vectors, where 0.2 stands for a tilt
    // of about 11.5 degrees. Without this lower bound a shake that never moved would pass the
    // return check.
    EXPECT_GT(most, rotation ? 0.2f : 0.05f) << "it shook";
    if (!rotation) {
      for (const Vector3& v : a) {
        EXPECT_LE(std::abs(v.x - rest.x), 0.3f + 1e-5f);
        EXPECT_LE(std::abs(v.y - rest.y), 0.3f + 1e-5f);
        EXPECT_LE(std::abs(v.z - rest.z), 0.3f + 1e-5f);
      }
    }
  }
}

TEST(TransformTweensTest, ShakeRandomnessBoundsTheTurnBetweenShakes) {
  for (float randomness : {0.0f, 30.0f, 90.0f}) {
    Engine engine;
    GameObject& go = engine.CreateGameObject("camera");
    TweenHandle h = DOShakePosition(go.transform(), 2, 1, 10, randomness, false);
    engine.Step();
    const auto* shake = dynamic_cast<const VibrationTween*>(h.get());
    ASSERT_NE(shake, nullptr);
    const auto& offsets = shake->offsets();
    ASSERT_EQ(offsets.size(), 22u);  // zero, 20 shakes, zero
    float widest = 0;
    // Starts at the second shake and stops before the closing zero, since a zero offset has no
    // direction to measure an angle from.
    for (size_t i = 2; i + 1 < offsets.size(); ++i) {
      EXPECT_NEAR(math::Magnitude(offsets[i]), 1, 1e-4f);  // no fade-out
      // The previous offset is negated because a shake swings to the opposite side: randomness 0
      // is an exact reversal, and the angle measures how far the swing strays from it. With
      // lengths of 1 the dot product is the cosine; the clamp below keeps rounding past 1 from
      // turning acos into NaN.
      const float cos = glm::dot(offsets[i], -offsets[i - 1]);
      widest = std::max(widest, glm::degrees(std::acos(std::clamp(cos, -1.0f, 1.0f))));
    }
    EXPECT_LE(widest, randomness + 0.1f);
    // The upper bound alone would also accept swings that never stray, so some spread is required
    // too. At randomness 0 there is none to ask for.
    if (randomness > 0) {
      EXPECT_GT(widest, randomness * 0.5f);
    }
  }
}

TEST(TransformTweensTest, ShakeFadesOut) {
  Engine engine;
  GameObject& go = engine.CreateGameObject("camera");
  DOShakePosition(go.transform(), 1, 1, 10, 90, true).SetEase(TweenEase::Linear);
  float early = 0, late = 0;
  for (int f = 1; f <= 60; ++f) {
    engine.Step();
    const float d = math::Magnitude(go.transform().localPosition());
    // Single offsets vary, so the largest of the first 20 frames is compared with the largest of
    // the last 20.
    if (f <= 20) early = std::max(early, d);
    if (f > 40) late = std::max(late, d);
  }
  EXPECT_GT(early, late);
}

}  // namespace
}  // namespace valdrek
