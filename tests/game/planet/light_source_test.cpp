/*
 * Checks how a planet's light component finds its renderers by child name and passes them the
 * vector from the planet to the sun. The scenes are built as JSON, loaded into a test world and
 * stepped, after which the property block of each renderer is read back. The component fills its
 * references and writes the blocks during a frame, so a step has to come between a change and its
 * check. The cases cover a missing sun, values already in the blocks, movement of either object,
 * and a missing part.
 */
#include "game/planet/light_source.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/render/mesh_renderer.h"
#include "tests/support/test_world.h"

namespace valdrek {
namespace {

using nlohmann::json;
using testing::TestWorld;

struct Shaded {
  const char* child;
  const char* property;
};
// The order matters: one test walks this table and the component's three stored blocks with the
// same index.
constexpr Shaded kShaded[] = {
    {"Planet", "_LightSource"}, {"Atmosphere", "_LightSourceAtmo"}, {"Rings", "_LightSourceRings"}};

// The part has a renderer but no property block, so a block found on it later was put there by the
// component or by the test.
json Part(const std::string& name) {
  return {{"name", name},
          {"components",
           {{{"type", "MeshFilter"}, {"fields", {{"sharedMesh", "primitive:sphere"}}}},
            {{"type", "MeshRenderer"}}}}};
}

// A planet at (5, 0, 0) with its three shaded parts; a nested "Planet" two levels down
// must not be taken for the direct child.
json SceneJson(bool with_sun) {
  // Without a sun the "fields" entry is left out altogether, which leaves the reference null.
  json light = {{"type", "LightSource"}};
  if (with_sun) light["fields"] = {{"Sun", "/Sun"}};
  // The holder comes first among the children, so a depth-first search by name would meet this
  // nested "Planet" before the real one. json::array makes the one-element list explicit, where
  // plain braces could be taken for the element itself.
  json decoy = {{"name", "Holder"}, {"children", json::array({Part("Planet")})}};
  return {{"objects",
           {{{"name", "Celestial"},
             {"position", {5, 0, 0}},
             {"components", json::array({light})},
             {"children", {decoy, Part("Planet"), Part("Atmosphere"), Part("Rings")}}},
            {{"name", "Sun"}, {"position", {5, 10, 0}}, {"components", {{{"type", "Light"}}}}}}}};
}

// Searches direct children only. The result is null both when no child has the name and when the
// child has no renderer.
Renderer* RendererOf(GameObject& celestial, const std::string& child) {
  for (Transform* c : celestial.transform().children())
    if (c->gameObject().name() == child) return c->GetComponent<Renderer>();
  return nullptr;
}

TEST(LightSourceTest, WithoutASunNothingIsWritten) {
  TestWorld world;
  ASSERT_TRUE(world.LoadSceneJson("light", SceneJson(false).dump()));
  GameObject* celestial = world.FindObject("Celestial");
  ASSERT_NE(celestial, nullptr);
  world.Step(5);
  for (const Shaded& s : kShaded) {
    Renderer* r = RendererOf(*celestial, s.child);
    ASSERT_NE(r, nullptr) << s.child;
    // The absence of a block is checked, not a zero vector: without a sun the component must not
    // attach a block at all.
    EXPECT_FALSE(r->HasPropertyBlock()) << s.child;
  }
  EXPECT_FALSE(celestial->GetComponent<LightSource>()->IlluminationSource);
}

TEST(LightSourceTest, TheDirectionToTheSunReachesTheThreeShadersEveryFrame) {
  TestWorld world;
  ASSERT_TRUE(world.LoadSceneJson("light", SceneJson(true).dump()));
  GameObject* celestial = world.FindObject("Celestial");
  GameObject* sun = world.FindObject("Sun");
  ASSERT_TRUE(celestial && sun);
  LightSource* light = celestial->GetComponent<LightSource>();
  // Values set by someone else before the first frame stay in the blocks.
  for (const Shaded& s : kShaded) {
    // Two foreign values, one float and one vector, go in before the first step. They survive only
    // if the component reads the existing block, adds its property and writes the whole block
    // back.
    MaterialPropertyBlock block;
    block.SetFloat("_Glow", 0.5f);
    block.SetVector("_Tint", {1, 2, 3, 4});
    RendererOf(*celestial, s.child)->SetPropertyBlock(block);
  }
  world.Step();
  EXPECT_EQ(light->Celestial.get(), celestial);
  EXPECT_EQ(light->IlluminationSource.get(), &sun->transform());
  EXPECT_EQ(light->PlanetM.get(), RendererOf(*celestial, "Planet"));
  EXPECT_EQ(light->AtmosphereM.get(), RendererOf(*celestial, "Atmosphere"));
  EXPECT_EQ(light->RingsM.get(), RendererOf(*celestial, "Rings"));
  EXPECT_EQ(light->Planet.get(), &light->PlanetM->gameObject());
  // Listed in the order of kShaded, so that index i means the same part in both arrays.
  const MaterialPropertyBlock* kept[] = {&light->_propBlockPlanet, &light->_propBlockAtmosphere,
                                         &light->_propBlockRings};
  for (size_t i = 0; i < 3; ++i) {
    const Shaded& s = kShaded[i];
    MaterialPropertyBlock block;
    RendererOf(*celestial, s.child)->GetPropertyBlock(block);
    // The sun at (5, 10, 0) minus the planet at (5, 0, 0) gives (0, 10, 0); w is 0 because this is
    // a direction.
    EXPECT_EQ(block.GetVector(s.property), Vector4(0, 10, 0, 0)) << s.child;
    EXPECT_FLOAT_EQ(block.GetFloat("_Glow"), 0.5f) << s.child;
    EXPECT_EQ(block.GetVector("_Tint"), Vector4(1, 2, 3, 4)) << s.child;
    // Each part gets its own property only.
    for (const Shaded& other : kShaded) {
      // Both references point into the same array, so comparing addresses is enough to leave out
      // the part's own entry.
      if (&other != &s) {
        EXPECT_FALSE(block.HasProperty(other.property)) << s.child << " " << other.property;
      }
    }
    EXPECT_EQ(*kept[i], block) << s.child;
  }
  // The decoy two levels down is left alone.
  GameObject* holder = world.FindObject("Holder");
  ASSERT_NE(holder, nullptr);
  EXPECT_FALSE(RendererOf(*holder, "Planet")->HasPropertyBlock());

  // Moving the sun changes the direction in the next frame; it is not normalised.
  sun->transform().set_position({8, 14, -4});
  // The new offset is (8, 14, -4) minus (5, 0, 0), which is (3, 14, -4).
  world.Step();
  for (const Shaded& s : kShaded) {
    MaterialPropertyBlock block;
    RendererOf(*celestial, s.child)->GetPropertyBlock(block);
    EXPECT_EQ(block.GetVector(s.property), Vector4(3, 14, -4, 0)) << s.child;
  }
  // So does moving the planet.
  celestial->transform().set_position({0, 0, 0});
  // With the planet at the origin the offset equals the sun's position.
  world.Step();
  MaterialPropertyBlock block;
  RendererOf(*celestial, "Rings")->GetPropertyBlock(block);
  EXPECT_EQ(block.GetVector("_LightSourceRings"), Vector4(8, 14, -4, 0));
}

TEST(LightSourceTest, AMissingPartIsSkippedAndTheOthersAreStillLit) {
  TestWorld world;
  json scene = SceneJson(true);
  json& children = scene["objects"][0]["children"];
  // The children are the holder, "Planet", "Atmosphere" and "Rings", so index 2 is the atmosphere.
  children.erase(children.begin() + 2);  // no "Atmosphere"
  ASSERT_TRUE(world.LoadSceneJson("light", scene.dump()));
  GameObject* celestial = world.FindObject("Celestial");
  ASSERT_NE(celestial, nullptr);
  world.Step();
  LightSource* light = celestial->GetComponent<LightSource>();
  EXPECT_FALSE(light->Atmosphere);
  EXPECT_FALSE(light->AtmosphereM);
  MaterialPropertyBlock block;
  // The rings come after the atmosphere in the table, so this shows that a null part does not end
  // the work for the remaining ones.
  RendererOf(*celestial, "Rings")->GetPropertyBlock(block);
  EXPECT_EQ(block.GetVector("_LightSourceRings"), Vector4(0, 10, 0, 0));
}

}  // namespace
}  // namespace valdrek
