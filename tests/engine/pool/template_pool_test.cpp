/*
 * Drives template pools through a real engine and checks where clones go, what their components
 * hear and when they come back. The fixture keeps a detached template with one child and puts a
 * pool for it into the scene; tests spawn through that pool or one they make themselves. Returns
 * go through static calls that find the pool from the clone, or reach the pools of the current
 * engine at once. Delayed returns and destruction take effect as frames run, so tests step the
 * engine between a request and its check. The probe component's counters, kept across reuse, tell
 * how often each clone was used.
 */
#include "engine/pool/template_pool.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/registration.h"
#include "engine/core/engine.h"
#include "engine/pool/pool_service.h"
#include "engine/pool/register_pool_types.h"

namespace valdrek {
namespace {

// Counts what a pooled clone's component hears.
struct PoolProbe : Component {
  // Registered by name in RegisterProbe, unlike the counters below. A reused clone keeps what was
  // written here, while a newly made one starts with the template's 0.
  int value = 0;  // a field that must survive returns
  // None of these is reset on return, so they add up over all uses of one clone. After two spawns
  // with one return between them, awakes is 1, enables 2, spawns 2 and despawns 1.
  int awakes = 0, enables = 0, spawns = 0, despawns = 0;
  // Owned by the test that sets it. Null means that notices are counted but not written down,
  // which is how each clone starts, as the template's probe has none.
  std::vector<std::string>* journal = nullptr;
  void Awake() override { ++awakes; }
  void OnEnable() override { ++enables; }
  void OnSpawn() override {
    ++spawns;
    if (journal) journal->push_back("spawn " + gameObject().name());
  }
  // Reads activeSelf during the call, which fixes the order of a return: first the notice, then
  // the deactivation. Were the clone switched off first, the entry would read "active=0".
  void OnDespawn() override {
    ++despawns;
    // Still active while it hears the notice.
    if (journal)
      journal->push_back(std::string("despawn active=") + (gameObject().activeSelf() ? "1" : "0"));
  }
};

// Called from the fixture's constructor, so it runs again for each test and the same names are
// registered repeatedly in one process.
void RegisterProbe() {
  RegisterPoolTypes();
  RegisterComponent<PoolProbe>("PoolTestProbe").Field("value", &PoolProbe::value);
}

// World positions and scales pass through the parent's rotation and scale in float arithmetic, so
// exact equality would be too strict.
bool Near(Vector3 a, Vector3 b) {
  return glm::length(a - b) < 1e-4f;
}
// A quaternion and its negation describe the same turn, so the sign of the dot product is dropped:
// both 1 and -1 count as equal.
bool SameRotation(Quaternion a, Quaternion b) {
  return std::abs(glm::dot(a, b)) > 1 - 1e-5f;
}

// GoogleTest builds a new fixture for each test, so no clone or pending return passes from one
// test to the next. The templates are owned here and never added to the scene, and the pool refers
// to its template through a plain pointer.
class TemplatePoolTest : public ::testing::Test {
 protected:
  // The scale of 1.5 differs from the default of 1, so a clone whose scale was not taken from the
  // template shows up. The child carries a probe too, which lets tests tell notices to the root
  // from notices to the hierarchy.
  TemplatePoolTest() {
    RegisterProbe();
    tmpl_ = std::make_unique<GameObject>("T");
    tmpl_->transform().set_localScale({1.5f, 1.5f, 1.5f});
    tmpl_->AddComponent<PoolProbe>();
    child_ = std::make_unique<GameObject>("Child");
    child_->AddComponent<PoolProbe>();
    child_->transform().SetParent(&tmpl_->transform(), false);
    pool_ = MakePool("Pools", *tmpl_);
  }

  // The template and preload count are set before the holder enters the scene, because the
  // preloaded clones are made as it is added: with preload 3 the returned pool already has three
  // waiting. The engine then owns the holder, so the pointer is good only until that object is
  // destroyed.
  TemplatePool* MakePool(const std::string& name, GameObject& tmpl, int preload = 0) {
    auto holder = std::make_unique<GameObject>(name);
    auto& pool = holder->AddComponent<TemplatePool>();
    pool.prefab = &tmpl;
    pool.preload = preload;
    engine_.AddToScene(std::move(holder));
    return &pool;
  }

