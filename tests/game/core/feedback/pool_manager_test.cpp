/*
 * Checks how PoolManager picks a pool, where and under which parent it places a clone, and when
 * that clone comes back. The fixture builds templates and pools in code, MakeManager hooks them up
 * and wakes the manager, and the tests then call its spawn functions. Results are read from the
 * clones, which Spawned finds by asking a pool about the engine's objects, and from the pools'
 * counts. Fixture time moves on in world_->Step, so values read straight after a call are those at
 * the spawn. A last test loads the game scene and checks its ship pools.
 */
#include "game/core/feedback/pool_manager.h"

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/pool/template_pool.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "game/core/feedback/debris.h"
#include "game/core/feedback/ui_damage_text_world.h"
#include "game/core/feedback/ui_jump_to_target.h"
#include "game/fleet/ship.h"
#include "tests/game/core/core_world.h"

namespace valdrek::gamecore_test {
namespace {

using testing::TestWorld;
using testing::TestWorldOptions;

// The tolerance is an absolute distance, so callers comparing screen positions in the hundreds or
// thousands pass a wider one than the default.
bool Near(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
  return glm::length(a - b) <= tolerance;
}
// q and -q are the same rotation, hence the absolute value. For unit quaternions the dot is the
// cosine of half the angle between them, so the limit of 0.99999 accepts about half a degree of
// difference.
bool SameRotation(Quaternion a, Quaternion b) {
  return std::abs(glm::dot(a, b)) > 1 - 1e-5f;
}

// A pool manager built in code, with its pools and templates, at 100 frames per second so
// that the feedback times fall on whole frames.
class PoolManagerTest : public ::testing::Test {
 protected:
  PoolManagerTest() {
    TestWorldOptions options;
    options.frame_time = 0.01;
    world_ = content_.MakeWorld(options);
  }
  // The world goes down first, while the templates its pools point at still exist. The member
  // order below gives the same result; the explicit reset keeps it true if the members are
  // reordered.
  ~PoolManagerTest() override { world_.reset(); }

  Engine& engine() { return world_->engine(); }
  // The reference stays good while templates_ grows, because the vector moves the unique_ptrs and
  // not the objects they own.
  GameObject& Template(const std::string& name) {
    templates_.push_back(std::make_unique<GameObject>(name));
    return *templates_.back();
  }
  // The pool is given just the template's address; ownership stays with templates_, so the
  // template has to outlive the pool.
  TemplatePool& MakePool(const std::string& name, GameObject& tmpl) {
    auto& pool = engine().CreateGameObject(name).AddComponent<TemplatePool>();
    pool.prefab = &tmpl;
    return pool;
  }
  // The manager wakes after `setup` has filled its fields, as a scene's would.
  PoolManager& MakeManager(const std::function<void(PoolManager&)>& setup) {
    GameObject& go = engine().CreateGameObject("PoolManager");
    // The object must be inactive before the component is added and active again only after setup
    // has run. Otherwise the manager could wake with empty fields and take its ship index from an
    // empty list.
    go.SetActive(false);
    auto& pm = go.AddComponent<PoolManager>();
    setup(pm);
    go.SetActive(true);
    return pm;
  }
  // Template k carries shipIndex k, so a test can tell from the clone alone which pool it came
  // from. A count of 0 gives an empty list.
  std::vector<TemplatePool*> ShipPools(int count) {
    std::vector<TemplatePool*> pools;
    for (int k = 0; k < count; ++k) {
      GameObject& tmpl = Template("Ship " + std::to_string(k));
      tmpl.AddComponent<Ship>().shipIndex = k;
      pools.push_back(&MakePool("ShipPool" + std::to_string(k), tmpl));
    }
    return pools;
  }
  TemplatePool& DebrisPool(const std::string& name) {
    GameObject& tmpl = Template(name);
    // Without gravity, and with a known mass, a piece's velocity can be traced back to the impulse
    // it was given: 2 over 0.2 is 10.
    auto& body = tmpl.AddComponent<Rigidbody>();
    body.mass = 0.2f;
    body.useGravity = false;
    tmpl.AddComponent<Debris>();
    return MakePool(name + "Pool", tmpl);
  }
  // Collects the clones that are out of this pool at the moment of the call, in the engine's own
  // object order rather than spawn order. Clones waiting in the pool are left out.
  std::vector<GameObject*> Spawned(TemplatePool& pool) {
    std::vector<GameObject*> out;
    engine().ForEachObject([&](GameObject& go) {
      if (pool.IsSpawned(go)) out.push_back(&go);
    });
    return out;
  }
  Camera& MakeCamera() {
    GameObject& go = engine().CreateGameObject("Main Camera");
    // Moved off the z = 0 plane, where the points that the tests project lie.
    go.transform().set_position({0, 0, -32});
    return go.AddComponent<Camera>();
  }

