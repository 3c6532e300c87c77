/*
 * Checks how a scene orders, lists and finds its objects, working through an engine that creates
 * and destroys them; a destroyed object drops out of the root list and of lookups at once, before
 * another frame runs.
 */
#include "engine/core/scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace valdrek {
namespace {

using ::testing::ElementsAre;

TEST(SceneTest, KeepsObjectsInCreationOrderAndListsRoots) {
  Engine engine;
  Scene& scene = engine.activeScene();
  GameObject& a = engine.CreateGameObject("a");
  GameObject& b = engine.CreateGameObject("b", &a.transform());
  GameObject& c = engine.CreateGameObject("c");
  ASSERT_EQ(scene.objects().size(), 3u);
  EXPECT_EQ(scene.objects()[1].get(), &b);
  EXPECT_THAT(scene.RootObjects(), ElementsAre(&a, &c));
  Destroy(c);
  EXPECT_THAT(scene.RootObjects(), ElementsAre(&a));  // a destroyed root no longer counts
  EXPECT_EQ(scene.Find("c"), nullptr);
}

TEST(SceneTest, FindLooksAtRootsFirst) {
  Engine engine;
  GameObject& holder = engine.CreateGameObject("holder");
  GameObject& nested = engine.CreateGameObject("Panel", &holder.transform());
  GameObject& root = engine.CreateGameObject("Panel");
  // Both objects named Panel match and the nested one was created first, so a plain search in
  // creation order would return the wrong one here.
  EXPECT_EQ(engine.activeScene().Find("Panel"), &root);
  EXPECT_EQ(engine.activeScene().Find("holder"), &holder);
  EXPECT_EQ(engine.activeScene().Find("nothing"), nullptr);
  Destroy(root);
  EXPECT_EQ(engine.activeScene().Find("Panel"), &nested);  // then any object
}

}  // namespace
}  // namespace valdrek