  // Spawns at the origin without a parent, for tests in which the pose does not matter. Null
  // selects the fixture's own pool.
  GameObject& Spawn(TemplatePool* pool = nullptr) {
    return (pool ? pool : pool_)->Spawn({0, 0, 0}, math::Identity(), nullptr);
  }
  static PoolProbe& Probe(GameObject& go) { return *go.GetComponent<PoolProbe>(); }

  // Declared first, so it is built before the templates and destroyed after them. The child is
  // declared after its parent and therefore goes before it.
  Engine engine_;
  std::unique_ptr<GameObject> tmpl_;
  std::unique_ptr<GameObject> child_;
  TemplatePool* pool_ = nullptr;
};

// The pose passed to Spawn is in world space even with a parent, while the template's scale stays
// local. Under a parent scaled by 2, a local scale of 1.5 gives a world scale of 2 x 1.5 = 3. The
// parent is also moved and turned, so a pose taken as local would land elsewhere.
TEST_F(TemplatePoolTest, SpawnPlacesAtWorldPoseUnderRotatedScaledParent) {
  GameObject& parent = engine_.CreateGameObject("Parent");
  parent.transform().set_position({10, 0, 0});
  parent.transform().set_rotation(math::Euler(0, 90, 0));
  parent.transform().set_localScale({2, 2, 2});
  const Vector3 where{1, 2, 3};
  const Quaternion turn = math::Euler(0, 45, 0);

  GameObject& clone = pool_->Spawn(where, turn, &parent.transform());
  EXPECT_EQ(clone.transform().parent(), &parent.transform());
  EXPECT_TRUE(Near(clone.transform().position(), where));
  EXPECT_TRUE(SameRotation(clone.transform().rotation(), turn));
  EXPECT_TRUE(Near(clone.transform().localScale(), {1.5f, 1.5f, 1.5f}));
  EXPECT_TRUE(Near(clone.transform().lossyScale(), {3, 3, 3}));
  EXPECT_TRUE(clone.activeSelf());
  EXPECT_EQ(clone.scene(), &engine_.activeScene());
  EXPECT_EQ(TemplatePool::PoolOf(clone), pool_);
  ASSERT_EQ(clone.transform().childCount(), 1);
  EXPECT_EQ(clone.transform().GetChild(0)->gameObject().name(), "Child");

  // A used clone comes back at the new pose with its template's scale again.
  clone.transform().set_localScale({7, 7, 7});
  TemplatePool::Despawn(clone);
  GameObject& again = pool_->Spawn({-4, 0, 2}, math::Identity(), nullptr);
  EXPECT_EQ(&again, &clone);
  EXPECT_EQ(again.transform().parent(), nullptr);
  EXPECT_TRUE(Near(again.transform().position(), {-4, 0, 2}));
  EXPECT_TRUE(SameRotation(again.transform().rotation(), math::Identity()));
  EXPECT_TRUE(Near(again.transform().localScale(), {1.5f, 1.5f, 1.5f}));
}

// Returning a clone deactivates it without restoring its fields: 42 is still there on the next
// spawn. Components that need a fresh start must reset themselves when they hear of the spawn.
TEST_F(TemplatePoolTest, ReuseKeepsFieldValuesAndWakesOnce) {
  GameObject& clone = Spawn();
  Probe(clone).value = 42;
  TemplatePool::Despawn(clone);
  EXPECT_FALSE(clone.activeSelf());
  EXPECT_FALSE(pool_->IsSpawned(clone));
  EXPECT_EQ(pool_->InactiveCount(), 1);

  GameObject& again = Spawn();
  ASSERT_EQ(&again, &clone);
  const PoolProbe& p = Probe(again);
  EXPECT_EQ(p.value, 42);
  EXPECT_EQ(p.awakes, 1);
  EXPECT_EQ(p.enables, 2);
  EXPECT_EQ(p.spawns, 2);
  EXPECT_EQ(p.despawns, 1);
  EXPECT_EQ(pool_->ActiveCount(), 1);

  // A second clone is made only while the first is out.
  GameObject& second = Spawn();
  EXPECT_NE(&second, &clone);
  EXPECT_EQ(pool_->ActiveCount(), 2);
  EXPECT_EQ(Probe(second).value, 0);
}

// Spawn and despawn notices skip the child, although activation reaches it through its parent. A
// component on a child must therefore not count on these notices.
TEST_F(TemplatePoolTest, NoticesReachOnlyTheRootObjectsComponents) {
  std::vector<std::string> journal;
  GameObject& clone = Spawn();
  GameObject& kid = clone.transform().GetChild(0)->gameObject();
  EXPECT_EQ(Probe(clone).spawns, 1);
  EXPECT_EQ(Probe(kid).spawns, 0);
  EXPECT_EQ(Probe(kid).enables, 1);  // the child is activated with its parent

  Probe(clone).journal = &journal;
  TemplatePool::Despawn(clone);
  EXPECT_EQ(Probe(clone).despawns, 1);
  EXPECT_EQ(Probe(kid).despawns, 0);
  EXPECT_EQ(journal, std::vector<std::string>{"despawn active=1"});
  EXPECT_FALSE(clone.activeSelf());

  // A second return of a clone already in its pool is no return.
  TemplatePool::Despawn(clone);
  EXPECT_EQ(Probe(clone).despawns, 1);
}

// At 60 fps a delay of 0.1 s is 6 frames: after 5 the clone is still out, and the sixth takes it
// back. Giving 0.5 s before or after makes no difference.
TEST_F(TemplatePoolTest, ShorterPendingDelayWinsInEitherOrder) {
  struct Case {
    float first, second;
    int frames;  // at 60 fps, until the earlier of the two
  };
  const Case cases[] = {{0.5f, 0.1f, 6}, {0.1f, 0.5f, 6}, {0.3f, 0.3f, 18}, {0.2f, 0.05f, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << " then " << c.second);
    GameObject& clone = Spawn();
    engine_.Step();
    TemplatePool::Despawn(clone, c.first);
    TemplatePool::Despawn(clone, c.second);
    engine_.Run(c.frames - 1);
    EXPECT_TRUE(pool_->IsSpawned(clone));
    EXPECT_TRUE(clone.activeSelf());
    engine_.Step();
    EXPECT_FALSE(pool_->IsSpawned(clone));
    EXPECT_FALSE(clone.activeSelf());
    // Forty frames outlast the longest delay, 0.5 s or 30 frames, so a leftover request would show
    // here. Later cases reuse the same clone, hence the comparison of two running totals instead
    // of a fixed number.
    engine_.Run(40);
    EXPECT_EQ(Probe(clone).despawns, Probe(clone).spawns);  // went back once per use
  }
}

// The delay of 0.1 s would run out after 6 frames, well within the 20 run here. The clone is the
// same object in its second use, so a request that outlived the first use would hit the second.
TEST_F(TemplatePoolTest, ImmediateDespawnCancelsAPendingOne) {
  GameObject& clone = Spawn();
  TemplatePool::Despawn(clone, 0.1f);
  TemplatePool::Despawn(clone);
  EXPECT_FALSE(clone.activeSelf());
  GameObject& again = Spawn();
  ASSERT_EQ(&again, &clone);
  engine_.Run(20);  // the old pending return must not take the new use back
  EXPECT_TRUE(pool_->IsSpawned(again));
  EXPECT_EQ(Probe(again).despawns, 1);
}

// Delays count scaled time. A hundred frames at scale 0 use up none of the 0.1 s, so the full 6
// frames are still needed afterwards: 5 leave the clone out and one more returns it.
TEST_F(TemplatePoolTest, TimeScaleZeroHoldsDelayedReturns) {
  GameObject& clone = Spawn();
  TemplatePool::Despawn(clone, 0.1f);
  engine_.clock().set_timeScale(0);
  engine_.Run(100);
  EXPECT_TRUE(pool_->IsSpawned(clone));
  engine_.clock().set_timeScale(1);
  engine_.Run(5);
  EXPECT_TRUE(pool_->IsSpawned(clone));
  engine_.Step();
  EXPECT_FALSE(pool_->IsSpawned(clone));
}

TEST_F(TemplatePoolTest, DespawnAllReturnsEveryCloneOfEveryPoolOnce) {
  auto other_tmpl = std::make_unique<GameObject>("U");
  other_tmpl->AddComponent<PoolProbe>();
  TemplatePool* other = MakePool("Other", *other_tmpl);
  GameObject& a = Spawn();
  GameObject& b = Spawn();
  GameObject& c = Spawn(other);
  // Spawned while the first two are out, so it is a third clone and not one of them reused. Its
  // earlier return must not be counted again by DespawnAll.
  GameObject& returned = Spawn();
  TemplatePool::Despawn(returned);
  TemplatePool::Despawn(a, 0.2f);

  TemplatePool::DespawnAll();
  for (GameObject* go : {&a, &b, &c, &returned}) {
    EXPECT_FALSE(go->activeSelf()) << go->name();
    EXPECT_EQ(Probe(*go).despawns, 1) << go->name();
  }
  EXPECT_EQ(pool_->ActiveCount(), 0);
  EXPECT_EQ(other->ActiveCount(), 0);
  engine_.Run(30);  // a's old pending return is gone with it
  EXPECT_EQ(Probe(a).despawns, 1);
}

// An object without a pool is destroyed instead of returned, and a delay is respected there too:
// 0.25 s is 15 frames, so the object is alive after 14 and gone after 16.
TEST_F(TemplatePoolTest, DespawnOfAPlainObjectDestroysItWithAWarning) {
  GameObject& plain = engine_.CreateGameObject("Plain");
  Ref<GameObject> ref(&plain);
  TemplatePool::Despawn(plain);
  EXPECT_EQ(engine_.log().Count(LogLevel::Warning, "'Plain' is not a pooled clone"), 1);
  engine_.Step();
  EXPECT_FALSE(ref);

  GameObject& later = engine_.CreateGameObject("Later");
  Ref<GameObject> later_ref(&later);
  TemplatePool::Despawn(later, 0.25f);
  engine_.Run(14);
  EXPECT_TRUE(later_ref);
  engine_.Run(2);
  EXPECT_FALSE(later_ref);

  // The template itself and a child of a clone are no clones either.
  EXPECT_EQ(TemplatePool::PoolOf(*tmpl_), nullptr);
  GameObject& clone = Spawn();
  EXPECT_EQ(TemplatePool::PoolOf(clone.transform().GetChild(0)->gameObject()), nullptr);
}

// A clone destroyed from outside must drop out of the pool's books, or a later spawn could hand
// out a dead object. Destroy takes effect during the step, so the count is read after it.
TEST_F(TemplatePoolTest, DestroyedClonesLeaveThePool) {
  GameObject& clone = Spawn();
  engine_.Destroy(clone);
  engine_.Step();
  EXPECT_EQ(pool_->ActiveCount(), 0);
  GameObject& fresh = Spawn();
  EXPECT_EQ(pool_->ActiveCount(), 1);
  EXPECT_EQ(Probe(fresh).spawns, 1);
}

// Two empty scenes, enough to unload one.
class TwoScenes : public SceneSource {
 public:
  bool Populate(int, Scene&) override { return true; }
  std::string SceneName(int index) const override { return "Scene" + std::to_string(index); }
  int SceneCount() const override { return 2; }
};

// The pool's holder survives the scene change, but its clones belong to the scene that was active
// when they were made. Both the one in use and the one waiting die with it, and the pool must
// forget both before it can spawn into the new scene.
TEST_F(TemplatePoolTest, ClonesLiveInTheActiveSceneAndGoWithIt) {
  TwoScenes scenes;
  engine_.SetSceneSource(&scenes);
  ASSERT_TRUE(engine_.LoadScene(0));
  TemplatePool* kept = MakePool("Kept", *tmpl_);
  engine_.DontDestroyOnLoad(kept->gameObject());
  GameObject& out = Spawn(kept);
  GameObject& waiting = Spawn(kept);
  TemplatePool::Despawn(waiting);
  EXPECT_EQ(out.scene(), &engine_.activeScene());
  Ref<GameObject> out_ref(&out), waiting_ref(&waiting);

  ASSERT_TRUE(engine_.LoadScene(1));
  EXPECT_FALSE(out_ref);
  EXPECT_FALSE(waiting_ref);
  EXPECT_EQ(kept->ActiveCount(), 0);
  EXPECT_EQ(kept->InactiveCount(), 0);
  GameObject& fresh = Spawn(kept);
  EXPECT_EQ(fresh.scene(), &engine_.activeScene());
  EXPECT_EQ(engine_.activeScene().name(), "Scene1");
  TemplatePool::DespawnAll();
  EXPECT_FALSE(fresh.activeSelf());
}

// Waiting clones die with their pool, while one in use stays alive and loses its link to it.
// Despawning that one then takes the plain-object path and destroys it.
TEST_F(TemplatePoolTest, DestroyedPoolTakesItsWaitingClones) {
  GameObject& out = Spawn();
  GameObject& waiting = Spawn();
  TemplatePool::Despawn(waiting);
  Ref<GameObject> out_ref(&out), waiting_ref(&waiting);
  engine_.Destroy(pool_->gameObject());
  engine_.Step();
  EXPECT_FALSE(waiting_ref);
  ASSERT_TRUE(out_ref);
  // What was out is a plain object now.
  EXPECT_EQ(TemplatePool::PoolOf(out), nullptr);
  TemplatePool::Despawn(out);
  engine_.Step();
  EXPECT_FALSE(out_ref);
}

TEST_F(TemplatePoolTest, PreloadMakesInactiveClonesThatSpawnsReuse) {
  TemplatePool* pre = MakePool("Preloaded", *tmpl_, 3);
  EXPECT_EQ(pre->InactiveCount(), 3);
  EXPECT_EQ(pre->ActiveCount(), 0);
  // Taken after the preload, so an equal count after the spawn shows that a waiting clone was used
  // and no object was added.
  const size_t objects = engine_.activeScene().objects().size();
  GameObject& clone = Spawn(pre);
  EXPECT_EQ(engine_.activeScene().objects().size(), objects);
  EXPECT_EQ(Probe(clone).awakes, 1);  // woke when first activated
  EXPECT_EQ(Probe(clone).spawns, 1);
  EXPECT_EQ(pre->InactiveCount(), 2);
}

// Spawn returns a reference and so has to produce an object even without a template. That object
// still belongs to the pool: its return deactivates it and gives no plain-object warning.
TEST_F(TemplatePoolTest, PoolWithoutTemplateSpawnsAnEmptyObjectWithAnError) {
  auto holder = std::make_unique<GameObject>("Empty");
  auto& empty = holder->AddComponent<TemplatePool>();
  engine_.AddToScene(std::move(holder));
  GameObject& clone = empty.Spawn({1, 1, 1}, math::Identity(), nullptr);
  EXPECT_EQ(engine_.log().Count(LogLevel::Error, "'Empty' has no template"), 1);
  EXPECT_TRUE(Near(clone.transform().position(), {1, 1, 1}));
  TemplatePool::Despawn(clone);
  EXPECT_FALSE(clone.activeSelf());
  EXPECT_EQ(engine_.log().Count(LogLevel::Warning, "not a pooled clone"), 0);
}

// DespawnAll works on the current engine, and constructing an engine makes it current. The
// fixture's engine has to be made current again before its own pools can be reached.
TEST_F(TemplatePoolTest, AnotherEnginesPoolsAreSeparate) {
  GameObject& clone = Spawn();
  {
    Engine other;
    TemplatePool::DespawnAll();  // the other engine's pools: none
    EXPECT_TRUE(clone.activeSelf());
  }
  engine_.MakeCurrent();
  TemplatePool::DespawnAll();
  EXPECT_FALSE(clone.activeSelf());
}

}  // namespace
}  // namespace valdrek