  CoreContent content_;
  std::vector<std::unique_ptr<GameObject>> templates_;
  std::unique_ptr<TestWorld> world_;
};

// An empty list gives -1, so a loop running from 0 up to and including MaxShipIndex has nothing to
// visit.
TEST_F(PoolManagerTest, MaxShipIndexIsThePoolCountLessOne) {
  for (int count : {5, 1, 12, 0}) {
    SCOPED_TRACE(count);
    const auto pools = ShipPools(count);
    PoolManager& pm = MakeManager([&](PoolManager& m) {
      for (TemplatePool* p : pools) m.pool_ships.emplace_back(p);
    });
    EXPECT_EQ(pm.MaxShipIndex, count - 1);
    EXPECT_EQ(PoolManager::Instance.get(), &pm);
    // The manager has to be gone before the next round builds another, or the new one would find
    // an Instance in place and remove itself.
    Destroy(pm.gameObject());
    world_->Step();
  }
}

// The second manager brings one pool, which would make the index 0. The first must still report 4
// from its five pools, and the second must be marked destroyed as soon as it is activated, with no
// frame stepped in between.
TEST_F(PoolManagerTest, ASecondManagerRemovesItselfAndKeepsTheFirstsShipIndex) {
  const auto pools = ShipPools(5);
  PoolManager& first = MakeManager([&](PoolManager& m) {
    for (TemplatePool* p : pools) m.pool_ships.emplace_back(p);
  });
  PoolManager& second = MakeManager([&](PoolManager& m) { m.pool_ships.emplace_back(pools[0]); });
  EXPECT_EQ(PoolManager::Instance.get(), &first);
  EXPECT_TRUE(second.gameObject().destroyed());
  EXPECT_EQ(first.MaxShipIndex, 4);
}

TEST_F(PoolManagerTest, SpawnShipTakesTheIndexedPoolAtTheMarkersPose) {
  const auto pools = ShipPools(5);
  PoolManager& pm = MakeManager([&](PoolManager& m) {
    for (TemplatePool* p : pools) m.pool_ships.emplace_back(p);
  });
  // The manager is moved away from the origin to tell world from local placement. A marker
  // position taken as local to this parent would put the ship at (3, 3, 7) instead of (3, -2, 7).
  pm.transform().set_position({0, 5, 0});
  GameObject& marker = engine().CreateGameObject("Marker");
  marker.transform().set_position({3, -2, 7});
  marker.transform().set_rotation(math::Euler(0, 90, 0));
  for (int k = 0; k <= pm.MaxShipIndex; ++k) {
    SCOPED_TRACE(k);
    Transform* ship = pm.SpawnShip(k, marker.transform());
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->GetComponent<Ship>()->shipIndex, k);
    EXPECT_TRUE(pools[static_cast<size_t>(k)]->IsSpawned(ship->gameObject()));
    EXPECT_EQ(ship->parent(), &pm.transform());
    EXPECT_TRUE(Near(ship->position(), {3, -2, 7}));
    EXPECT_TRUE(SameRotation(ship->rotation(), math::Euler(0, 90, 0)));
  }
  EXPECT_TRUE(Lines(world_->log(), LogLevel::Error).empty());
}

TEST_F(PoolManagerTest, SpawnShipOutOfRangeIsNullWithAnErrorLine) {
  const auto pools = ShipPools(5);
  PoolManager& pm = MakeManager([&](PoolManager& m) {
    for (TemplatePool* p : pools) m.pool_ships.emplace_back(p);
    // This gives the list six entries, so index 5 is in range but holds no pool, while 6 is the
    // first index past the end. Both must fail in the same way.
    m.pool_ships.emplace_back(nullptr);  // a slot left empty
  });
  GameObject& marker = engine().CreateGameObject("Marker");
  for (int k : {-1, 5, 6, 99}) {
    SCOPED_TRACE(k);
    // Cleared for each index so that the count of one below belongs to this call and not to an
    // earlier one.
    world_->log().Clear();
    EXPECT_EQ(pm.SpawnShip(k, marker.transform()), nullptr);
    const auto errors = Lines(world_->log(), LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(std::to_string(k)), std::string::npos) << errors[0];
  }
  for (TemplatePool* p : pools) EXPECT_EQ(p->ActiveCount(), 0);
}

TEST_F(PoolManagerTest, MissileExplosionAtThePositionUnrotatedUnderTheManager) {
  GameObject& tmpl = Template("Boom");
  // The template is tilted so that an unrotated clone proves the rotation comes from the spawn
  // call and not from the template.
  tmpl.transform().set_rotation(math::Euler(30, 0, 0));
  TemplatePool& boom = MakePool("BoomPool", tmpl);
  PoolManager& pm = MakeManager([&](PoolManager& m) { m.missileExplosion = &boom; });
  pm.fx_missile({1, 2, 3});
  const auto clones = Spawned(boom);
  ASSERT_EQ(clones.size(), 1u);
  EXPECT_TRUE(Near(clones[0]->transform().position(), {1, 2, 3}));
  EXPECT_TRUE(SameRotation(clones[0]->transform().rotation(), math::Identity()));
  EXPECT_EQ(clones[0]->transform().parent(), &pm.transform());
}

TEST_F(PoolManagerTest, DebrisCountBelowOneSpawnsNothing) {
  TemplatePool& debris = DebrisPool("Debris");
  PoolManager& pm = MakeManager([&](PoolManager& m) { m.debrisPool = {&debris}; });
  // With the default densities a diameter below 1 never reaches one piece.
  for (int i = 0; i < 200; ++i) pm.fx_spawnDebris(0.99f, {0, 0, 0});
  EXPECT_EQ(debris.ActiveCount(), 0);
  // No inactive clones either: nothing was created at all, as opposed to created and sent back.
  EXPECT_EQ(debris.InactiveCount(), 0);
}

// The piece count is random, so the test gathers a hundred calls. They happen with no frame
// between them, which keeps earlier pieces out while the difference in active counts is taken and
// makes the whole batch due at the same time.
TEST_F(PoolManagerTest, DebrisScatterCountPlacementScaleAndReturn) {
  TemplatePool& a = DebrisPool("DebrisA");
  TemplatePool& b = DebrisPool("DebrisB");
  PoolManager& pm = MakeManager([&](PoolManager& m) {
    m.debrisPool = {&a, &b};
    m.minScale = 0.5f;
    m.maxScale = 1.2f;
  });
  const Vector3 centre{20, -4, 6};
  std::set<int> counts;
  int total = 0;
  for (int i = 0; i < 100; ++i) {
    const int before = a.ActiveCount() + b.ActiveCount();
    pm.fx_spawnDebris(10, centre);
    const int count = a.ActiveCount() + b.ActiveCount() - before;
    ASSERT_GE(count, 1);
    // Ten is accepted as the upper limit, but the test does not require it to come up.
    ASSERT_LE(count, 10);
    counts.insert(count);
    total += count;
  }
  EXPECT_TRUE(counts.count(1) == 1 && counts.count(9) == 1) << "counts 1 to 9 all come up";
  EXPECT_GT(a.ActiveCount(), 0);  // each piece picks one of the pools
  EXPECT_GT(b.ActiveCount(), 0);
  for (TemplatePool* pool : {&a, &b}) {
    for (GameObject* piece : Spawned(*pool)) {
      // The scatter stays within half the diameter: 10 gives a radius of 5, plus a little for
      // rounding.
      EXPECT_LE(glm::length(piece->transform().position() - centre), 5.0001f);
      // Unlike ships and explosions, debris is not placed under the manager.
      EXPECT_EQ(piece->transform().parent(), nullptr);
      const Vector3 s = piece->transform().localScale();
      // Exact equality holds because one drawn scale serves the three axes.
      EXPECT_EQ(s.x, s.y);
      EXPECT_EQ(s.x, s.z);
      EXPECT_GE(s.x, 0.5f);
      EXPECT_LE(s.x, 1.2f);
    }
  }
  // Every piece returns five seconds later.
  world_->Step(499);
  // At 4.99 s the full batch is still out; the 500th frame takes it back.
  EXPECT_EQ(a.ActiveCount() + b.ActiveCount(), total);
  world_->Step();
  EXPECT_EQ(a.ActiveCount() + b.ActiveCount(), 0);
}

TEST_F(PoolManagerTest, DebrisPushFollowsTheForceRange) {
  // In the last row 2e-5 times 2e5 is 4, the same diameter times density as in the other rows.
  // Pieces therefore still appear, though they lie within 1e-5 of the origin.
  struct Case {
    float min_force, max_force;
    Vector3 centre;
    float diameter;
    float density;
    bool pushed;
  };
  const Case cases[] = {
      {0, 0, {20, 0, 0}, 4, 1, false},        // the default range: spin only
      {2, 6, {20, 0, 0}, 4, 1, true},         // the designers' range: outward from the origin
      {5, 5, {0, 0, 0}, 2e-5f, 2e5f, false},  // a piece at the origin has no direction
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.max_force);
    TemplatePool& debris = DebrisPool("Debris");
    PoolManager& pm = MakeManager([&](PoolManager& m) {
      m.debrisPool = {&debris};
      m.minDebrisForce = c.min_force;
      m.maxDebrisForce = c.max_force;
      // Equal limits leave no spread in the density, so a row's diameter and density fix how many
      // pieces to expect.
      m.minDebrisDensity = c.density;
      m.maxDebrisDensity = c.density;
    });
    pm.fx_spawnDebris(c.diameter, c.centre);
    const auto pieces = Spawned(debris);
    ASSERT_FALSE(pieces.empty());
    for (GameObject* piece : pieces) {
      Rigidbody& body = *piece->GetComponent<Rigidbody>();
      const Vector3 v = body.velocity();
      EXPECT_GT(glm::length(body.angularVelocity()), 0.0f);
      if (!c.pushed) {
        // Compared with exactly zero: no impulse at all may reach the piece, not merely a small
        // one. The spin checked above is there in both cases.
        EXPECT_EQ(glm::length(v), 0.0f);
        continue;
      }
      // Impulse over mass: 2 to 6 over 0.2, along the line from the origin through the piece.
      const Vector3 p = piece->transform().position();
      EXPECT_GE(glm::length(v), 10.0f - 1e-3f);
      EXPECT_LE(glm::length(v), 30.0f + 1e-3f);
      // The direction is measured from the world origin and not from the centre of the scatter.
      // With the centre at (20, 0, 0) the two differ, so a push away from the centre would fail
      // here.
      EXPECT_TRUE(Near(glm::normalize(v), glm::normalize(p), 1e-4f));
    }
    Destroy(pm.gameObject());
    world_->Step();
  }
}

