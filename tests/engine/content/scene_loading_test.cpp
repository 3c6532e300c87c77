// Scenes, events and templates from content, run through the engine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/content_library.h"
#include "engine/content/instantiate.h"
#include "tests/engine/content/content_folder.h"
#include "tests/engine/content/content_test_types.h"

namespace valdrek::content_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

using Trace = std::vector<std::string>;

// The entries of `trace` for one hook, in order.
Trace Hooked(const Trace& trace, const std::string& hook) {
  // An entry counts only if it ends with the hook and a colon stands right before it.
  // "N1:LateUpdate" ends with "Update" but has an "e" in front, so it is not taken for an Update.
  // The size is compared first, which keeps the unsigned subtractions from wrapping and leaves
  // room for the colon.
  Trace out;
  for (const auto& t : trace)
    if (t.size() > hook.size() && t.compare(t.size() - hook.size(), hook.size(), hook) == 0 &&
        t[t.size() - hook.size() - 1] == ':')
      out.push_back(t);
  return out;
}

// Position of the first (or last) entry for a hook; -1 when none.
int FirstOf(const Trace& trace, const std::string& hook) {
  // Each entry is wrapped in a trace of its own so that the match is decided by Hooked alone.
  // Since -1 is below every index, an order check such as LastOf < FirstOf says something only
  // once the entries are known to exist; the tests check that first.
  for (size_t i = 0; i < trace.size(); ++i)
    if (!Hooked({trace[i]}, hook).empty()) return static_cast<int>(i);
  return -1;
}
int LastOf(const Trace& trace, const std::string& hook) {
  // The index is tested before it is lowered, so with three entries the body sees 2, 1 and 0 and
  // the unsigned counter stops without wrapping. An empty trace skips the loop.
  for (size_t i = trace.size(); i-- > 0;)
    if (!Hooked({trace[i]}, hook).empty()) return static_cast<int>(i);
  return -1;
}

void WriteScenes(const ContentFolder& folder) {
  // The position in this list is the scene's build index: first is 0, second is 1, events is 2.
  // The tests load scenes by these indexes and by the file name without folder and extension.
  folder.Write("build.json",
               R"({"scenes": ["scenes/first.json", "scenes/second.json", "scenes/events.json"]})");
  folder.Write("scenes/first.json", R"json({"objects": [
    {"name": "Old", "components": [{"type": "CtProbe"}]}]})json");
  // N2 is a child while N1 and N3 are roots, so the order checks cover nested objects as well.
  folder.Write("scenes/second.json", R"json({"objects": [
    {"name": "N1", "components": [{"type": "CtProbe"}],
     "children": [{"name": "N2", "components": [{"type": "CtProbe"}]}]},
    {"name": "N3", "components": [{"type": "CtProbe"}]}]})json");
  // Button names /Panel/Target, which stands further down in the file, so the path can be resolved
  // only once the later objects are known.
  folder.Write("scenes/events.json", R"json({"objects": [
    {"name": "Button", "components": [{"type": "CtSpinner", "fields": {"onHit": [
      {"target": "/Panel/Target", "method": "Add", "arg": 4},
      {"target": "/Panel/Target", "method": "Ping"}]}}]},
    {"name": "Panel", "children": [{"name": "Target", "components": [{"type": "CtTarget"}]}]}]})json");
}

class SceneLoadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The trace is shared by the whole process and would otherwise still hold entries of an
    // earlier test.
    LifeTrace().clear();
    WriteScenes(folder_);
  }
  ContentFolder folder_;
};

