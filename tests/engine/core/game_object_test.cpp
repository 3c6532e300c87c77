/*
 * Runs activation, reparenting, component waking and component lookup on a real engine, and checks
 * the callbacks as one exact ordered list. The fixture holds one engine and one trace that its
 * recorders share, so the order of calls across objects is tested along with the calls themselves.
 * Setup logs callbacks too, so a test that cares only about a later step clears the trace first.
 * The lookup tests use tagged marker components instead and compare the tags found.
 */
#include "engine/core/game_object.h"

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/engine/core/lifecycle_recorder.h"

namespace valdrek {
namespace {

using core_test::LifecycleRecorder;
using core_test::Only;
using core_test::Trace;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Has no hooks; the tag only tells a lookup test which instance came back.
class Marker : public Component {
 public:
  explicit Marker(std::string tag = "") : tag(std::move(tag)) {}
  std::string tag;
};
// Derives from Marker so that a lookup by the base type has to match it as well.
class SpecialMarker : public Marker {
 public:
  using Marker::Marker;
};

class GameObjectTest : public ::testing::Test {
 protected:
  // Labels the recorder with the object's name, so trace entries read as object names. Under
  // active ancestors the recorder has already logged Awake and OnEnable when this returns.
  LifecycleRecorder& Spawn(const std::string& name, Transform* parent = nullptr) {
    return engine.CreateGameObject(name, parent).AddComponent<LifecycleRecorder>(&trace, name);
  }
  // Keeps the result order, so a matcher can check order as well as membership.
  static std::vector<std::string> Tags(const std::vector<Marker*>& ms) {
    std::vector<std::string> out;
    for (Marker* m : ms) out.push_back(m->tag);
    return out;
  }
  Engine engine;
  Trace trace;
};

TEST_F(GameObjectTest, SetActivePropagatesToChildrenThatAreOnThemselves) {
  LifecycleRecorder& p = Spawn("p");
  LifecycleRecorder& on = Spawn("on", &p.transform());
  LifecycleRecorder& off = Spawn("off", &p.transform());
  LifecycleRecorder& deep = Spawn("deep", &on.transform());
  // Switched off before the parent, so the parent's switch has to pass it by. The clear below
  // drops this OnDisable together with the setup calls.
  off.gameObject().SetActive(false);
  trace.clear();

  p.gameObject().SetActive(false);
  // There is no entry for off: it was already inactive in the hierarchy, and a call is made only
  // where that state flips.
  EXPECT_THAT(trace, ElementsAre("p:OnDisable", "on:OnDisable", "deep:OnDisable"));
  for (auto* r : {&p, &on, &off, &deep})
    EXPECT_FALSE(r->gameObject().activeInHierarchy()) << r->label();
  EXPECT_FALSE(p.gameObject().activeSelf());
  // activeSelf is the object's own flag, which a parent's switch leaves alone, while
  // activeInHierarchy also depends on the ancestors.
  EXPECT_TRUE(on.gameObject().activeSelf());
  EXPECT_TRUE(deep.gameObject().activeSelf());
  EXPECT_FALSE(off.gameObject().activeSelf());

  trace.clear();
  p.gameObject().SetActive(false);  // no change, no calls
  p.gameObject().SetActive(true);
  // No Awake appears, because these recorders woke when they were added; switching on again
  // repeats OnEnable only.
  EXPECT_THAT(trace, ElementsAre("p:OnEnable", "on:OnEnable", "deep:OnEnable"));
  EXPECT_FALSE(off.gameObject().activeInHierarchy());  // its own flag is still off

  // Switching a child on under an inactive parent changes its flag only.
  trace.clear();
  p.gameObject().SetActive(false);
  off.gameObject().SetActive(true);
  EXPECT_TRUE(off.gameObject().activeSelf());
  EXPECT_FALSE(off.gameObject().activeInHierarchy());
  // With its own flag now on, off takes part in the parent's switch, so its OnEnable comes here
  // and not at its own SetActive above.
  p.gameObject().SetActive(true);
  // Depth first: a child's own children before its next sibling.
  EXPECT_THAT(trace, ElementsAre("p:OnDisable", "on:OnDisable", "deep:OnDisable", "p:OnEnable",
                                 "on:OnEnable", "deep:OnEnable", "off:OnEnable"));
  EXPECT_TRUE(off.gameObject().activeInHierarchy());
}

// SetActive is never called on mover: the change of parent alone flips its state in the hierarchy,
// with one callback for each move.
TEST_F(GameObjectTest, ReparentingAcrossActivityEnablesAndDisables) {
  LifecycleRecorder& dark = Spawn("dark");
  dark.gameObject().SetActive(false);
  LifecycleRecorder& lit = Spawn("lit");
  LifecycleRecorder& mover = Spawn("mover");
  trace.clear();
  mover.transform().SetParent(&dark.transform());
  EXPECT_FALSE(mover.gameObject().activeInHierarchy());
  mover.transform().SetParent(&lit.transform());
  EXPECT_TRUE(mover.gameObject().activeInHierarchy());
  EXPECT_THAT(trace, ElementsAre("mover:OnDisable", "mover:OnEnable"));
}

// Awake and OnEnable run inside AddComponent, before it returns, while Start waits for the next
// Step.
TEST_F(GameObjectTest, AddComponentOnALiveObjectWakesItAtOnce) {
  GameObject& go = engine.CreateGameObject("go");
  auto& r = go.AddComponent<LifecycleRecorder>(&trace, "r");
  EXPECT_THAT(trace, ElementsAre("r:Awake", "r:OnEnable"));
  EXPECT_EQ(&r.gameObject(), &go);
  engine.Step();
  // The Step may log other hooks such as Update, so the check is narrowed to Start.
  EXPECT_THAT(Only(trace, {"Start"}), ElementsAre("r:Start"));
}

// Covers both ways to be inactive: own through its own flag, kid only through its parent.
TEST_F(GameObjectTest, ComponentOfAnInactiveObjectWakesWhenActivated) {
  LifecycleRecorder& parent = Spawn("parent");
  parent.gameObject().SetActive(false);
  GameObject& own = engine.CreateGameObject("own");
  own.SetActive(false);
  GameObject& kid = engine.CreateGameObject("kid", &parent.transform());
  trace.clear();
  own.AddComponent<LifecycleRecorder>(&trace, "own");
  kid.AddComponent<LifecycleRecorder>(&trace, "kid");
  engine.Run(2);
  // Empty for parent as well, which is already awake: while inactive it gets neither its pending
  // Start nor any Update.
  EXPECT_THAT(trace, IsEmpty());
  own.SetActive(true);
  EXPECT_THAT(trace, ElementsAre("own:Awake", "own:OnEnable"));
  parent.gameObject().SetActive(true);
  // parent woke in Spawn and so gets OnEnable alone, while kid gets its postponed Awake first.
  EXPECT_THAT(trace, ElementsAre("own:Awake", "own:OnEnable", "parent:OnEnable", "kid:Awake",
                                 "kid:OnEnable"));
  trace.clear();
  engine.Step();
  // Start follows the order of creation, not of activation: parent comes first although own was
  // activated before it.
  EXPECT_THAT(Only(trace, {"Awake", "Start"}),
              ElementsAre("parent:Start", "own:Start", "kid:Start"));

  // Deactivated again before it ever woke: activation later wakes it once.
  GameObject& late = engine.CreateGameObject("late");
  late.SetActive(false);
  late.AddComponent<LifecycleRecorder>(&trace, "late");
  late.SetActive(true);
  late.SetActive(false);
  late.SetActive(true);
  // The first activation wakes it and the second only enables it again. The trace still holds the
  // entries since the last clear, but none of those is an Awake.
  EXPECT_EQ(Only(trace, {"Awake"}).size(), 1u);
}

TEST_F(GameObjectTest, ComponentsOutsideAnySceneNeverWake) {
  // Built directly and not through the engine, so it belongs to no scene; neither toggling its
  // flag nor stepping a live engine may wake its component.
  auto loose = std::make_unique<GameObject>("loose");
  EXPECT_TRUE(loose->is_template());
  loose->AddComponent<LifecycleRecorder>(&trace, "loose");
  loose->SetActive(false);
  loose->SetActive(true);
  engine.Step();
  EXPECT_THAT(trace, IsEmpty());
  EXPECT_FALSE(engine.CreateGameObject("live").is_template());
}

TEST_F(GameObjectTest, GetComponentFindsTheFirstOfATypeAndSkipsDestroyedOnes) {
  GameObject& go = engine.CreateGameObject("go");
  Marker& a = go.AddComponent<Marker>("a");
  SpecialMarker& b = go.AddComponent<SpecialMarker>("b");
  // Both components are Markers, so the order of adding decides which is first.
  EXPECT_EQ(go.GetComponent<Marker>(), &a);
  EXPECT_EQ(go.GetComponent<SpecialMarker>(), &b);
  EXPECT_EQ(go.GetComponent<Transform>(), &go.transform());
  EXPECT_EQ(go.GetComponent<LifecycleRecorder>(), nullptr);
  EXPECT_THAT(Tags(go.GetComponents<Marker>()), ElementsAre("a", "b"));
  // Called on a component, the lookup searches the object it sits on, so a can reach its sibling
  // b.
  EXPECT_EQ(a.GetComponent<SpecialMarker>(), &b);
  // No Step follows: lookup skips the component from the moment of the request.
  Destroy(a);
  EXPECT_EQ(go.GetComponent<Marker>(), &b);
  EXPECT_THAT(Tags(go.GetComponents<Marker>()), ElementsAre("b"));
}

TEST_F(GameObjectTest, GetComponentInChildrenSkipsInactiveObjectsUnlessAsked) {
  GameObject& root = engine.CreateGameObject("root");
  GameObject& a = engine.CreateGameObject("a", &root.transform());
  GameObject& a1 = engine.CreateGameObject("a1", &a.transform());
  GameObject& b = engine.CreateGameObject("b", &root.transform());
  GameObject& b1 = engine.CreateGameObject("b1", &b.transform());
  a.AddComponent<Marker>("a");
  a1.AddComponent<Marker>("a1");
  b.AddComponent<Marker>("b");
  b1.AddComponent<Marker>("b1");
  // Depth first: a1 comes before b because the whole subtree of a is finished first.
  EXPECT_THAT(Tags(root.GetComponentsInChildren<Marker>()), ElementsAre("a", "a1", "b", "b1"));
  root.AddComponent<Marker>("root");
  EXPECT_EQ(root.GetComponentInChildren<Marker>()->tag, "root");  // this object first

  a.SetActive(false);
  // a1 disappears too although its own flag is on, because the search goes by activity in the
  // hierarchy.
  EXPECT_THAT(Tags(root.GetComponentsInChildren<Marker>()), ElementsAre("root", "b", "b1"));
  EXPECT_THAT(Tags(root.GetComponentsInChildren<Marker>(true)),
              ElementsAre("root", "a", "a1", "b", "b1"));
  // The object the search starts from is held to the same rule.
  EXPECT_EQ(a.GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(a.GetComponentInChildren<Marker>(true)->tag, "a");
  // The search goes down only, so the markers on a and root are not found from a1.
  EXPECT_THAT(Tags(a1.GetComponent<Marker>()->GetComponentsInChildren<Marker>(true)),
              ElementsAre("a1"));
  root.SetActive(false);
  EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Marker>(true)->tag, "root");
}

TEST_F(GameObjectTest, KeepsNameLayerAndTag) {
  GameObject& go = engine.CreateGameObject("Ship");
  EXPECT_EQ(go.name(), "Ship");
  EXPECT_EQ(go.layer(), 0);
  EXPECT_EQ(go.tag(), "");
  go.set_layer(8);
  go.set_tag("Enemy");
  go.set_name("Ship 2");
  EXPECT_EQ(go.layer(), 8);
  EXPECT_EQ(go.tag(), "Enemy");
  EXPECT_EQ(go.name(), "Ship 2");
  // No scene was loaded here, so the engine has an active scene from the start and puts new
  // objects in it.
  EXPECT_EQ(go.scene(), &engine.activeScene());
  EXPECT_NE(go.instance_id(), go.transform().instance_id());
  EXPECT_EQ(GameObject().name(), "GameObject");
}

}  // namespace
}  // namespace valdrek
