/*
 * Copies a small family of objects and checks what comes out: structure, settings, references and
 * wake-up order. The fixture registers Linker with a clone function and a remap for its one
 * reference, then builds four detached objects that serve as the template. Each test copies that
 * template, part of it or a live object, and compares the copy with the original. Originals and
 * copies share one trace, because cloning a Linker also copies its trace pointer, so the order of
 * Awake, OnEnable and Start across the family can be read from a single list.
 */
#include "engine/content/instantiate.h"

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"

namespace valdrek {
namespace {

using ::testing::ElementsAre;

using Trace = std::vector<std::string>;

// A component that names another object and notes its wake-up.
class Linker : public Component {
 public:
  Linker(Trace* trace, std::string label) : trace(trace), label(std::move(label)) {}
  // The check covers the root's target as well as its own, so a copy that wakes before the family
  // is complete writes "barrel:Awake(too early)" instead of "barrel:Awake". The exact trace
  // comparisons in the tests then fail.
  void Awake() override {
    // While waking, the whole copied family is in the scene and its references point at copies.
    Linker* root = transform().root()->gameObject().GetComponent<Linker>();
    const bool ready = root != nullptr && InScene(root->target.get()) && InScene(target.get());
    trace->push_back(label + ":Awake" + (ready ? "" : "(too early)"));
  }
  void OnEnable() override { trace->push_back(label + ":OnEnable"); }
  void Start() override { trace->push_back(label + ":Start"); }

  // A component is judged by the object it sits on. A null pointer fails both casts and counts as
  // in the scene, so a Linker that wakes before its target is set, like the one on "live", is not
  // reported as too early.
  static bool InScene(Object* o) {
    if (auto* c = dynamic_cast<Component*>(o)) return !c->gameObject().is_template();
    if (auto* g = dynamic_cast<GameObject*>(o)) return !g->is_template();
    return true;
  }

  Trace* trace;
  std::string label;
  Ref<Object> target;
  int power = 0;
};

// A component of a type nobody registered.
class Unlisted : public Component {};

class InstantiateTest : public ::testing::Test {
 protected:
  // Registration has to come before any copy is made, since Instantiate leaves out components
  // whose type is not registered.
  void SetUp() override {
    TypeInfo info;
    info.name = "InstantiateTestLinker";
    info.type = typeid(Linker);
    // The copy constructor takes over target unchanged, so a fresh clone still refers to the
    // original's target until the remap below has run.
    info.clone = [](const Component& c) -> std::unique_ptr<Component> {
      return std::make_unique<Linker>(static_cast<const Linker&>(c));
    };
    FieldInfo target;
    target.name = "target";
    // The object pointer arrives untyped and the cast adjusts nothing, so it must be the address
    // of the Linker itself. Map gives the counterpart of an object inside the copied family and
    // the same pointer for one outside it. A null target is left alone.
    target.remap = [](void* object, const RefRemapper& remap) {
      auto* l = static_cast<Linker*>(object);
      if (Object* p = l->target.get()) l->target = Ref<Object>(remap.Map(p));
    };
    info.fields.push_back(std::move(target));
    TypeRegistry::Get().Add(std::move(info));
    BuildTemplate();
  }

  // ship (layer 3, tag Player) -> gun (inactive, layer 5) -> barrel; ship -> thruster.
  void BuildTemplate() {
    // These objects are made without the engine, so they belong to no scene and count as
    // templates. That is why adding Linkers to them below wakes nothing and the trace starts out
    // empty.
    ship = std::make_unique<GameObject>("ship");
    gun = std::make_unique<GameObject>("gun");
    barrel = std::make_unique<GameObject>("barrel");
    thruster = std::make_unique<GameObject>("thruster");
    ship->set_layer(3);
    ship->set_tag("Player");
    gun->set_layer(5);
    // Only gun's own flag is off. barrel keeps its own flag on and is inactive merely because of
    // its parent, which lets the tests tell the two states apart.
    gun->SetActive(false);
    gun->transform().SetParent(&ship->transform());
    barrel->transform().SetParent(&gun->transform());
    thruster->transform().SetParent(&ship->transform());
    ship->transform().set_localPosition({1, 2, 3});
    ship->transform().set_localRotation(math::Euler(0, 90, 0));
    ship->transform().set_localScale({2, 2, 2});
    gun->transform().set_localPosition({0, 1, 0});
    // gun gets no Linker, so it never shows up in the trace.
    ship_link = &ship->AddComponent<Linker>(&trace, "ship");
    barrel_link = &barrel->AddComponent<Linker>(&trace, "barrel");
    thruster_link = &thruster->AddComponent<Linker>(&trace, "thruster");
    ship_link->target = barrel_link;  // inside
    ship_link->power = 9;
    barrel_link->target = &gun->transform();  // inside, a transform
    thruster_link->target = &outsider;        // outside
  }