TEST_F(SceneLoadingTest, LoadSceneWakesEveryObjectBeforeAnyStarts) {
  auto world = folder_.MakeWorld();
  ASSERT_TRUE(world->LoadScene("second"));
  EXPECT_EQ(world->engine().activeScene().name(), "second");
  EXPECT_EQ(world->engine().activeScene().buildIndex(), 1);
  // LifeTrace returns a reference, so a copy is taken to keep this phase apart from what later
  // frames add.
  const Trace woke = LifeTrace();
  EXPECT_THAT(woke, UnorderedElementsAre("N1:Awake", "N2:Awake", "N3:Awake", "N1:OnEnable",
                                         "N2:OnEnable", "N3:OnEnable"));
  // The order among objects is left open; what matters is that the last Awake comes before the
  // first OnEnable.
  EXPECT_LT(LastOf(woke, "Awake"), FirstOf(woke, "OnEnable"));

  // Start comes with the next frame, for every object before any Update.
  LifeTrace().clear();
  world->Step();
  const Trace frame = LifeTrace();
  EXPECT_THAT(Hooked(frame, "Start"), UnorderedElementsAre("N1:Start", "N2:Start", "N3:Start"));
  // Each probe gets its first Update in the same frame as its Start.
  EXPECT_EQ(Hooked(frame, "Update").size(), 3u);
  EXPECT_LT(LastOf(frame, "Start"), FirstOf(frame, "Update"));
  LifeTrace().clear();
  world->Step();
  EXPECT_THAT(Hooked(LifeTrace(), "Start"), IsEmpty());
  EXPECT_THAT(ErrorLines(world->log()), IsEmpty());
}

TEST_F(SceneLoadingTest, OldSceneObjectsAreDisabledAndDestroyedAndKeptObjectsSurvive) {
  auto world = folder_.MakeWorld();
  ASSERT_TRUE(world->LoadScene("first"));
  GameObject& keeper = world->engine().CreateGameObject("Keeper");
  // Without a probe the keeper would leave no trace, and its survival could not be told from
  // silence.
  keeper.AddComponent<CtProbe>();
  DontDestroyOnLoad(keeper);
  world->Step();
  Ref<GameObject> old(world->FindObject("Old"));
  ASSERT_NE(old.get(), nullptr);
  // Clearing here makes the first entry below the first thing the scene change does.
  LifeTrace().clear();

  // This load is complete when it returns, with no Step in between: the old scene has closed and
  // the new one has woken.
  ASSERT_TRUE(world->LoadScene("second"));
  const Trace trace = LifeTrace();
  ASSERT_GE(trace.size(), 2u);
  EXPECT_EQ(trace[0], "Old:OnDisable");
  EXPECT_EQ(trace[1], "Old:OnDestroy");
  // rfind from position 0 tests for a prefix. The kept object must be neither torn down nor woken
  // a second time.
  EXPECT_EQ(std::count_if(trace.begin(), trace.end(),
                          [](const std::string& t) { return t.rfind("Keeper:", 0) == 0; }),
            0);
  EXPECT_EQ(old.get(), nullptr);
  EXPECT_EQ(world->FindObject("Old"), nullptr);
  EXPECT_EQ(world->FindObject("Keeper"), &keeper);
}

class SceneLoadAsyncTest : public ::testing::TestWithParam<int> {};

// The parameter is the number of frames the load takes. Up to the last of them the old scene must
// run on undisturbed; the last one does the swap.
TEST_P(SceneLoadAsyncTest, ProgressRisesThenTheSceneSwapsAtTheEndOfTheLastFrame) {
  const int frames = GetParam();
  LifeTrace().clear();
  ContentFolder folder;
  WriteScenes(folder);
  auto world = folder.MakeWorld(frames);
  ASSERT_TRUE(world->LoadScene("first"));
  world->Step();
  Ref<GameObject> old(world->FindObject("Old"));

  // Index 1 is the scene named second. Asking for it changes nothing until a frame has run.
  std::shared_ptr<AsyncOperation> op = world->engine().LoadSceneAsync(1);
  EXPECT_FLOAT_EQ(op->progress, 0.0f);
  EXPECT_FALSE(op->isDone);
  float last = 0;
  // Covers the frames before the swap, frames - 1 of them. With a parameter of 1 the loop is
  // skipped and the very first Step swaps.
  for (int i = 1; i < frames; ++i) {
    world->Step();
    SCOPED_TRACE("frame " + std::to_string(i));
    EXPECT_FALSE(op->isDone);
    EXPECT_GT(op->progress, last);
    // Progress rises on each of these frames but stays at 0.9 or below while the swap is still to
    // come.
    EXPECT_LE(op->progress, 0.9f);
    last = op->progress;
    EXPECT_EQ(world->engine().activeScene().name(), "first");
    EXPECT_NE(old.get(), nullptr);
  }

  LifeTrace().clear();
  world->Step();
  EXPECT_TRUE(op->isDone);
  EXPECT_GE(op->progress, last);
  EXPECT_EQ(world->engine().activeScene().name(), "second");
  EXPECT_EQ(world->engine().activeScene().buildIndex(), 1);
  EXPECT_EQ(old.get(), nullptr);
  // The old scene ran the whole frame; at its end it closed and the new scene woke.
  const Trace swap = LifeTrace();
  // Four entries from Old, then three Awake and three OnEnable from the new objects, make ten. Old
  // adds no Start because it already started in the Step before the load.
  ASSERT_EQ(swap.size(), 10u) << ::testing::PrintToString(swap);
  EXPECT_THAT(Trace(swap.begin(), swap.begin() + 4),
              ElementsAre("Old:Update", "Old:LateUpdate", "Old:OnDisable", "Old:OnDestroy"));
  const Trace woke(swap.begin() + 4, swap.end());
  EXPECT_THAT(Hooked(woke, "Awake"), UnorderedElementsAre("N1:Awake", "N2:Awake", "N3:Awake"));
  EXPECT_LT(LastOf(woke, "Awake"), FirstOf(woke, "OnEnable"));
  EXPECT_EQ(Hooked(woke, "OnEnable").size(), 3u);

  LifeTrace().clear();
  world->Step();
  // The swap came at the end of a frame, so the new objects have to wait for the next one to
  // start.
  EXPECT_THAT(Hooked(LifeTrace(), "Start"),
              UnorderedElementsAre("N1:Start", "N2:Start", "N3:Start"));
  EXPECT_THAT(ErrorLines(world->log()), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Frames, SceneLoadAsyncTest, ::testing::Values(1, 2, 3, 5),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // Test names may hold only letters, digits and underscores, so a value
                           // of 3 becomes "3frames".
                           return std::to_string(info.param) + "frames";
                         });

