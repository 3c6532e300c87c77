/*
 * Steps an engine with one AimTurret and reads the object's forward vector, once with a turn speed
 * and once without.
 */
#include "engine/aim/aim_turret.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace valdrek {
namespace {

TEST(AimTurretTest, TurnsTowardItsTargetAtItsSpeed) {
  Engine engine;
  GameObject& go = engine.CreateGameObject("Turret");
  auto& turret = go.AddComponent<AimTurret>();
  turret.turnSpeed = 90;                // degrees per second
  turret.SetTarget(Vector3(10, 0, 0));  // a quarter turn to the right
  // 30 frames of 1/60 s at 90 degrees per second turn 45 degrees.
  engine.Run(30);                       // half a second: half way
  const Vector3 f = go.transform().forward();
  EXPECT_NEAR(f.x, std::sqrt(0.5f), 1e-2f);
  EXPECT_NEAR(f.z, std::sqrt(0.5f), 1e-2f);
  // 40 more frames allow 60 degrees where 45 are left, so the turn must stop at the target.
  engine.Run(40);
  EXPECT_NEAR(go.transform().forward().x, 1, 1e-4f);
}

TEST(AimTurretTest, WithoutASpeedItFacesTheTargetAtOnce) {
  Engine engine;
  GameObject& go = engine.CreateGameObject("Turret");
  auto& turret = go.AddComponent<AimTurret>();
  // The small z keeps the direction from being exactly parallel to the up axis.
  turret.SetTarget(Vector3(0, 5, 0) + Vector3(0, 0, 0.0001f));
  engine.Step();
  EXPECT_NEAR(go.transform().forward().y, 1, 1e-3f);
}

}  // namespace
}  // namespace valdrek
