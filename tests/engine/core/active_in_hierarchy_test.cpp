// activeInHierarchy is kept, not walked: every way the state can change must update it for
// the whole subtree, at any depth.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace valdrek {
namespace {

// The state as a walk to the root would find it.
bool WalkedState(const GameObject& g) {
  for (const Transform* t = &g.transform(); t != nullptr; t = t->parent())
    if (!t->gameObject().activeSelf()) return false;
  return true;
}

class ActiveInHierarchyTest : public ::testing::Test {
 protected:
  // A chain root -> ... of `depth` objects; returns them root first.
  std::vector<GameObject*> Chain(int depth, const char* name = "link") {
    std::vector<GameObject*> chain;
    Transform* parent = nullptr;
    for (int i = 0; i < depth; ++i) {
      GameObject& g = engine.CreateGameObject(name, parent);
      chain.push_back(&g);
      parent = &g.transform();
    }
    return chain;
  }
  static void ExpectKeptMatchesWalk(const std::vector<GameObject*>& objects) {
    for (size_t i = 0; i < objects.size(); ++i)
      ASSERT_EQ(objects[i]->activeInHierarchy(), WalkedState(*objects[i])) << "object " << i;
  }

  Engine engine;
};

TEST_F(ActiveInHierarchyTest, SetActiveOnAnAncestorReachesTheDeepestDescendant) {
  // Deep enough that a per-read walk would show; the kept state is read in O(1).
  auto chain = Chain(10000);
  EXPECT_TRUE(chain.back()->activeInHierarchy());
  chain[0]->SetActive(false);
  EXPECT_FALSE(chain.back()->activeInHierarchy());
  ExpectKeptMatchesWalk(chain);
  // A descendant's own flag keeps its part of the chain inactive when the root returns.
  chain[5000]->SetActive(false);
  chain[0]->SetActive(true);
  EXPECT_TRUE(chain[4999]->activeInHierarchy());
  EXPECT_FALSE(chain[5000]->activeInHierarchy());
  EXPECT_FALSE(chain.back()->activeInHierarchy());
  ExpectKeptMatchesWalk(chain);
  chain[5000]->SetActive(true);
  EXPECT_TRUE(chain.back()->activeInHierarchy());
}

TEST_F(ActiveInHierarchyTest, ReparentingUnderAnInactiveObjectAndBackUpdatesTheSubtree) {
  auto off = Chain(1, "off");
  off[0]->SetActive(false);
  auto moved = Chain(50, "moved");
  moved[0]->transform().SetParent(&off[0]->transform());
  EXPECT_FALSE(moved.back()->activeInHierarchy());
  ExpectKeptMatchesWalk(moved);
  moved[0]->transform().SetParent(nullptr);
  EXPECT_TRUE(moved.back()->activeInHierarchy());
  // A middle piece moved out on its own takes its descendants with it.
  moved[0]->transform().SetParent(&off[0]->transform());
  moved[25]->transform().SetParent(nullptr);
  EXPECT_FALSE(moved[24]->activeInHierarchy());
  EXPECT_TRUE(moved[25]->activeInHierarchy());
  EXPECT_TRUE(moved.back()->activeInHierarchy());
  ExpectKeptMatchesWalk(moved);
}

TEST_F(ActiveInHierarchyTest, ChildrenOfADestroyedParentAreRootsActiveByTheirOwnFlag) {
  // Detached objects are torn down without the engine: the transform links alone decide.
  auto parent = std::make_unique<GameObject>("parent");
  GameObject child("child");
  GameObject grandchild("grandchild");
  child.transform().SetParent(&parent->transform());
  grandchild.transform().SetParent(&child.transform());
  parent->SetActive(false);
  ASSERT_FALSE(grandchild.activeInHierarchy());
  parent.reset();
  EXPECT_EQ(child.transform().parent(), nullptr);
  EXPECT_TRUE(child.activeInHierarchy());
  EXPECT_TRUE(grandchild.activeInHierarchy());
}

TEST_F(ActiveInHierarchyTest, AnObjectMadeUnderAnInactiveParentStartsInactive) {
  auto off = Chain(3, "off");
  off[1]->SetActive(false);
  GameObject& late = engine.CreateGameObject("late", &off[2]->transform());
  EXPECT_FALSE(late.activeInHierarchy());
  off[1]->SetActive(true);
  EXPECT_TRUE(late.activeInHierarchy());
}

}  // namespace
}  // namespace valdrek