// The limits are reversed on purpose. A drawn scale between 0 and 1 would still leave some spin,
// whereas maxScale, being 0, removes it completely; zero spin therefore shows which of the two is
// used.
TEST_F(PoolManagerTest, DebrisSpinScalesWithMaxScaleNotTheDrawnScale) {
  TemplatePool& debris = DebrisPool("Debris");
  PoolManager& pm = MakeManager([&](PoolManager& m) {
    m.debrisPool = {&debris};
    m.minScale = 1;
    m.maxScale = 0;  // scales drawn from 0 to 1, spin factor 0
  });
  pm.fx_spawnDebris(10, {10, 0, 0});
  for (GameObject* piece : Spawned(debris))
    EXPECT_EQ(glm::length(piece->GetComponent<Rigidbody>()->angularVelocity()), 0.0f);
}

TEST_F(PoolManagerTest, RisingNumbersAreProjectedUnderTheInterfaceParent) {
  Camera& cam = MakeCamera();
  GameObject& ui = engine().CreateGameObject("UIParent");
  auto make_number = [&](const std::string& name) -> TemplatePool& {
    GameObject& tmpl = Template(name);
    auto& text = tmpl.AddComponent<Text>();
    text.color.a = 0;
    tmpl.AddComponent<UI_DamageTextWorld>().text = &text;
    return MakePool(name + "Pool", tmpl);
  };
  TemplatePool& damage = make_number("Damage");
  TemplatePool& income = make_number("Income");
  PoolManager& pm = MakeManager([&](PoolManager& m) {
    m.cam = &cam;
    m.uiParent = &ui.transform();
    m.planetDamageText = &damage;
    m.incomeText = &income;
  });
  const Vector3 world_pos{2, 3, 0};
  const Vector3 screen = cam.WorldToScreenPoint(world_pos);
  pm.spawnDamageText(1500, world_pos);
  pm.spawnIncomeText(LargeNumber(12.5), world_pos);
  for (auto [pool, shown] : {std::pair{&damage, "1.50k"}, std::pair{&income, "12.50"}}) {
    const auto clones = Spawned(*pool);
    ASSERT_EQ(clones.size(), 1u);
    GameObject& number = *clones[0];
    // This reads the clone's own Text, although the field was set to the template's, so the number
    // must have been written into the clone.
    EXPECT_EQ(number.GetComponent<Text>()->text, shown);
    EXPECT_EQ(number.transform().parent(), &ui.transform());
    const Vector3 at = number.transform().position();
    // The projected point is scattered by up to 20 on x and on y; z passes through unchanged.
    EXPECT_LE(std::abs(at.x - screen.x), 20.001f);
    EXPECT_LE(std::abs(at.y - screen.y), 20.001f);
    EXPECT_FLOAT_EQ(at.z, screen.z);
  }
}

