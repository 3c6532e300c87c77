/*
 * Spawns beam clones from their pools, launches them with a ship's controller and checks what the
 * cast does: beam length, line and impact positions, damage, texture frames and the return to the
 * pool. Some tests set up a clone by hand between Spawn and LaunchProjectile, others let a sniper
 * ship fire. Damage to the body is limited by the controller's hasDamagedFlame latch, while pieces
 * are knocked off without regard to it. State a clone carries over from an earlier cast or launch
 * matters too, and two tests pin that down.
 */
#include "game/weapons/weapon_beam.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/pool/template_pool.h"
#include "engine/render/line_renderer.h"
#include "game/planet/planet_health.h"
#include "game/weapons/weapon_controller.h"
#include "game/weapons/weapon_pool.h"
#include "tests/game/weapons/weapons_world.h"

namespace valdrek {
namespace {

using testing::Block;
using testing::ControllerOf;
using testing::kLane;
using testing::LoadWeaponsWorld;
using testing::PlaceShip;
using testing::PoolNamed;
using testing::TestWorld;
using testing::TestWorldOptions;

class WeaponBeamTest : public testing::WeaponsWorldTest {
 protected:
  // LaunchProjectile wants a controller, which also holds the damage latch; the ship itself does
  // not fire in the tests that use this.
  WeaponController& AnyController() { return Ship(7); }
  // A continuous beam clone at `at`, rotated by `rotation`, not yet launched.
  WeaponBeam& Beam(Vector3 at, Quaternion rotation = math::Identity()) {
    // Handed over before its launch, so that a test can first set the length, type or frames the
    // beam is to use.
    GameObject& clone = PoolNamed(world_, "PlasmaBeam").Spawn(at, rotation, nullptr);
    return *clone.GetComponent<WeaponBeam>();
  }
  // Frames, out of the next `frames`, in which the planet lost health.
  int BodyHits(int frames, const std::function<void()>& each = {}) {
    // Counts frames and not amounts, so two hits within one frame count as one. The callback runs
    // before the health is read, which keeps its own changes out of the count.
    int hits = 0;
    for (int i = 0; i < frames; ++i) {
      if (each) each();
      const LargeNumber before = PlanetHealth::Instance->currentHealth;
      world_.Step();
      if (PlanetHealth::Instance->currentHealth != before) ++hits;
    }
    return hits;
  }
};

TEST_F(WeaponBeamTest, AnUnblockedBeamTakesItsFullLengthAndTiling) {
  WeaponController& c = AnyController();
  WeaponBeam& beam = Beam(kLane);
  beam.MaxBeamLength = 100;
  beam.beamScale = 2;
  beam.LaunchProjectile(c);
  world_.Step();
  EXPECT_EQ(beam.beamLength, 100);
  // Line points are relative to the beam, hence a plain (0, 0, 100), whereas the impact and muzzle
  // below are world positions and include kLane.
  EXPECT_EQ(beam.lineRenderer->GetPosition(1), Vector3(0, 0, 100));
  // Length 100 at scale 2 gives 20 repeats along the beam; across it stays at 1.
  EXPECT_EQ(beam.lineRenderer->material().GetTextureScale("_BaseMap"), Vector2(20, 1));
  EXPECT_NEAR(math::Distance(beam.rayImpact->position(), kLane + Vector3(0, 0, 100)), 0, 1e-3f);
  EXPECT_NEAR(math::Distance(beam.rayMuzzle->position(), kLane + Vector3(0, 0, 0.1f)), 0, 1e-4f);
}

TEST_F(WeaponBeamTest, AContinuousBeamDamagesTheBodyOncePerLatchAndAPieceEveryFrame) {
  WeaponController& c = AnyController();
  Block(world_, "TestBody", 8, kLane + Vector3(0, 0, 10), Vector3(4, 4, 1));
  WeaponBeam& beam = Beam(kLane);
  beam.LaunchProjectile(c);
  // The beam rests on the block for 60 frames, but the first hit sets the latch and the other 59
  // cost nothing.
  EXPECT_EQ(BodyHits(60), 1);
  c.hasDamagedFlame = false;  // the end of a burst
  EXPECT_EQ(BodyHits(10), 1);

  // Stands at 5, in front of the body at 10, so the beam meets the piece first.
  GameObject& piece = Block(world_, "TestPiece", 6, kLane + Vector3(0, 0, 5), Vector3(4, 4, 1));
  int pieceHits = 0;
  for (int i = 0; i < 10; ++i) {
    // A hit switches the piece off, so it is put back before the next frame. Ten hits in ten
    // frames, with the latch still set from the burst above, show that pieces ignore it.
    piece.SetActive(true);
    world_.Step();
    if (!piece.activeSelf()) ++pieceHits;
  }
  EXPECT_EQ(pieceHits, 10);
}

TEST_F(WeaponBeamTest, EachSniperShotMayDamageTheBodyOnce) {
  Block(world_, "TestBody", 8, kLane, Vector3(6, 6, 1));
  WeaponController& c = Ship(2, kLane + Vector3(0, 0, -12), kLane);
  const LargeNumber before = PlanetHealth::Instance->currentHealth;
  c.Fire();  // one shot now, the next 0.3 s later
  // The cast happens inside Fire, so the health has changed before a frame has run.
  EXPECT_NE(PlanetHealth::Instance->currentHealth, before) << "the first shot's cast";
  // 20 frames are 0.33 s, enough for the second shot at 0.3 s but not for a third at 0.6 s.
  const int later = BodyHits(20);
  c.Stop();
  EXPECT_EQ(later, 1) << "the second shot's launch cleared the latch";
}

TEST_F(WeaponBeamTest, ABeamOfAnotherTypeStretchesButPlacesNothingAndDamagesNothing) {
  WeaponController& c = AnyController();
  Block(world_, "TestBody", 8, kLane + Vector3(0, 0, 10), Vector3(4, 4, 1));
  WeaponBeam& beam = Beam(kLane);
  beam.fxType = WeaponType::Vulcan;
  beam.LaunchProjectile(c);
  EXPECT_EQ(BodyHits(5), 0);
  // The block is centred 10 ahead and is 1 thick, so its near face lies at 9.5. The beam ends
  // there, and its impact transform sits 0.5 nearer, at 9.0.
  EXPECT_NEAR(beam.beamLength, 9.5f, 1e-4f);
  EXPECT_NEAR(beam.lineRenderer->GetPosition(1).z, 9.5f, 1e-4f);
  EXPECT_NEAR(beam.rayImpact->position().z, 9.0f, 1e-4f);
  EXPECT_EQ(PoolNamed(world_, "SniperImpact").ActiveCount(), 0);
  EXPECT_EQ(PoolNamed(world_, "RailGunImpact").ActiveCount(), 0);
}

TEST_F(WeaponBeamTest, FramesPlayOnceThroughAndStopAtTheDespawn) {
  WeaponController& c = AnyController();
  WeaponBeam& beam = Beam(kLane);
  beam.BeamFrames = {"f0", "f1", "f2", "f3"};
  beam.FrameStep = 0.1f;
  beam.LaunchProjectile(c);
  // The launch shows f0 at once, so the list starts with frame 0 and grows when the texture
  // changes.
  std::vector<std::pair<int, std::string>> shown{{0, beam.lineRenderer->material().mainTexture}};
  for (int f = 1; f <= 40; ++f) {
    world_.Step();
    const std::string& t = beam.lineRenderer->material().mainTexture;
    if (t != shown.back().second) shown.emplace_back(f, t);
  }
  // A step of 0.1 s is 6 frames, hence changes at 6, 12 and 18. The 22 frames left in the loop
  // would reveal a jump back to f0.
  EXPECT_EQ(shown, (std::vector<std::pair<int, std::string>>{
                       {0, "f0"}, {6, "f1"}, {12, "f2"}, {18, "f3"}}));

  WeaponBeam& again = Beam(kLane + Vector3(0, 10, 0));
  again.BeamFrames = {"f0", "f1", "f2", "f3"};
  again.FrameStep = 0.1f;
  again.LaunchProjectile(c);
  // Frame 9 falls between the changes at 6 and 12, so f1 is showing when the clone is despawned.
  world_.Step(9);  // 0.15 s
  TemplatePool::Despawn(again.gameObject(), 0);
  // Read without a step in between: the despawn itself drops the timer and the launched flag.
  EXPECT_EQ(again.FrameTimerID, -1);
  EXPECT_FALSE(again.hasLaunched);
  const std::string last = again.lineRenderer->material().mainTexture;
  EXPECT_EQ(last, "f1");
  // Long enough for f2 and f3 to appear if the timer had outlived the despawn.
  world_.Step(30);
  EXPECT_EQ(again.lineRenderer->material().mainTexture, last);
}

TEST_F(WeaponBeamTest, AnImpactUsesTheOffsetTheCloneHeldBeforeItsLaunch) {
  Block(world_, "TestBody", 8, kLane, Vector3(8, 8, 1));
  WeaponPool& pool = *WeaponPool::Instance;
  pool.sniperOffset = 0.7f;
  WeaponController& c = Ship(2, kLane + Vector3(0, 0, -12), kLane);
  const float templateOffset =
      PoolNamed(world_, "SniperBeam").prefab->GetComponent<WeaponBeam>()->fxOffset;
  // With equal offsets the two launches below could not be told apart.
  ASSERT_NE(templateOffset, 0.7f);
  // Gives the z of a clone out of the impact pool, or 0 when none is out. One impact at a time is
  // expected, so the earlier one has to be back before this is called again.
  auto impactZ = [&] {
    float z = 0;
    TemplatePool& impacts = PoolNamed(world_, "SniperImpact");
    for (auto* t : world_.engine().FindObjectsOfType<Transform>())
      if (impacts.IsSpawned(t->gameObject())) z = t->position().z;
    return z;
  };
  c.Fire();
  c.Stop();
  // The body's near face is at -0.5 and the impact stands in front of it by the offset. This cast
  // uses the template's value; the launch then leaves the pool's 0.7 in the clone, so the next one
  // lands at -0.5 - 0.7 = -1.2.
  EXPECT_NEAR(impactZ(), -0.5f - templateOffset, 1e-3f) << "the first launch of the clone";
  // The pool can hand out the same clone again once it is back, and the second half of the test
  // depends on that.
  world_.StepSeconds(0.5);  // the beam and its impact are back
  c.Fire();
  c.Stop();
  EXPECT_NEAR(impactZ(), -0.5f - 0.7f, 1e-3f) << "the same clone, with the pool's offset";
}

TEST_F(WeaponBeamTest, TheFallbackRayReachesAsFarAsThePreviousCast) {
  WeaponController& c = AnyController();
  // Out of the beam's 3D path (which runs above the plane z = 0) but in its 2D one.
  Block(world_, "Flat", 6, kLane + Vector3(30, 0, 0), Vector3(1, 1, 1));
  // Rises 0.3 for each unit along x, so at the block, 29.5 away, the beam is already 8.85 above
  // its start and passes over it.
  const Quaternion along_x_upward = math::LookRotation(Vector3(1, 0, 0.3f));
  WeaponBeam& fresh = Beam(kLane + Vector3(0, 0, 0.5f), along_x_upward);
  fresh.beamLength = 0;  // never cast: the 2D ray has no length
  fresh.LaunchProjectile(c);
  world_.Step();
  // Neither ray found a thing, so the beam takes its full length.
  EXPECT_EQ(fresh.beamLength, fresh.MaxBeamLength);

  WeaponBeam& used = Beam(kLane + Vector3(0, 0, 0.5f), along_x_upward);
  used.beamLength = 40;  // the previous cast ended at 40
  used.LaunchProjectile(c);
  world_.Step();
  // The 2D hit is on the block's near side, at x = 29.5 in the plane z = 0. From a start 0.5 above
  // that plane the distance is sqrt(29.5² + 0.5²), about 29.504, which is within the 40 left from
  // before.
  const float expected = math::Distance(kLane + Vector3(0, 0, 0.5f), kLane + Vector3(29.5f, 0, 0));
  EXPECT_NEAR(used.beamLength, expected, 1e-3f);
}

TEST_F(WeaponBeamTest, ASniperBeamReturnsShortlyAfterItsLaunch) {
  WeaponController& c = Ship(2, Vector3(0, 0, -14), Vector3(0, 0, -100));
  c.Fire();
  c.Stop();
  TemplatePool& beams = PoolNamed(world_, "SniperBeam");
  EXPECT_EQ(beams.ActiveCount(), 1);
  // Two frames are 0.033 s, short of the 0.05 s wait; the two after them make 0.067 s, which is
  // past it.
  world_.Step(2);
  EXPECT_EQ(beams.ActiveCount(), 1);
  world_.Step(2);
  EXPECT_EQ(beams.ActiveCount(), 0) << "0.05 s";
  for (auto* b : world_.engine().FindObjectsOfType<WeaponBeam>(true)) {
    // Other pools hold WeaponBeam clones too, so the check is narrowed to those of the sniper
    // pool.
    if (TemplatePool::PoolOf(b->gameObject()) == &beams) {
      EXPECT_FALSE(b->hasLaunched);
    }
  }
}

TEST(WeaponBeamClockTest, TheScrollClockRestartsPastOneAndKeepsExactlyOne) {
  TestWorldOptions options;
  // Half-second frames keep the sums exact in floating point, so the clock can be compared for
  // equality: 0.75 + 0.5 = 1.25 is past one and restarts at 0, 0.5 + 0.5 = 1 is kept, and the
  // following frame's 1.5 restarts again.
  options.frame_time = 0.5;
  TestWorld world(options);
  LoadWeaponsWorld(world);
  GameObject& ship = PlaceShip(world, 7, Vector3(0, 0, -14), Vector3(0, 0, -100));
  world.Step();
  GameObject& clone = PoolNamed(world, "PlasmaBeam").Spawn(kLane, math::Identity(), nullptr);
  WeaponBeam& beam = *clone.GetComponent<WeaponBeam>();
  beam.LaunchProjectile(ControllerOf(ship));
  beam.animateUVTime = 0.75f;
  world.Step();
  EXPECT_EQ(beam.animateUVTime, 0);
  beam.animateUVTime = 0.5f;
  world.Step();
  EXPECT_EQ(beam.animateUVTime, 1);
  world.Step();
  EXPECT_EQ(beam.animateUVTime, 0);
}

}  // namespace
}  // namespace valdrek