TEST_F(SceneLoadingTest, BoundEventOfALoadedSceneCallsTheTargetsMethod) {
  auto world = folder_.MakeWorld();
  ASSERT_TRUE(world->LoadScene("events"));
  world->Step();
  CtSpinner* button = world->Find<CtSpinner>();
  CtTarget* target = world->Find<CtTarget>();
  ASSERT_TRUE(button && target);
  // Code listeners run after the scene-bound ones.
  Ref<CtTarget> target_ref(target);
  int calls = 0;
  // The value -1 cannot be a real total here, so reading 4 later proves that the listener ran and
  // that Add had run before it.
  int seen_total = -1;
  // The target is looked up through a reference on each call, because it is destroyed later in
  // this test while the listener lives on.
  button->onHit.AddListener([&] {
    ++calls;
    if (CtTarget* t = target_ref.get()) seen_total = t->total;
  });
  button->onHit.Invoke();
  EXPECT_EQ(target->total, 4);
  EXPECT_EQ(target->pings, 1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen_total, 4);

  // A binding whose target is gone is skipped quietly; the rest of the event still runs.
  Destroy(target->gameObject());
  world->Step();
  EXPECT_EQ(target_ref.get(), nullptr);
  button->onHit.Invoke();
  EXPECT_EQ(calls, 2);
  EXPECT_THAT(ErrorLines(world->log()), IsEmpty());
}

