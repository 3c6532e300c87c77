/*
 * Follows damage numbers from spawn to return: the text they show, their fade, growth and rise,
 * and their way back to the pool. The fixture wires one pool into a PoolManager, and its Spawn
 * helper asks the manager for a number and looks up the clone. The tests then step the world by
 * counted frames and read the clone's Text and Transform at chosen moments. At 0.01 s a frame, 230
 * frames make up one full life, and several tests rely on that figure.
 */
#include "game/core/feedback/ui_damage_text_world.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/pool/template_pool.h"
#include "engine/ui/text.h"
#include "game/core/feedback/pool_manager.h"
#include "tests/game/core/core_world.h"

namespace valdrek::gamecore_test {
namespace {

using testing::TestWorld;
using testing::TestWorldOptions;

// A damage-number pool under an interface parent at the origin, reached through the pool
// manager as the planet does, at 100 frames per second so the times fall on whole frames.
class UIDamageTextWorldTest : public ::testing::Test {
 protected:
  UIDamageTextWorldTest() {
    TestWorldOptions options;
    options.frame_time = 0.01;
    world_ = content_.MakeWorld(options);
    tmpl_ = std::make_unique<GameObject>("Number");
    auto& text = tmpl_->AddComponent<Text>();
    // Transparent in the template, so that a fresh number has something to fade in from.
    text.color = {1, 0.35f, 0.2f, 0};
    tmpl_->AddComponent<UI_DamageTextWorld>().text = &text;
    pool_ = &engine().CreateGameObject("Numbers").AddComponent<TemplatePool>();
    pool_->prefab = tmpl_.get();
    GameObject& ui = engine().CreateGameObject("UIParent");
    GameObject& go = engine().CreateGameObject("PoolManager");
    // Kept inactive until its fields are set, so that the manager does not wake half filled.
    go.SetActive(false);
    pm_ = &go.AddComponent<PoolManager>();
    pm_->uiParent = &ui.transform();
    pm_->planetDamageText = pool_;
    go.SetActive(true);
  }
  // This reset is needed: tmpl_ is declared after world_ and would otherwise be destroyed first,
  // leaving the pool in the world with a dangling prefab.
  ~UIDamageTextWorldTest() override { world_.reset(); }

  Engine& engine() { return world_->engine(); }
  // Spawns a number for `value` at screen point `at` (no camera: taken as it is).
  GameObject& Spawn(LargeNumber value, Vector3 at) {
    pm_->spawnDamageText(value, at);
    GameObject* found = nullptr;
    engine().ForEachObject([&](GameObject& go) {
      if (pool_->IsSpawned(go) && found == nullptr) found = &go;
    });
    EXPECT_NE(found, nullptr);
    return *found;
  }
  static Text& TextOf(GameObject& go) { return *go.GetComponent<Text>(); }

