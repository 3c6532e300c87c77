/*
 * Tests the lightning bolt's line, damage and pooling. While the bolt is launched, a cast in each
 * stepped frame measures its length and deals the hits, and two timers separately redraw the
 * jagged chain and change the texture. Child bolts share the controller of the bolt that launches
 * them, and with it the latch that limits hits on the planet's body. Returning the bolt to the
 * pool must end the timers and clear the launch state, so that the clone can serve another ship.
 */
#include "game/weapons/weapon_lightning.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/pool/template_pool.h"
#include "engine/render/line_renderer.h"
#include "game/planet/planet_health.h"
#include "game/weapons/weapon_controller.h"
#include "tests/game/weapons/weapons_world.h"

namespace valdrek {
namespace {

using testing::Block;
using testing::kLane;
using testing::PoolNamed;

class WeaponLightningTest : public testing::WeaponsWorldTest {
 protected:
  // The lightning ship.
  WeaponController& Ship(Vector3 at = testing::kAway, Vector3 aim = testing::kAwayAim) {
    // By default the ship stands away from the lane, since the tests spawn the bolt there by hand
    // and need the ship only as its controller.
    return WeaponsWorldTest::Ship(9, at, aim);
  }
  WeaponLightning& Bolt(Vector3 at) {
    GameObject& clone = PoolNamed(world_, "LightningGunBeam").Spawn(at, math::Identity(), nullptr);
    return *clone.GetComponent<WeaponLightning>();
  }
};

struct ChainCase {
  // The cases fit length times points divided by 10, cut to a whole number, with two points as the
  // least: 95 * 3 / 10 is 28.5 and gives 28, 60 * 2 / 10 gives 12, and 5 * 3 / 10 is 1.5 and gives
  // 2.
  float length;
  int points;
  float amplitude;
  int expected;
  const char* name;
};

class LightningChainTest : public WeaponLightningTest,
                           public ::testing::WithParamInterface<ChainCase> {};

TEST_P(LightningChainTest, TheChainHasItsPointsEvenlyAlongTheBolt) {
  const ChainCase& p = GetParam();
  WeaponLightning& bolt = Bolt(kLane);
  bolt.Points = p.points;
  bolt.Amplitude = p.amplitude;
  bolt.beamLength = p.length;
  // Called directly, so the chain is built from the fields set above, with no launch, cast or
  // timer that could change beamLength first.
  bolt.OnOscillate();
  const std::vector<Vector3>& points = bolt.lineRenderer->positions();
  ASSERT_EQ(static_cast<int>(points.size()), p.expected);
  // Both ends are compared exactly: the jitter applies to inner points only, so the bolt stays
  // joined to its muzzle and its target.
  EXPECT_EQ(points.front(), Vector3(0, 0, 0));
  EXPECT_EQ(points.back(), Vector3(0, 0, p.length));
  // Visits the inner points alone, and none when the chain is a straight pair. With 28 points over
  // a length of 95 there are 27 gaps of about 3.52, so point 2 lies near 7.04. An amplitude of 0
  // forces x and y to 0.
  for (size_t k = 1; k + 1 < points.size(); ++k) {
    EXPECT_NEAR(points[k].z, p.length / static_cast<float>(p.expected - 1) * k, 1e-4f) << k;
    EXPECT_LE(std::abs(points[k].x), p.amplitude) << k;
    EXPECT_LE(std::abs(points[k].y), p.amplitude) << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Chains, LightningChainTest,
                         ::testing::Values(ChainCase{95, 3, 0.4f, 28, "Length95Points3"},
                                           ChainCase{5, 3, 0.4f, 2, "Length5IsAStraightPair"},
                                           ChainCase{60, 2, 0.0f, 12, "NoAmplitudeOnTheAxis"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WeaponLightningTest, ABoltAndItsChildrenShareOneBodyHitAndHitPiecesEveryFrame) {
  Block(world_, "TestBody", 8, kLane + Vector3(0, 0, 10), Vector3(8, 8, 1));
  WeaponController& c = Ship();
  WeaponLightning& bolt = Bolt(kLane);
  ASSERT_EQ(bolt.weaponLightnings_child.size(), 2u);
  // One launch on the parent has to bind both children too. A child without that controller could
  // not share the latch.
  bolt.LaunchProjectile(c);
  for (const auto& child : bolt.weaponLightnings_child)
    EXPECT_EQ(child->weaponController.get(), &c);
  int hits = 0;
  for (int i = 0; i < 30; ++i) {
    const LargeNumber before = PlanetHealth::Instance->currentHealth;
    world_.Step();
    if (PlanetHealth::Instance->currentHealth != before) ++hits;
  }
  // Three bolts over 30 frames still make a single hit on the body.
  EXPECT_EQ(hits, 1);

  GameObject& piece = Block(world_, "TestPiece", 6, kLane + Vector3(0, 0, 5), Vector3(8, 8, 1));
  int pieceFrames = 0;
  for (int i = 0; i < 5; ++i) {
    // A hit switches the piece off, so it is put back before each step. Being off again after the
    // step means that this very frame hit it; the latch set by the body does not matter here.
    piece.SetActive(true);
    world_.Step();
    if (!piece.activeSelf()) ++pieceFrames;
  }
  EXPECT_EQ(pieceFrames, 5);
}

TEST_F(WeaponLightningTest, WithoutOscillationTheCastSetsTheEndEveryFrame) {
  Block(world_, "TestPiece", 0, kLane + Vector3(0, 0, 12), Vector3(8, 8, 1));  // layer 0: no damage
  WeaponController& c = Ship();
  WeaponLightning& bolt = Bolt(kLane);
  // A mask of 1 has just bit 0 set, which selects layer 0, the layer of the block above.
  bolt.layerMask = 1;
  bolt.Oscillate = false;
  bolt.LaunchProjectile(c);
  world_.Step();
  // The block is one unit deep and centred at 12, so its near face, where the cast ends, is at
  // 11.5.
  EXPECT_NEAR(bolt.lineRenderer->GetPosition(1).z, 11.5f, 1e-4f);

  WeaponLightning& jagged = Bolt(kLane + Vector3(0, 1, 0));
  jagged.layerMask = 1;
  ASSERT_TRUE(jagged.Oscillate);
  jagged.LaunchProjectile(c);
  // A marker line ending at 3. Had the cast written to the line, its end would have moved to 11.5
  // as it does without oscillation.
  jagged.lineRenderer->SetPositions({Vector3(0, 0, 0), Vector3(0, 0, 3)});
  world_.Step();  // the redraw timer's first call is frames away
  EXPECT_NEAR(jagged.beamLength, 11.5f, 1e-4f);
  EXPECT_EQ(jagged.lineRenderer->GetPosition(1), Vector3(0, 0, 3)) << "only the redraw moves them";
}

TEST_F(WeaponLightningTest, FramesCycleFromTheSpawnUntilTheDespawn) {
  WeaponController& c = Ship();
  TemplatePool& pool = PoolNamed(world_, "LightningGunBeam");
  GameObject& tmpl = *pool.prefab;
  auto* proto = tmpl.GetComponent<WeaponLightning>();
  // A random order could not be predicted, and three frames are needed for the sequence expected
  // below.
  ASSERT_FALSE(proto->RandomizeFrames);
  ASSERT_EQ(proto->BeamFrames.size(), 3u);
  // Seconds to whole frames; rounding absorbs the float error of the product, which plain
  // truncation could turn into one frame too few.
  const int step = static_cast<int>(std::lround(proto->FrameStep * 60));
  WeaponLightning& bolt = Bolt(kLane);
  bolt.LaunchProjectile(c);
  // The first entry is the texture right after the launch, before any timer call. Four periods
  // later the list has gone through the three frames and wrapped to the second.
  std::vector<std::string> shown{bolt.lineRenderer->material().mainTexture};
  for (int i = 0; i < 4; ++i) {
    world_.Step(step);
    shown.push_back(bolt.lineRenderer->material().mainTexture);
  }
  const auto& f = proto->BeamFrames;
  EXPECT_EQ(shown, (std::vector<std::string>{f[0], f[1], f[2], f[0], f[1]}));
  TemplatePool::Despawn(bolt.gameObject(), 0);
  // A timer left running would go on changing a clone that is back in the pool, so both IDs must
  // be cleared, and the children's frame timers with them.
  EXPECT_EQ(bolt.FrameTimerID, -1);
  EXPECT_EQ(bolt.OscillateTimerID, -1);
  for (const auto& child : bolt.weaponLightnings_child) {
    EXPECT_EQ(child->FrameTimerID, -1);
    EXPECT_FALSE(child->hasLaunched);
  }
  EXPECT_FALSE(bolt.hasLaunched);
}

TEST_F(WeaponLightningTest, ABoltSpawnedAgainDamagesThroughTheShipThatLaunchedItThen) {
  Block(world_, "TestBody", 8, kLane + Vector3(0, 0, 10), Vector3(8, 8, 1));
  WeaponController& a = Ship();
  WeaponController& b = Ship(Vector3(0, 0, -18));
  WeaponLightning& bolt = Bolt(kLane);
  bolt.LaunchProjectile(a);
  world_.Step();
  // The latch of a controller is the trace of who dealt the body hit: a's is set by the first
  // launch, b's by the second.
  EXPECT_TRUE(a.hasDamagedFlame);
  TemplatePool::Despawn(bolt.gameObject(), 0);
  WeaponLightning& again = Bolt(kLane);
  ASSERT_EQ(&again, &bolt);
  again.LaunchProjectile(b);
  world_.Step();
  EXPECT_EQ(again.weaponController.get(), &b);
  EXPECT_TRUE(b.hasDamagedFlame);
}

}  // namespace
}  // namespace valdrek