TEST_F(SceneLoadingTest, InstantiateRemapsInternalReferencesAndKeepsExternalOnes) {
  folder_.Write("prefabs/shell.json", R"({"object": {"name": "Shell"}})");
  folder_.Write("assets/curves/fast.json", R"({"type": "CtCurve", "fields": {"divisor": 4}})");
  // Paths start at the prefab's own root. The same "/Ship/Gun" yields the object, its transform or
  // its CtTarget, depending on the type of the field that holds it.
  folder_.Write("prefabs/ship.json", R"json({"object": {"name": "Ship", "components": [
    {"type": "CtProbe"},
    {"type": "CtSpinner", "fields": {
      "other": "/Ship/Gun", "otherTransform": "/Ship/Gun", "target": "/Ship/Gun",
      "curve": "assets/curves/fast", "prefab": "prefabs/shell",
      "list": ["/Ship", "/Ship/Gun"], "loot": [{"item": "ammo", "holder": "/Ship/Gun"}],
      "onHit": [{"target": "/Ship/Gun", "method": "Add", "arg": 2}]}}],
    "children": [
      {"name": "Gun", "components": [
        {"type": "CtTarget"}, {"type": "CtDerived", "fields": {"buddy": "/Ship"}}],
       "children": [{"name": "Barrel"}]},
      {"name": "Hull"}]}})json");
  auto world = folder_.MakeWorld();
  // Gives the world an active scene for the copies to join.
  ASSERT_TRUE(world->LoadScene("first"));
  GameObject* tpl = world->content().LoadPrefab("prefabs/ship");
  ASSERT_NE(tpl, nullptr) << ::testing::PrintToString(ErrorLines(world->log()));
  CtSpinner* ts = tpl->GetComponent<CtSpinner>();
  GameObject& tgun = tpl->transform().Find("Gun")->gameObject();
  LifeTrace().clear();

  GameObject& copy = Instantiate(*tpl);
  EXPECT_FALSE(copy.is_template());
  EXPECT_EQ(copy.scene(), &world->engine().activeScene());
  // The copy joins in the template's order, each parent before its children.
  std::vector<std::string> order;
  for (const auto& o : world->engine().activeScene().objects()) order.push_back(o->name());
  // Barrel precedes Hull because each child's own children come before its next sibling.
  EXPECT_THAT(order, ElementsAre("Old", "Ship", "Gun", "Barrel", "Hull"));
  Transform* gun = copy.transform().Find("Gun");
  ASSERT_NE(gun, nullptr);
  CtSpinner* cs = copy.GetComponent<CtSpinner>();
  ASSERT_NE(cs, nullptr);
  EXPECT_NE(cs, ts);

  // References into the template's own hierarchy now name the copy's objects.
  EXPECT_EQ(cs->other.get(), &gun->gameObject());
  EXPECT_EQ(cs->otherTransform.get(), gun);
  EXPECT_EQ(cs->target.get(), gun->gameObject().GetComponent<CtTarget>());
  ASSERT_EQ(cs->list.size(), 2u);
  EXPECT_EQ(cs->list[0].get(), &copy);
  EXPECT_EQ(cs->list[1].get(), &gun->gameObject());
  ASSERT_EQ(cs->loot.size(), 1u);
  EXPECT_EQ(cs->loot[0].item, "ammo");
  // The holder sits in a record inside a list, so remapping has to reach into nested values too.
  EXPECT_EQ(cs->loot[0].holder.get(), &gun->gameObject());
  ASSERT_EQ(cs->onHit.bindings().size(), 1u);
  EXPECT_EQ(cs->onHit.bindings()[0].target.get(), gun->gameObject().GetComponent<CtTarget>());
  // buddy is inherited from a base that lies at a non-zero offset in CtDerived, so this holds only
  // if the field is reached through a correctly adjusted pointer.
  EXPECT_EQ(gun->gameObject().GetComponent<CtDerived>()->buddy.get(), &copy);
  // References outside it stay as they are.
  EXPECT_EQ(cs->curve.get(), world->content().LoadAsset("assets/curves/fast"));
  EXPECT_EQ(cs->prefab.get(), world->content().LoadPrefab("prefabs/shell"));
  // The template keeps its own.
  EXPECT_EQ(ts->other.get(), &tgun);
  EXPECT_EQ(tgun.GetComponent<CtDerived>()->buddy.get(), tpl);

  // Calling the event shows which object the binding really reaches: 2 is added on the copy's gun
  // and the template's total stays 0.
  cs->onHit.Invoke();
  EXPECT_EQ(gun->gameObject().GetComponent<CtTarget>()->total, 2);
  EXPECT_EQ(tgun.GetComponent<CtTarget>()->total, 0);

  // The copy woke; the template did not.
  EXPECT_THAT(LifeTrace(), ElementsAre("Ship:Awake", "Ship:OnEnable"));
  // Copying through the component copies its whole ship again, and the new references lead to that
  // ship's own Gun, not to the first copy's.
  CtSpinner* again = Instantiate(*ts);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, cs);
  EXPECT_EQ(again->other.get(), &again->transform().Find("Gun")->gameObject());
  world->Step();
  const Trace started = Hooked(LifeTrace(), "Start");
  // This is the first frame the world runs, so Old starts in it as well; counting by name picks
  // out the two ships.
  EXPECT_EQ(std::count(started.begin(), started.end(), "Ship:Start"), 2);
  EXPECT_THAT(ErrorLines(world->log()), IsEmpty());
}

}  // namespace
}  // namespace valdrek::content_test