  CoreContent content_;
  std::unique_ptr<TestWorld> world_;
  std::unique_ptr<GameObject> tmpl_;
  TemplatePool* pool_ = nullptr;
  PoolManager* pm_ = nullptr;
};

// The steps add up to a timeline in frames: 10 faded in, 50 full size, 119 last moment fully
// opaque, 149 transparent, 225 top of the rise, 230 returned. Changing one step count shifts the
// later checks.
TEST_F(UIDamageTextWorldTest, RisesFadesAndReturnsOnTime) {
  GameObject& number = Spawn(1500, {500, 800, 0});
  Transform& t = number.transform();
  EXPECT_EQ(TextOf(number).text, "1.50k");
  EXPECT_EQ(TextOf(number).alpha(), 0.0f);
  EXPECT_EQ(t.localScale(), Vector3(0.1f));
  const Vector3 start = t.position();
  // Up to 20 of scatter on x and y around (500, 800).
  EXPECT_GE(start.x, 480.0f);
  EXPECT_LE(start.x, 520.0f);
  EXPECT_GE(start.y, 780.0f);
  EXPECT_LE(start.y, 820.0f);
  EXPECT_EQ(start.z, 0.0f);

  world_->Step(10);  // 0.1 s: faded in
  EXPECT_FLOAT_EQ(TextOf(number).alpha(), 1.0f);
  world_->Step(40);  // 0.5 s: full size
  EXPECT_TRUE(glm::length(t.localScale() - Vector3(1)) < 1e-5f);
  world_->Step(69);  // 1.19 s: the fade-out only begins
  EXPECT_FLOAT_EQ(TextOf(number).alpha(), 1.0f);
  EXPECT_GT(t.position().y, start.y);
  world_->Step();
  EXPECT_LT(TextOf(number).alpha(), 1.0f);
  world_->Step(28);  // 1.48 s
  EXPECT_GT(TextOf(number).alpha(), 0.0f);
  world_->Step();  // 1.49 s: gone while it still rises
  EXPECT_EQ(TextOf(number).alpha(), 0.0f);
  EXPECT_TRUE(number.activeSelf());

  world_->Step(76);  // 2.25 s: the rise ends, straight up
  const Vector3 top = t.position();
  EXPECT_EQ(top.x, start.x);
  // The height of the rise is drawn, so the check allows 100 to 250 above the start, while x must
  // not move at all.
  EXPECT_GE(top.y, start.y + 100 - 1e-3f);
  EXPECT_LE(top.y, start.y + 250 + 1e-3f);
  world_->Step(4);  // 2.29 s
  EXPECT_TRUE(number.activeSelf());
  world_->Step();  // 2.3 s: back in its pool
  EXPECT_FALSE(number.activeSelf());
  EXPECT_EQ(pool_->InactiveCount(), 1);
}

TEST_F(UIDamageTextWorldTest, AReusedNumberFadesInFromZeroWithItsNewValue) {
  GameObject& first = Spawn(42, {100, 100, 0});
  world_->Step(230);
  ASSERT_FALSE(first.activeSelf());
  EXPECT_EQ(TextOf(first).alpha(), 0.0f);  // returned faded out

  GameObject& again = Spawn(LargeNumber(0.5), {300, 300, 0});
  EXPECT_EQ(&again, &first);
  EXPECT_EQ(TextOf(again).text, "0.50");
  // The first life ended at full size, so the small scale shows that a respawn starts the growth
  // afresh.
  EXPECT_EQ(again.transform().localScale(), Vector3(0.1f));
  // Halfway through the 0.1 s fade-in, so the alpha must lie strictly between its ends.
  world_->Step(5);
  EXPECT_GT(TextOf(again).alpha(), 0.0f);
  EXPECT_LT(TextOf(again).alpha(), 1.0f);
  world_->Step(225);
  EXPECT_FALSE(again.activeSelf());
}

TEST_F(UIDamageTextWorldTest, NumbersSpawnedApartReturnOnTheirOwnClocks) {
  GameObject& first = Spawn(1, {0, 0, 0});
  world_->Step(100);
  // Calls the manager directly, because Spawn could return the first number, which is still out.
  pm_->spawnDamageText(2, {0, 0, 0});
  GameObject* second = nullptr;
  engine().ForEachObject([&](GameObject& go) {
    if (pool_->IsSpawned(go) && &go != &first) second = &go;
  });
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(TextOf(*second).text, "2");
  // Frame 230 for the first number but just 130 for the second, which needs the 100 further frames
  // below.
  world_->Step(130);
  EXPECT_FALSE(first.activeSelf());
  EXPECT_TRUE(second->activeSelf());
  world_->Step(100);
  EXPECT_FALSE(second->activeSelf());
}

TEST_F(UIDamageTextWorldTest, ShownTextIsTheShortForm) {
  struct Case {
    double value;
    const char* shown;
  };
  // The short form changes at 900, not at 1000: 899 stays whole while 900 becomes 0.90k. Two
  // decimals are rounded, so 123.456k reads 123.46k.
  const Case cases[] = {
      {0, "0.00"}, {899, "899"}, {900, "0.90k"}, {123456, "123.46k"}, {2.5e6, "2.50M"}};
  for (const Case& c : cases) {
    GameObject& number = Spawn(LargeNumber(c.value), {0, 0, 0});
    EXPECT_EQ(TextOf(number).text, c.shown);
    // Sent back by hand so that the next Spawn finds a single number out.
    TemplatePool::Despawn(number);
  }
}

}  // namespace
}  // namespace valdrek::gamecore_test
