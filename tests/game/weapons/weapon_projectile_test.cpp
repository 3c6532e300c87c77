/*
 * Tests projectiles from the launch to their return to the pool. In each frame a flying shot casts
 * a ray ahead; when the ray hits, the shot still moves in that frame, and in the next one it
 * places its impact effect and passes the hit on. The parameterised suite fires five types from
 * their own ships at a piece and at the body. The single tests spawn a shot by hand and set its
 * speed, lifetime or delay, so that the expected frames and positions can be worked out.
 */
#include "game/weapons/weapon_projectile.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/pool/template_pool.h"
#include "game/planet/do_damage.h"
#include "game/planet/planet_health.h"
#include "game/weapons/ship.h"
#include "game/weapons/weapon_controller.h"
#include "game/weapons/weapon_pool.h"
#include "tests/game/weapons/weapons_world.h"

namespace valdrek {
namespace {

using testing::Block;
using testing::kLane;
using testing::PoolNamed;

class WeaponProjectileTest : public testing::WeaponsWorldTest {
 protected:
  // A shot of `pool` at `at` facing +z, launched by `c`.
  WeaponProjectile& Shot(const std::string& pool, Vector3 at, WeaponController& c) {
    // Spawned with no rotation, so the shot flies along +z without the small tilt that a shot from
    // a socket gets. The launch then binds it to the given controller.
    GameObject& clone = PoolNamed(world_, pool).Spawn(at, math::Identity(), nullptr);
    auto& shot = *clone.GetComponent<WeaponProjectile>();
    shot.LaunchProjectile(c);
    return shot;
  }
  Vector3 OnlyClonePosition(const std::string& pool) {
    TemplatePool& p = PoolNamed(world_, pool);
    Vector3 at{0, 0, 0};
    int n = 0;
    // Looks through the transforms of the world and keeps those that the pool has handed out. With
    // none or several the count check fails, but the test goes on with the origin or the last
    // match.
    for (auto* t : world_.engine().FindObjectsOfType<Transform>())
      if (p.IsSpawned(t->gameObject())) {
        at = t->position();
        ++n;
      }
    EXPECT_EQ(n, 1) << pool;
    return at;
  }
};

// --- Every projectile type, fired by its ship at a piece ---------------------------------

struct ProjectileCase {
  int ship;
  const char* shots;
  const char* impacts;
  // A pointer to the member and not its value, so the offset is read from the live WeaponPool when
  // the test runs.
  float WeaponPool::*offset;
  const char* name;
};

// GoogleTest finds this overload by the type's namespace and prints the name; without it the
// struct would be shown as raw bytes.
void PrintTo(const ProjectileCase& c, std::ostream* os) {
  *os << c.name;
}

class ProjectileTypeTest : public WeaponProjectileTest,
                           public ::testing::WithParamInterface<ProjectileCase> {};

TEST_P(ProjectileTypeTest, AShotPlacesItsImpactOffTheSurfaceKnocksThePieceOffAndReturns) {
  const ProjectileCase& p = GetParam();
  GameObject& piece = Block(world_, "TestPiece", 6, kLane, Vector3(6, 6, 1));
  WeaponController& c = Ship(p.ship, kLane + Vector3(0, 0, -12), kLane);
  // Fire shoots at once, so stopping right after it leaves exactly one shot in flight.
  c.Fire();
  c.Stop();
  ASSERT_TRUE(world_.StepUntil([&] { return PoolNamed(world_, p.impacts).ActiveCount() > 0; }, 60));
  const float offset = WeaponPool::Instance.get()->*p.offset;
  const Vector3 impact = OnlyClonePosition(p.impacts);
  // The piece is one unit deep and centred at z 0, so its near face is at -0.5 with its normal
  // along -z. An offset of 0.25 would put the impact at -0.75.
  EXPECT_NEAR(impact.z, -0.5f - offset, 1e-3f) << "the surface, then the offset along its normal";
  // A tilt of one degree over about 11.5 units moves the point by about 0.2, so half a unit is
  // enough room.
  EXPECT_NEAR(impact.x, kLane.x, 0.5f);
  EXPECT_FALSE(piece.activeSelf()) << "the hit reached the hit intake";
  world_.StepSeconds(0.5);
  EXPECT_EQ(PoolNamed(world_, p.shots).ActiveCount(), 0) << "the shot went back by itself";
}

// The ship's hit intake, writing down what each hit hands it before taking it.
class WatchedIntake : public DoDamage {
 public:
  struct Hit {
    Vector3 point;
    Vector3 direction;
    // Not owned; it is compared with the target while that still exists.
    GameObject* object;
  };
  void HitDamage(Vector3 hitPoint, Vector3 direction, int weaponIndex, GameObject& hitObject,
                 bool marchCube) override {
    hits.push_back({hitPoint, direction, &hitObject});
    // Recording alone would swallow the hit. The base class must still run, so that the damage
    // reaches the planet.
    DoDamage::HitDamage(hitPoint, direction, weaponIndex, hitObject, marchCube);
  }
  std::vector<Hit> hits;
};

TEST_P(ProjectileTypeTest, ABodyHitHandsTheIntakeTheRaysHitPointAndTheSurfaceNormal) {
  const ProjectileCase& p = GetParam();
  GameObject& body = Block(world_, "TestBody", 8, kLane, Vector3(6, 6, 1));
  WeaponController& c = Ship(p.ship, kLane + Vector3(0, 0, -12), kLane);
  auto& intake = c.ship->gameObject().AddComponent<WatchedIntake>();
  // Swapped in before Fire, so the only shot of this test already reports to the recorder.
  c.doDamage = &intake;
  const LargeNumber health = PlanetHealth::Instance->currentHealth;
  c.Fire();
  c.Stop();
  ASSERT_TRUE(world_.StepUntil([&] { return !intake.hits.empty(); }, 60));
  // One shot makes one call, even though the ray and the impact fall in different frames.
  ASSERT_EQ(intake.hits.size(), 1u);
  const WatchedIntake::Hit& hit = intake.hits[0];
  EXPECT_EQ(hit.object, &body);
  // The body's near face is at z -0.5, its normal -z; the shot's tilt moves the point a little.
  EXPECT_NEAR(hit.point.z, kLane.z - 0.5f, 1e-4f);
  EXPECT_NEAR(hit.point.x, kLane.x, 0.5f);
  EXPECT_NEAR(hit.point.y, kLane.y, 0.5f);
  // The direction handed on is the normal of the face, -z, and not the shot's direction of flight,
  // which is +z.
  EXPECT_NEAR(math::Distance(hit.direction, Vector3(0, 0, -1)), 0.0f, 1e-5f);
  EXPECT_LT(PlanetHealth::Instance->currentHealth, health) << "the hit went on to the planet";
}

INSTANTIATE_TEST_SUITE_P(
    Types, ProjectileTypeTest,
    ::testing::Values(
        ProjectileCase{0, "VulcanProjectile", "VulcanImpact", &WeaponPool::vulcanOffset, "Vulcan"},
        ProjectileCase{1, "SoloGunProjectile", "SoloGunImpact", &WeaponPool::soloGunOffset,
                       "SoloGun"},
        ProjectileCase{4, "SeekerProjectile", "SeekerImpact", &WeaponPool::seekerOffset, "Seeker"},
        // The plasma gun's impacts sit at the plasma beam's offset.
        ProjectileCase{6, "PlasmaGunProjectile", "PlasmaGunImpact", &WeaponPool::plasmaOffset,
                       "PlasmaGun"},
        ProjectileCase{11, "LaserImpulseProjectile", "LaserImpulseImpact",
                       &WeaponPool::laserImpulseOffset, "LaserImpulse"}),
    [](const ::testing::TestParamInfo<ProjectileCase>& info) { return info.param.name; });

// --- One shot, frame by frame ---------------------------------------------------------------

TEST_F(WeaponProjectileTest, AHitSevenUnitsAheadStopsTheShotAndLandsInTheNextFrame) {
  WeaponController& c = Ship(0, Vector3(0, 0, -14), Vector3(0, 0, -100));
  // The near face is at z 7: outside the 5 units of the first frame's move, but inside the 10
  // units of its ray.
  GameObject& piece = Block(world_, "TestPiece", 6, kLane + Vector3(0, 0, 7.5f));
  WeaponProjectile& shot = Shot("VulcanProjectile", kLane, c);
  shot.velocity = 300;  // 5 units a frame, its ray 10 ahead
  // Without the delay the shot returns in the impact frame itself, which the last two checks rely
  // on.
  shot.DelayDespawn = false;
  shot.SetOffset(0.25f);
  world_.Step();
  EXPECT_TRUE(shot.isHit);
  EXPECT_NEAR(shot.transform().position().z, 5.0f, 1e-4f) << "it still moves in the hit frame";
  EXPECT_EQ(PoolNamed(world_, "VulcanImpact").ActiveCount(), 0);
  // The hit has been found but not handed on yet, so neither the impact effect nor the damage may
  // show in this frame.
  EXPECT_TRUE(piece.activeSelf());
  world_.Step();
  EXPECT_NEAR(shot.transform().position().z, 5.0f, 1e-4f) << "and stops after it";
  EXPECT_NEAR(OnlyClonePosition("VulcanImpact").z, 7.0f - 0.25f, 1e-4f);
  EXPECT_FALSE(piece.activeSelf());
  EXPECT_FALSE(shot.gameObject().activeSelf()) << "returned in the impact frame";
  EXPECT_FALSE(shot.hasLaunched);
}

TEST_F(WeaponProjectileTest, AShotThatMeetsNothingReturnsAfterItsLifetime) {
  WeaponController& c = Ship(0, Vector3(0, 0, -14), Vector3(0, 0, -100));
  WeaponProjectile& shot = Shot("VulcanProjectile", kLane, c);
  shot.velocity = 300;
  shot.lifeTime = 5;
  int frames = 0;
  // The cap of 400 makes a shot that never returns fail the checks below instead of hanging the
  // test.
  while (shot.gameObject().activeSelf() && frames < 400) {
    world_.Step();
    ++frames;
  }
  // Five seconds are 300 frames, with up to two more allowed for when the lifetime is checked. At
  // 5 units a frame the shot covers 1500 units, and the tolerance of 15 is three frames of flight.
  EXPECT_GE(frames, 300);
  EXPECT_LE(frames, 302);
  EXPECT_NEAR(shot.transform().position().z, 1500, 15);
}

TEST_F(WeaponProjectileTest, DelayedDespawnStopsTheEffectsAndReturnsAfterTheDelay) {
  WeaponController& c = Ship(6, Vector3(0, 0, -14), Vector3(0, 0, -100));
  Block(world_, "TestPiece", 6, kLane + Vector3(0, 0, 3));
  WeaponProjectile& shot = Shot("PlasmaGunProjectile", kLane, c);
  ASSERT_TRUE(shot.DelayDespawn);
  ASSERT_EQ(shot.delayedParticles.size(), 1u);
  shot.despawnDelay = 0.5f;
  // Standing still, the shot does not hit the piece ahead of it, yet its trail goes on emitting.
  // This gives the trail particles that can be seen to outlive the hit.
  shot.velocity = 0;
  world_.Step(20);  // the trail fills where the shot waits
  ASSERT_FALSE(shot.isHit);
  shot.velocity = 300;
  world_.Step();
  ASSERT_TRUE(shot.isHit);
  ParticleSystem& trail = *shot.delayedParticles[0];
  // Emission stops in the hit frame, but particles already out must stay, or the trail would
  // vanish at once.
  EXPECT_FALSE(trail.isEmitting());
  EXPECT_GT(trail.particleCount(), 0) << "the delayed trail is left to fade";
  world_.Step();
  EXPECT_EQ(PoolNamed(world_, "PlasmaGunImpact").ActiveCount(), 1) << "the impact frame";
  // Starts at 1 because the step that showed the impact was already the first frame after the hit.
  // The delay of 0.5 s then ends on frame 30.
  int frames = 1;
  while (shot.gameObject().activeSelf() && frames < 100) {
    world_.Step();
    ++frames;
    // The shot stays active while it waits, so a hit handled again in a later frame would show
    // here as a second impact.
    EXPECT_LE(PoolNamed(world_, "PlasmaGunImpact").ActiveCount(), 1) << "one impact, once";
  }
  EXPECT_EQ(frames, 30) << "the first frame at least 0.5 s after the hit";
}

TEST_F(WeaponProjectileTest, AShotSpawnedAgainFliesForTheShipThatLaunchedItThen) {
  WeaponController& a = Ship(0, Vector3(0, 0, -14), Vector3(0, 0, -100));
  WeaponController& b = Ship(0, Vector3(0, 0, -18), Vector3(0, 0, -100));
  WeaponProjectile& first = Shot("VulcanProjectile", kLane, a);
  first.SetOffset(0.1f);
  EXPECT_EQ(first.weaponController.get(), &a);
  TemplatePool::Despawn(first.gameObject(), 0);
  world_.Step();
  // An unbound clone binds to its next launcher; a bound one keeps its controller.
  first.hasLaunched = false;
  WeaponProjectile& again = Shot("VulcanProjectile", kLane, b);
  // Proves that the pool handed out the same clone, so the new controller really replaced the old
  // one.
  EXPECT_EQ(&again, &first);
  EXPECT_EQ(again.weaponController.get(), &b);
  // A launch on a bound shot is ignored, so a stray second call cannot move it to another ship in
  // flight.
  again.LaunchProjectile(a);
  EXPECT_EQ(again.weaponController.get(), &b);
}

}  // namespace
}  // namespace valdrek