// The flag says what pos means: with true it is already an interface position and is used as it
// stands, with false it is a world point that the camera projects first.
TEST_F(PoolManagerTest, FlyInStartsAtTheInterfacePositionOrTheProjectedOne) {
  Camera& cam = MakeCamera();
  GameObject& ui = engine().CreateGameObject("UIParent");
  GameObject& diamond_counter = engine().CreateGameObject("DiamondTarget", &ui.transform());
  diamond_counter.transform().set_position({760, 1840, 0});
  GameObject& coin_counter = engine().CreateGameObject("CoinTarget", &ui.transform());
  coin_counter.transform().set_position({120, 1840, 0});
  auto make_icon = [&](const std::string& name) -> TemplatePool& {
    GameObject& tmpl = Template(name);
    tmpl.AddComponent<UI_JumpToTarget>();
    return MakePool(name + "Pool", tmpl);
  };
  TemplatePool& diamonds = make_icon("Diamond");
  TemplatePool& coins = make_icon("Coin");
  PoolManager& pm = MakeManager([&](PoolManager& m) {
    m.cam = &cam;
    m.uiParent = &ui.transform();
    m.diamond = &diamonds;
    m.coin = &coins;
    m.diamondTarget = &diamond_counter.transform();
    m.coinTarget = &coin_counter.transform();
  });
  const Vector3 pos{3, 4, 0};
  struct Case {
    std::function<void()> spawn;
    TemplatePool* pool;
    Vector3 start;
    GameObject* counter;
  };
  const Case cases[] = {
      {[&] { pm.spawnDiamond(pos, true); }, &diamonds, pos, &diamond_counter},
      {[&] { pm.spawnDiamond(pos, false); }, &diamonds, cam.WorldToScreenPoint(pos),
       &diamond_counter},
      {[&] { pm.spawnCoin(pos, true); }, &coins, pos, &coin_counter},
      {[&] { pm.spawnCoin(pos, false); }, &coins, cam.WorldToScreenPoint(pos), &coin_counter},
  };
  for (const Case& c : cases) {
    c.spawn();
    const auto icons = Spawned(*c.pool);
    ASSERT_EQ(icons.size(), 1u);
    GameObject& icon = *icons[0];
    EXPECT_TRUE(Near(icon.transform().position(), c.start, 1e-3f));
    EXPECT_EQ(icon.transform().parent(), &ui.transform());
    // The counter's position at the call is the target, wherever the counter goes next.
    const Vector3 target = c.counter->transform().position();
    c.counter->transform().set_position(target + Vector3(0, -500, 0));
    // 1.3 s outlasts the flight, so the icon is back in its pool and the next case again finds
    // exactly one icon out.
    world_->Step(130);
    EXPECT_FALSE(icon.activeSelf());
    EXPECT_TRUE(Near(icon.transform().position(), target, 1e-3f));
    // Put back because two cases share each counter and both read their target from it.
    c.counter->transform().set_position(target);
  }
}

