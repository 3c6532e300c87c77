/*
 * Steps small worlds whose scene is built as JSON and compares the float "_Vreme", read back from
 * a renderer's property block, with the engine's game clock. FeedScene supplies one object holding
 * a renderer and a SetPropertyBlock, TestWorld loads and steps it, and the tests then destroy the
 * object, the feed or the renderer to see what value stays behind. Destruction is checked after a
 * further step, since Destroy only requests it. One test uses the generated surface's renderer
 * instead of the JSON object.
 */
#include "game/planet/surface/set_property_block.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh_renderer.h"
#include "game/planet/surface/setup.h"
#include "tests/game/planet/surface/surface_scene.h"

namespace valdrek {
namespace {

using nlohmann::json;
using testing::LoadSurfaceScene;
using testing::SurfaceScene;
using testing::TestWorld;

// The HasFloat expectation reports a block without the value as a failure of its own, so that a
// reading of 0 stands for a stored zero.
float Vreme(const Renderer& renderer) {
  MaterialPropertyBlock block;
  renderer.GetPropertyBlock(block);
  EXPECT_TRUE(block.HasFloat("_Vreme"));
  return block.GetFloat("_Vreme");
}

// Reads the renderer's "_Vreme" while its object is being destroyed (it is added after the
// SetPropertyBlock, so it hears of the destruction after it).
class DestroyWatcher : public Component {
 public:
  // Must be set before the object is destroyed: OnDestroy writes through it without a null check.
  float* seen = nullptr;
  void OnDestroy() override {
    if (auto* r = GetComponent<Renderer>()) *seen = Vreme(*r);
  }
};

// An object with a renderer and the time feed, in the given component order.
json FeedScene(bool rendererFirst) {
  json renderer = {{"type", "MeshRenderer"}};
  json feed = {{"type", "SetPropertyBlock"}};
  // The feed may be listed before the renderer it writes to, so a test can show that the order
  // makes no difference.
  json components = rendererFirst ? json::array({renderer, feed}) : json::array({feed, renderer});
  return {{"objects", json::array({{{"name", "Shaded"}, {"components", components}}})}};
}

TEST(SetPropertyBlockTest, FeedsTheGameClockEveryFrame) {
  struct Case {
    float timeScale;
    bool rendererFirst;
  };
  const Case cases[] = {{1, true}, {1, false}, {0.5f, true}, {0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "scale " << c.timeScale << (c.rendererFirst ? "" : ", feed first"));
    TestWorld world;
    ASSERT_TRUE(world.LoadSceneJson("feed", FeedScene(c.rendererFirst).dump()));
    auto* renderer = world.Find<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // Set before the first step, so that the 20 frames counted below run at the case's scale.
    Time::set_timeScale(c.timeScale);
    for (int frame = 1; frame <= 20; ++frame) {
      world.Step();
      // Exact equality, because the value must be this frame's clock: at scale 1, one frame of lag
      // would be off by 1/60.
      EXPECT_EQ(Vreme(*renderer), Time::time()) << frame;
    }
    // The game clock: scaled, standing still at scale 0.
    EXPECT_NEAR(Time::time(), 20.0f / 60.0f * c.timeScale, 1e-4f);
  }
}

TEST(SetPropertyBlockTest, TheGeneratedSurfaceGetsTheClock) {
  TestWorld world;
  SurfaceScene s = LoadSurfaceScene(world);
  ASSERT_TRUE(s.setup);
  world.Step(30);
  ASSERT_TRUE(s.setup->meshR);
  EXPECT_GT(Time::time(), 0.0f);
  EXPECT_EQ(Vreme(*s.setup->meshR), Time::time());
}

TEST(SetPropertyBlockTest, TheClockFallsBackToZeroWhenTheObjectIsDestroyed) {
  TestWorld world;
  ASSERT_TRUE(world.LoadSceneJson("feed", FeedScene(true).dump()));
  GameObject* shaded = world.FindObject("Shaded");
  ASSERT_NE(shaded, nullptr);
  // The clock never reads -1 here, so a 0 afterwards proves that the watcher ran and found a zero.
  float seen = -1;
  shaded->AddComponent<DestroyWatcher>().seen = &seen;
  world.Step(10);
  // A positive reading first makes the later zero a real change.
  ASSERT_GT(Vreme(*shaded->GetComponent<Renderer>()), 0.0f);
  Destroy(*shaded);
  world.Step();
  EXPECT_EQ(seen, 0.0f);
  EXPECT_EQ(world.FindObject("Shaded"), nullptr);
}

TEST(SetPropertyBlockTest, RemovingTheFeedLeavesZeroOnTheRenderer) {
  TestWorld world;
  ASSERT_TRUE(world.LoadSceneJson("feed", FeedScene(true).dump()));
  GameObject* shaded = world.FindObject("Shaded");
  ASSERT_NE(shaded, nullptr);
  auto* renderer = shaded->GetComponent<Renderer>();
  world.Step(10);
  ASSERT_GT(Vreme(*renderer), 0.0f);
  // Only the feed goes; the object and its renderer live on, so the pointer taken above can still
  // be read.
  Destroy(*shaded->GetComponent<SetPropertyBlock>());
  world.Step();
  EXPECT_EQ(Vreme(*renderer), 0.0f);
  world.Step(5);
  EXPECT_EQ(Vreme(*renderer), 0.0f);  // nothing feeds it any more
}

TEST(SetPropertyBlockTest, WithoutARendererThereIsNothingToFeed) {
  TestWorld world;
  // A renderer gone first, and an object that never had one.
  json scene = FeedScene(true);
  scene["objects"].push_back(
      {{"name", "Bare"}, {"components", json::array({{{"type", "SetPropertyBlock"}}})}});
  ASSERT_TRUE(world.LoadSceneJson("feed", scene.dump()));
  GameObject* shaded = world.FindObject("Shaded");
  GameObject* bare = world.FindObject("Bare");
  ASSERT_TRUE(shaded && bare);
  // Lets the feed run with its renderer present before the renderer is taken away.
  world.Step(3);
  Destroy(*shaded->GetComponent<Renderer>());
  world.Step(3);
  EXPECT_EQ(shaded->GetComponent<Renderer>(), nullptr);
  EXPECT_NE(shaded->GetComponent<SetPropertyBlock>(), nullptr);
  Destroy(*shaded);
  Destroy(*bare);
  world.Step();
  EXPECT_EQ(world.FindObject("Shaded"), nullptr);
  EXPECT_EQ(world.FindObject("Bare"), nullptr);
  for (const auto& e : world.log().entries()) EXPECT_NE(e.level, LogLevel::Error) << e.message;
}

}  // namespace
}  // namespace valdrek
