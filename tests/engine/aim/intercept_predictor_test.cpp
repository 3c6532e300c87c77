/*
 * Checks the aim point computed for a moving target. PredictAimPoint gets the target's present and
 * last positions and derives its velocity from the current engine's frame time, so those tests
 * create an engine and step it first; the functions that take a velocity need no engine.
 */
#include "engine/aim/intercept_predictor.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"

namespace valdrek {
namespace {

TEST(InterceptPredictorTest, AMarkerAtRestIsAimedAtItself) {
  Engine engine;
  engine.Step();
  const Vector3 target{3, 4, 5};
  EXPECT_EQ(InterceptPredictor::PredictAimPoint(Vector3(0, 0, 0), target, target, 300), target);
}

TEST(InterceptPredictorTest, AMovingTargetIsLedSoThatTheProjectileMeetsIt) {
  Engine engine;  // 1/60 s frames
  engine.Step();
  const Vector3 shooter{0, 0, 0};
  const Vector3 target{0, 0, 100};
  const Vector3 velocity{10, 0, 0};
  // One frame back, so dividing the move by 1/60 s gives the velocity again.
  const Vector3 last = target - velocity / 60.0f;
  const Vector3 aim = InterceptPredictor::PredictAimPoint(shooter, target, last, 50);
  // The projectile flying at 50 toward `aim` arrives when the target does.
  const float t = math::Distance(shooter, aim) / 50;
  const Vector3 there = target + velocity * t;
  EXPECT_NEAR(math::Distance(aim, there), 0, 1e-2f);
  EXPECT_GT(aim.x, 0);
}

TEST(InterceptPredictorTest, ATargetThatCannotBeCaughtIsAimedAtWhereItIs) {
  const Vector3 target{0, 0, 10};
  // Flying away faster than the projectile: no positive intercept time.
  EXPECT_LT(InterceptPredictor::InterceptTime(Vector3(0, 0, 0), target, Vector3(0, 0, 100), 50), 0);
  EXPECT_EQ(InterceptPredictor::PredictAimPointWithVelocity(Vector3(0, 0, 0), target,
                                                            Vector3(0, 0, 100), 50),
            target);
}

TEST(InterceptPredictorTest, AFrameOfNoDurationDoesNotDivide) {
  Engine engine;
  // A time scale of 0 makes the frame last 0 s, so no velocity can be derived and the target
  // itself is the answer.
  engine.clock().set_timeScale(0);
  engine.Step();
  const Vector3 aim = InterceptPredictor::PredictAimPoint(Vector3(0, 0, 0), Vector3(1, 2, 3),
                                                          Vector3(0, 0, 0), 300);
  EXPECT_EQ(aim, Vector3(1, 2, 3));
}

}  // namespace
}  // namespace valdrek