// The game's own scene: one ship pool per ship level, each holding its own level's ship.
TEST(PoolManagerGameSceneTest, ShipPoolsFollowTheShipIndex) {
  RegisterCoreTestTypes();
  TestWorld w;
  ASSERT_TRUE(w.LoadScene("game")) << Joined(Lines(w.log(), LogLevel::Error));
  w.Step();
  PoolManager& pm = *PoolManager::Instance;
  EXPECT_EQ(pm.MaxShipIndex, static_cast<int>(pm.pool_ships.size()) - 1);
  // Without this an empty list would pass, as the loop below would have nothing to check.
  EXPECT_GT(pm.MaxShipIndex, 0);
  GameObject& marker = w.engine().CreateGameObject("Marker");
  marker.transform().set_position({0, 0, 9});
  for (int k = 0; k <= pm.MaxShipIndex; ++k) {
    Transform* ship = pm.SpawnShip(k, marker.transform());
    ASSERT_NE(ship, nullptr) << k;
    // What is tested here is the order of pool_ships in the scene: with two entries swapped,
    // position k would hand out a ship of another index.
    EXPECT_EQ(ship->GetComponent<Ship>()->shipIndex, k);
  }
  EXPECT_EQ(pm.SpawnShip(pm.MaxShipIndex + 1, marker.transform()), nullptr);
}

}  // namespace
}  // namespace valdrek::gamecore_test