  // The engine must be declared before outsider, whose initializer creates an object in it.
  Engine engine;
  Trace trace;
  GameObject& outsider = engine.CreateGameObject("outsider");
  std::unique_ptr<GameObject> ship, gun, barrel, thruster;
  Linker *ship_link = nullptr, *barrel_link = nullptr, *thruster_link = nullptr;
};

TEST_F(InstantiateTest, CopiesTheWholeHierarchyWithItsSettings) {
  GameObject& copy = Instantiate(*ship);
  EXPECT_NE(&copy, ship.get());
  EXPECT_EQ(copy.name(), "ship");
  EXPECT_EQ(copy.layer(), 3);
  EXPECT_EQ(copy.tag(), "Player");
  EXPECT_EQ(copy.scene(), &engine.activeScene());
  EXPECT_EQ(copy.transform().parent(), nullptr);
  EXPECT_EQ(copy.transform().localPosition(), Vector3(1, 2, 3));
  // A quaternion and its negative describe the same rotation, so the absolute value of the dot
  // product is compared; 1 means equal.
  EXPECT_FLOAT_EQ(std::abs(glm::dot(copy.transform().localRotation(), math::Euler(0, 90, 0))),
                  1.0f);
  EXPECT_EQ(copy.transform().localScale(), Vector3(2, 2, 2));
  ASSERT_EQ(copy.transform().childCount(), 2);
  GameObject& cgun = copy.transform().GetChild(0)->gameObject();
  GameObject& cthruster = copy.transform().GetChild(1)->gameObject();
  ASSERT_EQ(cgun.transform().childCount(), 1);
  GameObject& cbarrel = cgun.transform().GetChild(0)->gameObject();
  EXPECT_EQ(cgun.name(), "gun");
  EXPECT_EQ(cthruster.name(), "thruster");
  EXPECT_EQ(cbarrel.name(), "barrel");
  EXPECT_EQ(cgun.layer(), 5);
  // Each object's own flag is copied as it was, and the state in the hierarchy follows from the
  // copied parents.
  EXPECT_FALSE(cgun.activeSelf());
  EXPECT_TRUE(cbarrel.activeSelf());
  EXPECT_FALSE(cbarrel.activeInHierarchy());
  EXPECT_TRUE(cthruster.activeInHierarchy());
  EXPECT_EQ(cgun.transform().localPosition(), Vector3(0, 1, 0));
  EXPECT_EQ(cbarrel.scene(), &engine.activeScene());
  // An object has its transform as a component from the start, and the Linker makes two. gun has
  // only the transform.
  for (GameObject* g : {&copy, &cgun, &cbarrel, &cthruster})
    EXPECT_EQ(g->components().size(), g == &cgun ? 1u : 2u);
  Linker* c_ship = copy.GetComponent<Linker>();
  ASSERT_NE(c_ship, nullptr);
  EXPECT_NE(c_ship, ship_link);
  EXPECT_EQ(c_ship->power, 9);
  EXPECT_EQ(c_ship->label, "ship");

  // Parents join the scene before their children, in the original's order.
  std::vector<std::string> names;
  // outsider comes first because the fixture created it before any copy was made.
  for (const auto& o : engine.activeScene().objects()) names.push_back(o->name());
  EXPECT_THAT(names, ElementsAre("outsider", "ship", "gun", "barrel", "thruster"));

  // The template is untouched and stays outside the scene.
  EXPECT_TRUE(ship->is_template());
  EXPECT_EQ(ship->transform().childCount(), 2);
  // Remapping works on the clones only, so the original still names its own barrel.
  EXPECT_EQ(ship_link->target.get(), barrel_link);
}

TEST_F(InstantiateTest, ReferencesInsideTheCopyPointAtTheCopies) {
  GameObject& copy = Instantiate(*ship);
  GameObject& cgun = copy.transform().Find("gun")->gameObject();
  GameObject& cbarrel = copy.transform().Find("gun/barrel")->gameObject();
  GameObject& cthruster = copy.transform().Find("thruster")->gameObject();
  EXPECT_EQ(copy.GetComponent<Linker>()->target.get(), cbarrel.GetComponent<Linker>());
  EXPECT_EQ(cbarrel.GetComponent<Linker>()->target.get(), &cgun.transform());
  EXPECT_EQ(cthruster.GetComponent<Linker>()->target.get(), &outsider);  // outside: kept

  // A live object copied: references to itself follow, the copy stands alone.
  GameObject& live = engine.CreateGameObject("live");
  Linker& self = live.AddComponent<Linker>(&trace, "live");
  // The target is set after the Linker was added, so this reference to its own object can only
  // reach the twin through the copy.
  self.target = &live;
  GameObject& twin = Instantiate(live);
  EXPECT_EQ(twin.GetComponent<Linker>()->target.get(), &twin);
  // The destruction is carried out by the next Step. A twin still tied to the original would then
  // read null instead of itself.
  Destroy(live);
  engine.Step();
  EXPECT_EQ(twin.GetComponent<Linker>()->target.get(), &twin);
}

TEST_F(InstantiateTest, TheCopyWakesOnceAfterTheWholeFamilyJoined) {
  // With gun active, barrel is active in the hierarchy too and wakes along with the others.
  gun->SetActive(true);
  Instantiate(*ship);
  // Waking runs in two passes over the family: every Awake first, then every OnEnable.
  EXPECT_THAT(trace, ElementsAre("ship:Awake", "barrel:Awake", "thruster:Awake", "ship:OnEnable",
                                 "barrel:OnEnable", "thruster:OnEnable"));
  trace.clear();
  engine.Step();
  EXPECT_THAT(trace, ElementsAre("ship:Start", "barrel:Start", "thruster:Start"));
  trace.clear();
  // Three more frames add nothing, so no hook of this kind is repeated.
  engine.Run(3);
  EXPECT_TRUE(trace.empty());
}

TEST_F(InstantiateTest, InactivePartsWakeWhenActivated) {
  GameObject& copy = Instantiate(*ship);
  EXPECT_THAT(trace,
              ElementsAre("ship:Awake", "thruster:Awake", "ship:OnEnable", "thruster:OnEnable"));
  trace.clear();
  // barrel was held back only by its parent, so activating the copied gun gives it the Awake and
  // OnEnable it missed.
  copy.transform().Find("gun")->gameObject().SetActive(true);
  EXPECT_THAT(trace, ElementsAre("barrel:Awake", "barrel:OnEnable"));

  // An inactive template root copies to an inactive root that waits.
  trace.clear();
  ship->SetActive(false);
  GameObject& sleeper = Instantiate(*ship);
  EXPECT_TRUE(trace.empty());
  sleeper.SetActive(true);
  // SetActive goes object by object, Awake directly followed by OnEnable, unlike the two passes of
  // Instantiate. barrel stays out because gun is inactive in its own right.
  EXPECT_THAT(trace,
              ElementsAre("ship:Awake", "ship:OnEnable", "thruster:Awake", "thruster:OnEnable"));
}

TEST_F(InstantiateTest, UnregisteredComponentsAreLeftOutWithAnError) {
  thruster->AddComponent<Unlisted>();
  GameObject& copy = Instantiate(*ship);
  GameObject& cthruster = copy.transform().Find("thruster")->gameObject();
  EXPECT_EQ(cthruster.GetComponent<Unlisted>(), nullptr);
  EXPECT_NE(cthruster.GetComponent<Linker>(), nullptr);
  EXPECT_TRUE(engine.log().Contains(
      LogLevel::Error, "Instantiate: component on thruster has no registered type; left out"));
  // One unregistered component in one copy gives exactly one entry, so the rest of the copy logs
  // nothing.
  EXPECT_EQ(engine.log().entries().size(), 1u);
}

TEST_F(InstantiateTest, PlacesTheCopyUnderAParentOrAtAWorldPose) {
  GameObject& holder = engine.CreateGameObject("holder");
  holder.transform().set_localPosition({10, 0, 0});
  GameObject& under = Instantiate(*ship, &holder.transform());
  EXPECT_EQ(under.transform().parent(), &holder.transform());
  EXPECT_EQ(under.transform().localPosition(), Vector3(1, 2, 3));  // its own pose, now local
  // The holder stands at x = 10 and the copy keeps its local x = 1, which gives a world x of 11.
  EXPECT_NEAR(glm::length(under.transform().position() - Vector3(11, 2, 3)), 0.0f, 1e-5f);

  // Turning the holder makes local and world poses differ. To stand at (5, 6, 7) the copy needs
  // the offset (-5, 6, 7) from the holder, turned back by 90 degrees, as its local position.
  holder.transform().set_localRotation(math::Euler(0, 90, 0));
  GameObject& placed =
      Instantiate(*ship, Vector3(5, 6, 7), math::Euler(0, 45, 0), &holder.transform());
  EXPECT_EQ(placed.transform().parent(), &holder.transform());
  const Vector3 p = placed.transform().position();
  EXPECT_NEAR(p.x, 5, 1e-4f);
  EXPECT_NEAR(p.y, 6, 1e-4f);
  EXPECT_NEAR(p.z, 7, 1e-4f);
  EXPECT_NEAR(std::abs(glm::dot(placed.transform().rotation(), math::Euler(0, 45, 0))), 1.0f,
              1e-5f);

  // With no parent the given pose is also the local one. The scale is not part of the pose and
  // still comes from the template.
  GameObject& loose = Instantiate(*ship, Vector3(0, 0, -1), math::Identity());
  EXPECT_EQ(loose.transform().parent(), nullptr);
  EXPECT_EQ(loose.transform().position(), Vector3(0, 0, -1));
  EXPECT_EQ(loose.transform().localScale(), Vector3(2, 2, 2));
}

TEST_F(InstantiateTest, CopyingAComponentReturnsItsCounterpart) {
  // The whole object that carries the component is copied, and the result is the matching
  // component on that copy.
  Linker* copy = Instantiate(*thruster_link);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, thruster_link);
  EXPECT_EQ(copy->label, "thruster");
  EXPECT_EQ(copy->gameObject().name(), "thruster");
  EXPECT_EQ(copy->transform().parent(), nullptr);  // only its own object and below
  EXPECT_EQ(copy->target.get(), &outsider);
}

TEST_F(InstantiateTest, CloneHierarchyBuildsADetachedCopy) {
  std::vector<std::unique_ptr<GameObject>> owned;
  std::unique_ptr<GameObject> root = CloneHierarchy(*ship, owned);
  EXPECT_TRUE(root->is_template());
  // The root is returned separately and owned receives only its descendants, depth first, so four
  // objects give three entries. The caller holds all of them.
  ASSERT_EQ(owned.size(), 3u);
  EXPECT_EQ(owned[0]->name(), "gun");
  EXPECT_EQ(owned[1]->name(), "barrel");
  EXPECT_EQ(owned[2]->name(), "thruster");
  for (const auto& o : owned) EXPECT_TRUE(o->is_template());
  // References are already remapped at this stage, before anything joins a scene.
  EXPECT_EQ(root->GetComponent<Linker>()->target.get(), owned[1]->GetComponent<Linker>());
  EXPECT_TRUE(trace.empty());  // nothing woke
}

}  // namespace
}  // namespace valdrek
