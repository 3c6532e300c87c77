/*
 * Loads scenes, templates, assets and resources from folders written by the tests and checks the
 * objects that result or the one error line that a failed load leaves. Most tests put JSON into a
 * ContentFolder, make a world over it, load, and then look at the active scene, the log and the
 * life trace, in which probe components note their wake and end calls. References are compared by
 * address, which shows whether something is shared or copied. The second half holds tables of
 * broken input; each row gets a fresh folder or world, so its log holds nothing from other rows.
 */
#include "engine/content/content_library.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/type_registry.h"
#include "tests/engine/content/content_folder.h"
#include "tests/engine/content/content_test_types.h"

namespace valdrek::content_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::TestWorld;

// Puts the collected error lines into a failure message, one per line.
std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

void ExpectVec(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// q and -q are the same rotation.
bool SameRotation(Quaternion a, Quaternion b) {
  // For unit quaternions the dot product is the cosine of half the angle between them: 1 for equal
  // ones and -1 for q against -q. Without the absolute value the negated form would count as
  // different.
  return std::abs(glm::dot(a, b)) > 1 - 1e-5f;
}

// The order of the active scene's own object list, children included, not a walk over the
// transforms.
std::vector<std::string> SceneOrder(Engine& engine) {
  std::vector<std::string> names;
  for (const auto& o : engine.activeScene().objects()) names.push_back(o->name());
  return names;
}

class ContentLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The trace is shared by all tests of the process, so entries from an earlier test would break
    // the exact comparisons.
    LifeTrace().clear();
    // A template with an internal reference and an asset reference, and two curves.
    folder_.Write("prefabs/crate.json", R"json({"object": {
      "name": "Crate", "tag": "Loot", "position": [1, 2, 3],
      "components": [
        {"type": "CtSpinner", "fields": {"count": 7, "label": "crate", "other": "/Crate/Lid",
                                         "curve": "assets/curves/fast"}},
        {"type": "CtProbe"}],
      "children": [{"name": "Lid", "position": [0, 1, 0], "components": [{"type": "CtTarget"}]}]}})json");
    // Refers on to the slow curve, so loading this asset has to load a second one. The start value
    // is written as text, one of the forms a big number may take.
    folder_.Write("assets/curves/fast.json",
                  R"json({"type": "CtCurve", "fields": {"divisor": 4, "start": "1.5e30",
                                                       "next": "assets/curves/slow"}})json");
    folder_.Write("assets/curves/slow.json",
                  R"json({"type": "CtCurve", "fields": {"divisor": 2}})json");
  }

  // A world whose build list holds the one scene `name` with this text.
  std::unique_ptr<TestWorld> WorldWithScene(const std::string& name, const std::string& text) {
    // The raw literals are split around the name: for "world" the file reads {"scenes":
    // ["scenes/world.json"]}.
    folder_.Write("build.json", R"({"scenes": ["scenes/)" + name + R"(.json"]})");
    folder_.Write("scenes/" + name + ".json", text);
    return folder_.MakeWorld();
  }

  ContentFolder folder_;
};

TEST_F(ContentLibraryTest, SceneBuildsNestedChildrenWithLayersTagsActiveFlagsAndPoses) {
  auto world = WorldWithScene("world", R"json({"objects": [
    {"name": "Root", "layer": 5, "tag": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0],
     "scale": [2, 2, 2], "components": [{"type": "CtProbe"}],
     "children": [
       {"name": "A", "active": false, "rotation": [0, 0, 1, 0],
        "children": [{"name": "A1", "components": [{"type": "CtProbe"}]}]},
       {"name": "B", "layer": 31, "position": [0, 1, 0]}]},
    {"name": "Second", "tag": "Untagged"}]})json");
  // A scene is loaded by its file name without folder and extension.
  ASSERT_TRUE(world->LoadScene("world"));
  EXPECT_THAT(ErrorLines(world->log()), ::testing::IsEmpty());
  EXPECT_EQ(world->engine().activeScene().name(), "world");
  // Document order, each parent before its children, is the scene's find order.
  EXPECT_THAT(SceneOrder(world->engine()), ElementsAre("Root", "A", "A1", "B", "Second"));

  GameObject* root = world->FindObject("Root");
  GameObject* a = world->FindObject("A");
  GameObject* a1 = world->FindObject("A1");
  GameObject* b = world->FindObject("B");
  GameObject* second = world->FindObject("Second");
  // The checks below use these pointers directly, so a missing object must end the test here.
  ASSERT_TRUE(root && a && a1 && b && second);

  EXPECT_EQ(root->layer(), 5);
  EXPECT_EQ(root->tag(), "Player");
  EXPECT_EQ(root->transform().parent(), nullptr);
  ExpectVec(root->transform().localPosition(), {1, 2, 3});
  EXPECT_TRUE(SameRotation(root->transform().localRotation(), math::Euler(0, 90, 0)));
  ExpectVec(root->transform().localScale(), {2, 2, 2});
  ASSERT_EQ(root->transform().childCount(), 2);
  // Siblings keep the order of the file, which matters to code that picks children by index.
  EXPECT_EQ(root->transform().GetChild(0), &a->transform());
  EXPECT_EQ(root->transform().GetChild(1), &b->transform());

  // Four numbers are x, y, z, w: half a turn about z.
  const Quaternion qa = a->transform().localRotation();
  // The z part is compared without its sign, since a negated quaternion would mean the same half
  // turn.
  EXPECT_NEAR(qa.x, 0, 1e-6f);
  EXPECT_NEAR(qa.y, 0, 1e-6f);
  EXPECT_NEAR(std::abs(qa.z), 1, 1e-6f);
  EXPECT_NEAR(qa.w, 0, 1e-6f);
  // A gives no layer and gets 0, although its parent is on layer 5: the layer is not inherited.
  EXPECT_EQ(a->layer(), 0);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(a1->transform().parent(), &a->transform());
  // A1's own flag stays true; it is inactive in the hierarchy because its parent A is off.
  EXPECT_TRUE(a1->activeSelf());
  EXPECT_FALSE(a1->activeInHierarchy());

  EXPECT_EQ(b->layer(), 31);
  ExpectVec(b->transform().localPosition(), {0, 1, 0});
  // A missing scale means 1 on each axis, not 0.
  ExpectVec(b->transform().localScale(), {1, 1, 1});
  EXPECT_EQ(second->tag(), "Untagged");
  EXPECT_EQ(second->transform().parent(), nullptr);

  // The inactive branch does not wake until it is activated.
  EXPECT_THAT(LifeTrace(), ElementsAre("Root:Awake", "Root:OnEnable"));
  a->SetActive(true);
  // A itself carries no probe, so just its child shows up when the branch is switched on.
  EXPECT_THAT(LifeTrace(), ElementsAre("Root:Awake", "Root:OnEnable", "A1:Awake", "A1:OnEnable"));
}

// One spinner holds a field of each readable kind, and its references point to objects further
// down in the file. They can be resolved only once the whole scene has been built, so the load
// cannot set such fields while it is still creating objects.
TEST_F(ContentLibraryTest, ComponentFieldsOfEveryKindAreRead) {
  // The spinner comes first and refers to objects defined after it.
  auto world = WorldWithScene("fields", R"json({"objects": [
    {"name": "Spinner", "components": [{"type": "CtSpinner", "fields": {
      "flag": true, "count": -12, "wide": 9000000000, "small": 255, "speed": 2.5,
      "label": "spin me", "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4],
      "spin": [0, 0, 0.6, 0.8], "tint": [0.25, 0.5, 0.75], "glow": "#ff800040",
      "bigNumber": 1500, "bigText": "4.2e20", "bigParts": {"mantissa": 3.5, "exponent": 400},
      "moodByName": "Angry", "moodByNumber": 3,
      "other": "/Target", "otherTransform": "/Holder/Hand", "target": "/Target",
      "curve": "assets/curves/fast", "prefab": "prefabs/crate",
      "list": ["/Target", "/Holder/Hand", "prefabs/crate"],
      "loot": [{"item": "gem", "count": 3, "holder": "/Holder"}, {"item": "coin"}]}}]},
    {"name": "Holder", "children": [{"name": "Hand"}]},
    {"name": "Target", "components": [{"type": "CtTarget"}]}]})json");
  ASSERT_TRUE(world->LoadScene("fields")) << Joined(ErrorLines(world->log()));
  EXPECT_THAT(ErrorLines(world->log()), ::testing::IsEmpty());
  CtSpinner* s = world->Find<CtSpinner>();
  GameObject* target = world->FindObject("Target");
  GameObject* holder = world->FindObject("Holder");
  GameObject* hand = world->FindObject("Hand");
  ASSERT_TRUE(s && target && holder && hand);

  EXPECT_TRUE(s->flag);
  EXPECT_EQ(s->count, -12);
  // 9000000000 does not fit 32 bits, so a reader that went through int would lose it.
  EXPECT_EQ(s->wide, 9000000000LL);
  // 255 is the highest value this field takes; 256 is refused in the table of field errors.
  EXPECT_EQ(s->small, 255);
  EXPECT_FLOAT_EQ(s->speed, 2.5f);
  EXPECT_EQ(s->label, "spin me");
  EXPECT_EQ(s->v2, Vector2(1, 2));
  EXPECT_EQ(s->v3, Vector3(1, 2, 3));
  EXPECT_EQ(s->v4, Vector4(1, 2, 3, 4));
  EXPECT_NEAR(s->spin.x, 0, 1e-6f);
  EXPECT_NEAR(s->spin.y, 0, 1e-6f);
  EXPECT_NEAR(s->spin.z, 0.6f, 1e-6f);
  EXPECT_NEAR(s->spin.w, 0.8f, 1e-6f);
  // Three numbers leave the alpha out, and it becomes 1.
  EXPECT_EQ(s->tint, (Color{0.25f, 0.5f, 0.75f, 1.0f}));
  // Eight hex digits are red, green, blue, alpha: ff is 255 and so 1.0, 80 is 128, 00 is 0 and 40
  // is 64, each divided by 255.
  EXPECT_EQ(s->glow, (Color{1.0f, 128 / 255.0f, 0.0f, 64 / 255.0f}));
  // 1500 is kept as 1.5 with exponent 3, so the mantissa is brought below 10 on the way in.
  EXPECT_DOUBLE_EQ(s->bigNumber.mantissa(), 1.5);
  EXPECT_EQ(s->bigNumber.exponent(), 3);
  EXPECT_DOUBLE_EQ(s->bigText.mantissa(), 4.2);
  EXPECT_EQ(s->bigText.exponent(), 20);
  // An exponent of 400 is beyond a double, so a value of this size has to be given in parts or as
  // text.
  EXPECT_DOUBLE_EQ(s->bigParts.mantissa(), 3.5);
  EXPECT_EQ(s->bigParts.exponent(), 400);
  EXPECT_EQ(s->moodByName, CtMood::Angry);
  // An enum may also be written as its number; 3 stands for Cheerful.
  EXPECT_EQ(s->moodByNumber, CtMood::Cheerful);

  EXPECT_EQ(s->other.get(), target);
  // The path names an object, but the field holds its transform, so the loader fetches the part
  // that the field's type asks for.
  EXPECT_EQ(s->otherTransform.get(), &hand->transform());
  EXPECT_EQ(s->target.get(), target->GetComponent<CtTarget>());
  // Asking the library again returns the instance loaded for the scene, so equal addresses show
  // that the field refers to the shared asset and not to a copy of it.
  CtCurve* fast = world->content().LoadAsset<CtCurve>("assets/curves/fast");
  ASSERT_NE(fast, nullptr);
  EXPECT_EQ(s->curve.get(), fast);
  EXPECT_FLOAT_EQ(fast->divisor, 4);
  EXPECT_EQ(fast->next.get(), world->content().LoadAsset("assets/curves/slow"));
  GameObject* crate = world->content().LoadPrefab("prefabs/crate");
  ASSERT_NE(crate, nullptr);
  // The field refers to the template itself. Nothing is copied into the scene by naming a template
  // in a field.
  EXPECT_EQ(s->prefab.get(), crate);
  EXPECT_TRUE(crate->is_template());

  ASSERT_EQ(s->list.size(), 3u);
  // One list mixes both kinds of path: a leading slash names an object of the scene, and a path
  // without one names a file in the content folder.
  EXPECT_EQ(s->list[0].get(), target);
  EXPECT_EQ(s->list[1].get(), hand);
  EXPECT_EQ(s->list[2].get(), crate);
  ASSERT_EQ(s->loot.size(), 2u);
  EXPECT_EQ(s->loot[0].item, "gem");
  EXPECT_EQ(s->loot[0].count, 3);
  EXPECT_EQ(s->loot[0].holder.get(), holder);
  EXPECT_EQ(s->loot[1].item, "coin");
  // The second entry gives just its item, so the count and the holder keep their default values.
  EXPECT_EQ(s->loot[1].count, 0);
  EXPECT_EQ(s->loot[1].holder.get(), nullptr);
}

// The scene is given as text under a made-up name, so no scene file or build list entry is needed.
// Both components on the target have a Ping method, which makes the choice between them visible.
TEST_F(ContentLibraryTest, BoundEventBindingsPickTheComponentAndPassTheArgument) {
  auto world = folder_.MakeWorld();
  ASSERT_TRUE(world->LoadSceneJson("events", R"json({"objects": [
    {"name": "Button", "components": [{"type": "CtSpinner", "fields": {"onHit": [
      {"target": "/Target", "method": "Ping"},
      {"target": "/Target", "type": "CtEcho", "method": "Ping"},
      {"target": "/Target", "method": "Add", "arg": 4},
      {"target": "/Target", "method": "Scale", "arg": 2.5},
      {"target": "/Target", "method": "Say", "arg": "hello"},
      {"target": "/Target", "method": "Toggle", "arg": true},
      {"target": "/Target", "method": "Scale", "arg": 3}]}}]},
    {"name": "Target", "components": [{"type": "CtTarget"}, {"type": "CtEcho"}]}]})json"))
      << Joined(ErrorLines(world->log()));
  CtSpinner* button = world->Find<CtSpinner>();
  CtTarget* target = world->Find<CtTarget>();
  CtEcho* echo = world->Find<CtEcho>();
  ASSERT_TRUE(button && target && echo);
  const auto& bindings = button->onHit.bindings();
  // The count is asserted before the entries are read by index.
  ASSERT_EQ(bindings.size(), 7u);
  // Without "type" the first component that has the method; with it, that type's.
  EXPECT_EQ(bindings[0].target.get(), target);
  EXPECT_EQ(bindings[1].target.get(), echo);

  // The bindings run in the order of the list: Scale gets 2.5 first and 3 last, so 3 is what
  // remains.
  button->onHit.Invoke();
  EXPECT_EQ(target->pings, 1);
  EXPECT_EQ(echo->pings, 1);
  EXPECT_EQ(target->total, 4);
  EXPECT_EQ(target->said, "hello");
  EXPECT_TRUE(target->toggled);
  // A whole number is a fine argument for a float method.
  EXPECT_FLOAT_EQ(target->scale, 3.0f);
  // A binding is not used up by a call. The second round adds 4 again, which makes 8.
  button->onHit.Invoke();
  EXPECT_EQ(target->pings, 2);
  EXPECT_EQ(target->total, 8);
  EXPECT_THAT(ErrorLines(world->log()), ::testing::IsEmpty());
}

// An entry with "prefab" starts from a copy of the template, and the other keys change that copy.
// The scene has one copy with overrides and one without, so that each can be checked against the
// other and against the template.
TEST_F(ContentLibraryTest, PrefabEntryCopiesTheTemplateAndAppliesOverrides) {
  auto world = WorldWithScene("crates", R"json({"objects": [
    {"name": "Watcher", "components": [{"type": "CtSpinner", "fields": {"other": "/BigCrate/Lid"}}]},
    {"prefab": "prefabs/crate", "name": "BigCrate", "position": [5, 0, 0], "rotation": [0, 90, 0],
     "components": [{"type": "CtSpinner", "fields": {"count": 9}}],
     "children": [{"name": "Extra"}]},
    {"prefab": "prefabs/crate"}]})json");
  ASSERT_TRUE(world->LoadScene("crates")) << Joined(ErrorLines(world->log()));
  // A child added by the entry comes after the template's own children, so Extra follows Lid. The
  // plain copy keeps the template's name.
  EXPECT_THAT(SceneOrder(world->engine()),
              ElementsAre("Watcher", "BigCrate", "Lid", "Extra", "Crate", "Lid"));
  GameObject* big = world->FindObject("BigCrate");
  GameObject* plain = world->FindObject("Crate");
  GameObject* tpl = world->content().LoadPrefab("prefabs/crate");
  // All three are dereferenced below.
  ASSERT_TRUE(big && plain && tpl);

  // Overrides of name, pose and one field; the rest comes from the template.
  ExpectVec(big->transform().localPosition(), {5, 0, 0});
  EXPECT_TRUE(SameRotation(big->transform().localRotation(), math::Euler(0, 90, 0)));
  EXPECT_EQ(big->tag(), "Loot");
  // The entry's CtSpinner changes the one that came with the template. Two of them here would mean
  // that the override was added as a new component.
  ASSERT_EQ(big->GetComponents<CtSpinner>().size(), 1u);
  CtSpinner* bs = big->GetComponent<CtSpinner>();
  EXPECT_EQ(bs->count, 9);
  // The override names just the count, so the label still comes from the template.
  EXPECT_EQ(bs->label, "crate");
  Transform* big_lid = big->transform().Find("Lid");
  ASSERT_NE(big_lid, nullptr);
  // The pose given in the entry belongs to the copy's root; the child's local position is
  // untouched by it.
  ExpectVec(big_lid->localPosition(), {0, 1, 0});
  EXPECT_NE(big->transform().Find("Extra"), nullptr);
  // The template's internal reference points into this copy; its asset reference is shared.
  EXPECT_EQ(bs->other.get(), &big_lid->gameObject());
  EXPECT_EQ(bs->curve.get(), world->content().LoadAsset("assets/curves/fast"));
  // Another object of the scene reaches into the copy by path.
  EXPECT_EQ(world->FindObject("Watcher")->GetComponent<CtSpinner>()->other.get(),
            &big_lid->gameObject());

  // Without a position in the entry the template's own pose holds, not the origin.
  ExpectVec(plain->transform().localPosition(), {1, 2, 3});
  EXPECT_EQ(plain->GetComponent<CtSpinner>()->count, 7);
  // Each copy's reference leads to its own Lid. Pointing at the template's Lid, or at that of the
  // other copy, would let one crate change another.
  EXPECT_EQ(plain->GetComponent<CtSpinner>()->other.get(),
            &plain->transform().Find("Lid")->gameObject());

  // The template itself is unchanged and never wakes.
  EXPECT_EQ(tpl->GetComponent<CtSpinner>()->count, 7);
  EXPECT_EQ(tpl->name(), "Crate");
  ExpectVec(tpl->transform().localPosition(), {1, 2, 3});
  // Extra was added to the copy, so the template still has its single child.
  EXPECT_EQ(tpl->transform().childCount(), 1);
  // Both copies wake before either is enabled, so a component may rely in OnEnable on the others
  // of its scene having had their Awake. The template's probe leaves no entry.
  EXPECT_THAT(LifeTrace(),
              ElementsAre("BigCrate:Awake", "Crate:Awake", "BigCrate:OnEnable", "Crate:OnEnable"));
}

// On an entry without a template each listed component is new, even when the type repeats. This is
// the counterpart of the override case, where a listed type changes the component that is already
// there.
TEST_F(ContentLibraryTest, TwoComponentsOfOneTypeOnAPlainEntryAreBothAdded) {
  auto world = folder_.MakeWorld();
  ASSERT_TRUE(world->LoadSceneJson("twins", R"json({"objects": [{"name": "Twins", "components": [
    {"type": "CtStrict", "fields": {"lives": 1}},
    {"type": "CtStrict", "enabled": false, "fields": {"lives": 2}}]}]})json"))
      << Joined(ErrorLines(world->log()));
  auto strict = world->FindObject("Twins")->GetComponents<CtStrict>();
  ASSERT_EQ(strict.size(), 2u);
  // The components come back in the order of the file, and the fields and the enabled flag of each
  // stay with it.
  EXPECT_EQ(strict[0]->lives, 1);
  EXPECT_TRUE(strict[0]->enabled());
  EXPECT_EQ(strict[1]->lives, 2);
  EXPECT_FALSE(strict[1]->enabled());
}

// Sets a field of the base and one of the derived type by name on the same component, then calls
// the method Bump through a binding on another object.
TEST_F(ContentLibraryTest, InheritedFieldsAndMethodsWorkOnTheDerivedType) {
  auto world = folder_.MakeWorld();
  ASSERT_TRUE(world->LoadSceneJson("inherit", R"json({"objects": [
    {"name": "D", "components": [{"type": "CtDerived",
                                  "fields": {"baseValue": 3, "own": 4, "buddy": "/Friend"}}]},
    {"name": "Friend"},
    {"name": "Caller", "components": [{"type": "CtSpinner",
                                       "fields": {"onHit": [{"target": "/D", "method": "Bump"}]}}]}]})json"))
      << Joined(ErrorLines(world->log()));
  CtDerived* d = world->Find<CtDerived>();
  ASSERT_NE(d, nullptr);
  // The component has to report the derived type, since fields and methods are looked up from
  // there.
  EXPECT_EQ(d->type_info()->name, "CtDerived");
  EXPECT_EQ(d->baseValue, 3);
  EXPECT_EQ(d->own, 4);
  EXPECT_EQ(d->buddy.get(), world->FindObject("Friend"));
  // The scene does not set this member. A write of another field at a wrong offset could land in
  // it, so it has to keep its 0.
  EXPECT_EQ(d->mixinData, 0);
  world->FindObject("Caller")->GetComponent<CtSpinner>()->onHit.Invoke();
  // Bump raised the loaded 3 by one, so the call reached the same object that the fields were read
  // into.
  EXPECT_EQ(d->baseValue, 4);
}

TEST_F(ContentLibraryTest, AssetsLoadOnceAndValidateTheirFields) {
  // A divisor of 0 is well-formed JSON of the right kind; it is refused by the asset's own check,
  // after its fields have been read.
  folder_.Write("assets/curves/broken.json",
                R"json({"type": "CtCurve", "fields": {"divisor": 0}})json");
  auto world = folder_.MakeWorld();
  ContentLibrary& content = world->content();
  CtCurve* fast = content.LoadAsset<CtCurve>("assets/curves/fast");
  ASSERT_NE(fast, nullptr);
  // The asset is named after its file, without folder and extension.
  EXPECT_EQ(fast->name(), "fast");
  EXPECT_FLOAT_EQ(fast->divisor, 4);
  EXPECT_DOUBLE_EQ(fast->start.mantissa(), 1.5);
  EXPECT_EQ(fast->start.exponent(), 30);
  // With or without .json the path leads to the same instance, so both spellings have to meet
  // under one key in the cache.
  EXPECT_EQ(content.LoadAsset("assets/curves/fast"), fast);
  EXPECT_EQ(content.LoadAsset("assets/curves/fast.json"), fast);
  ASSERT_NE(fast->next.get(), nullptr);
  // The referenced asset was loaded along with this one.
  EXPECT_FLOAT_EQ(fast->next->divisor, 2);
  EXPECT_THAT(ErrorLines(world->log()), ::testing::IsEmpty());

  // A failed check gives null and no half-read asset, plus one line that names both the file and
  // the reason.
  EXPECT_EQ(content.LoadAsset("assets/curves/broken"), nullptr);
  const auto errors = ErrorLines(world->log());
  ASSERT_EQ(errors.size(), 1u) << Joined(errors);
  EXPECT_THAT(errors[0], HasSubstr(folder_.Path("assets/curves/broken.json").string()));
  EXPECT_THAT(errors[0], HasSubstr("divisor must not be 0"));
}

// A loaded template is kept and handed out again, while a failed load leaves nothing behind that
// could block a later try.
TEST_F(ContentLibraryTest, TemplatesAreLoadedOnceAndFailuresAreNotKept) {
  auto world = folder_.MakeWorld();
  ContentLibrary& content = world->content();
  GameObject* crate = content.LoadPrefab("prefabs/crate");
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(content.LoadPrefab("prefabs/crate"), crate);
  // As with assets, the extension makes no difference to what is found.
  EXPECT_EQ(content.LoadPrefab("prefabs/crate.json"), crate);
  EXPECT_TRUE(crate->is_template());
  // The template's own reference names its own child.
  EXPECT_EQ(crate->GetComponent<CtSpinner>()->other.get(),
            &crate->transform().Find("Lid")->gameObject());

  // The file does not exist yet. It is written a few lines below, and the same path then loads in
  // the same world, which shows that the failure was not remembered.
  EXPECT_EQ(content.LoadPrefab("prefabs/later"), nullptr);
  const auto errors = ErrorLines(world->log());
  ASSERT_EQ(errors.size(), 1u) << Joined(errors);
  EXPECT_THAT(errors[0], HasSubstr(folder_.Path("prefabs/later.json").string()));
  folder_.Write("prefabs/later.json", R"({"object": {"name": "Later"}})");
  GameObject* later = content.LoadPrefab("prefabs/later");
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(later->name(), "Later");

  // A template built in code is found by its path, from code and from content.
  auto made = std::make_unique<GameObject>("Made");
  made->AddComponent<CtTarget>();
  // The library takes over ownership and returns a reference to the stored object. `made` is empty
  // after this, so the test goes on with the reference.
  GameObject& added = content.AddPrefab("prefabs/made", std::move(made));
  EXPECT_EQ(content.LoadPrefab("prefabs/made"), &added);
  ASSERT_TRUE(world->LoadSceneJson("uses", R"json({"objects": [
    {"name": "User", "components": [{"type": "CtSpinner", "fields": {"prefab": "prefabs/made"}}]}]})json"));
  // The scene found the template under its path although the folder has no such file.
  EXPECT_EQ(world->Find<CtSpinner>()->prefab.get(), &added);
}

TEST_F(ContentLibraryTest, ResourcesLoadByPathWithBlanksAndAMissingOneIsNull) {
  folder_.Write("resources/Levels/Level 3.json",
                R"json({"object": {"name": "Level 3", "components": [{"type": "CtProbe"}]}})json");
  // Cut off in the middle, so the file exists and yet does not parse.
  folder_.Write("resources/Levels/Level 4.json", R"json({"object": {"name": )json");
  auto world = folder_.MakeWorld();
  ContentLibrary& content = world->content();
  EXPECT_TRUE(content.ResourceExists("Levels/Level 3"));
  EXPECT_FALSE(content.ResourceExists("Levels/Level 99"));
  EXPECT_FALSE(content.ResourceExists("Levels"));  // the folder's name alone names no file

  // Resource paths start below the resources folder and may hold blanks. The static call and the
  // library's own function return the same template.
  GameObject* level = Resources::Load("Levels/Level 3");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->name(), "Level 3");
  EXPECT_TRUE(level->is_template());
  EXPECT_EQ(content.LoadResource("Levels/Level 3"), level);
  // The template has a probe, but loading it wakes nothing; that is left to copies placed in a
  // scene.
  EXPECT_TRUE(LifeTrace().empty());

  // A missing resource is an ordinary answer and leaves no error line, unlike a missing template,
  // which is reported. Callers can therefore probe for a level by loading it.
  EXPECT_EQ(Resources::Load("Levels/Level 99"), nullptr);
  EXPECT_EQ(Resources::Load("Levels"), nullptr);
  EXPECT_THAT(ErrorLines(world->log()), ::testing::IsEmpty());

  // A resource that exists but cannot be read is an error line naming it.
  EXPECT_EQ(Resources::Load("Levels/Level 4"), nullptr);
  const auto errors = ErrorLines(world->log());
  ASSERT_EQ(errors.size(), 1u) << Joined(errors);
  EXPECT_THAT(errors[0], HasSubstr(folder_.Path("resources/Levels/Level 4.json").string()));
  EXPECT_THAT(errors[0], HasSubstr("malformed JSON"));
}

// Both folders have a file at the same path with different names inside, so the name tells which
// engine answered. The static call has no engine argument and depends on the one that is current.
TEST_F(ContentLibraryTest, ResourcesLoadFromTheCurrentEnginesContent) {
  ContentFolder other;
  folder_.Write("resources/Levels/Level 1.json", R"({"object": {"name": "Alpha"}})");
  other.Write("resources/Levels/Level 1.json", R"({"object": {"name": "Beta"}})");
  auto first = folder_.MakeWorld();
  auto second = other.MakeWorld();
  // The newest engine is current.
  ASSERT_NE(Resources::Load("Levels/Level 1"), nullptr);
  EXPECT_EQ(Resources::Load("Levels/Level 1")->name(), "Beta");
  // Switching back changes the answer without a reload from outside, so each engine keeps its own
  // templates.
  first->engine().MakeCurrent();
  ASSERT_NE(Resources::Load("Levels/Level 1"), nullptr);
  EXPECT_EQ(Resources::Load("Levels/Level 1")->name(), "Alpha");
  second->engine().MakeCurrent();
  EXPECT_EQ(Resources::Load("Levels/Level 1")->name(), "Beta");
}

// Asks for a resource in an engine that never had a content library. The call must not create one
// as a side effect, since that could put the library in the place of the scene source set here.
TEST(ResourcesWithoutContentTest, AnEngineWithoutContentHasNoResourcesAndKeepsItsSceneSource) {
  struct NoScenes : SceneSource {
    bool Populate(int, Scene&) override { return true; }
    std::string SceneName(int) const override { return "Only"; }
    int SceneCount() const override { return 1; }
  } scenes;
  // Declared after the scene source, so the engine is gone before the object it points to.
  Engine engine;
  engine.SetSceneSource(&scenes);
  EXPECT_EQ(Resources::Load("Levels/Level 1"), nullptr);
  // Find looks without creating, which makes it the right call to prove that there is still no
  // library.
  EXPECT_EQ(engine.Find<ContentLibrary>(), nullptr);
  EXPECT_EQ(engine.sceneSource(), &scenes);
}

// --- Load errors -----------------------------------------------------------------------

struct LoadErrorCase {
  // Becomes the test's name, so it may hold letters, digits and underscores but no blanks.
  std::string name;
  std::string scene;  // empty: there is no scene file
  // Path and text of each further file; the path is relative to the content folder and may climb
  // out of it.
  std::vector<std::pair<std::string, std::string>> files;
  // Each piece must occur somewhere in the error line; their order is not checked.
  std::vector<std::string> fragments;
  std::vector<std::string> named_files;  // other files whose path the line must name
};

// GoogleTest finds this function by the argument's type when it prints a parameter. Without it the
// output would show the struct's contents in some other form, which for the deepest case helps
// nobody.
void PrintTo(const LoadErrorCase& c, std::ostream* os) {
  *os << c.name;
}

// A scene whose first object is fine and whose second is `bad`.
std::string AfterAFineObject(const std::string& bad) {
  // The second place in the list makes the expected position objects[1], and the probe on the
  // first object would show if part of a failed scene had woken.
  return R"({"objects": [{"name": "Fine", "components": [{"type": "CtProbe"}]}, )" + bad + "]}";
}

// An object whose children nest `levels` deep below it.
std::string Nested(int levels) {
  // Built in loops, so the depth costs no stack here. Nested(2) gives N, N and Leaf, a chain of
  // three objects: one more than the number of levels.
  std::string text;
  for (int i = 0; i < levels; ++i) text += R"({"name": "N", "children": [)";
  text += R"({"name": "Leaf"})";
  for (int i = 0; i < levels; ++i) text += "]}";
  return text;
}

// The rows cover depth, number range, paths that leave the folder, missing and malformed files,
// wrong keys and kinds, loops of references, and values refused by a component's or asset's own
// check. To add one, give the broken scene, the files it needs, the pieces of the expected line,
// and the inner files which that line has to name as well.
std::vector<LoadErrorCase> LoadErrorCases() {
  // The depth limit is 100 objects in a chain. Nested(100) makes 101 and is refused by itself.
  // Nested(99) makes exactly 100, so that template loads, but below Top its copy would reach 101,
  // which has to be noticed when the copy is placed.
  return {
      // A hierarchy this deep overflowed the stack of a recursive build.
      {"ObjectsNested30000Deep",
       AfterAFineObject(Nested(30000)),
       {},
       {"objects[1]", "nest deeper than 100 levels"},
       {}},
      {"ObjectsNestedOneLevelTooDeep",
       AfterAFineObject(Nested(ContentLibrary::kMaxHierarchyDepth)),
       {},
       {"objects[1]", "nest deeper than 100 levels"},
       {}},
      {"TemplateCopyNestedTooDeep",
       AfterAFineObject(R"({"name": "Top", "children": [{"prefab": "prefabs/deep"}]})"),
       {{"prefabs/deep.json",
         R"({"object": )" + Nested(ContentLibrary::kMaxHierarchyDepth - 1) + "}"}},
       {"objects[1]", "template 'prefabs/deep' would nest objects deeper than 100 levels"},
       {}},
      // Numbers beyond a double used to escape as the parser's bare exception.
      {"NumberBeyondADouble",
       AfterAFineObject(R"({"name": "Bad", "position": [1e999, 0, 0]})"),
       {},
       {"malformed JSON", "1e999"},
       {}},
      {"NumberBeyondADoubleInATemplate",
       AfterAFineObject(R"({"prefab": "prefabs/huge"})"),
       {{"prefabs/huge.json", R"({"object": {"name": "Huge", "layer": -1e999}})"}},
       {"objects[1]", "cannot load template 'prefabs/huge'", "malformed JSON", "1e999"},
       {"prefabs/huge.json"}},
      {"NumberBeyondADoubleInAnAsset",
       AfterAFineObject(
           R"({"name": "Bad", "components": [{"type": "CtSpinner", "fields": {"curve": "assets/huge"}}]})"),
       {{"assets/huge.json", R"({"type": "CtCurve", "fields": {"divisor": 1e999}})"}},
       {"objects[1]", "fields.curve", "malformed JSON", "1e999"},
       {"assets/huge.json"}},
      {"TemplateOutsideTheFolder",
       AfterAFineObject(R"({"prefab": "../outside"})"),
       {{"../outside.json", R"({"object": {"name": "Outside"}})"}},
       {"objects[1]", "template path '../outside' leaves the content folder"},
       {}},
      {"TemplateThatClimbsOutThroughAFolder",
       AfterAFineObject(R"({"prefab": "prefabs/../../outside"})"),
       {{"../outside.json", R"({"object": {"name": "Outside"}})"}},
       {"objects[1]", "leaves the content folder"},
       {}},
      {"TemplateAtAnAbsolutePath",
       AfterAFineObject(R"({"prefab": "/tmp/outside"})"),
       {},
       {"objects[1]", "template path '/tmp/outside' is absolute"},
       {}},
      {"ReferenceToATemplateOutsideTheFolder",
       AfterAFineObject(
           R"({"name": "Bad", "components": [{"type": "CtSpinner", "fields": {"prefab": "../outside"}}]})"),
       {{"../outside.json", R"({"object": {"name": "Outside"}})"}},
       {"objects[1]", "fields.prefab", "leaves the content folder"},
       {}},
      {"AssetOutsideTheFolder",
       AfterAFineObject(
           R"({"name": "Bad", "components": [{"type": "CtSpinner", "fields": {"curve": "assets/../../outside"}}]})"),
       {{"../outside.json", R"({"type": "CtCurve", "fields": {"divisor": 2}})"}},
       {"objects[1]", "fields.curve",
        "asset path 'assets/../../outside' leaves the content folder"},
       {}},
      {"MissingFile", "", {}, {"cannot open the file"}, {}},
      {"MalformedJson",
       R"({"objects": [{"name": "Fine"},, ]})",
       {},
       {"malformed JSON", "line 1"},
       {}},
      {"ObjectsNotAList", R"({"objects": 5})", {}, {"objects: expected a list"}, {}},
      {"UnknownComponentType",
       AfterAFineObject(R"({"name": "Bad", "components": [{"type": "CtNoSuchThing"}]})"),
       {},
       {"objects[1]", "components[0]", "unknown component type 'CtNoSuchThing'"},
       {}},
      {"UnknownField",
       AfterAFineObject(
           R"({"name": "Bad", "components": [{"type": "CtSpinner", "fields": {"noSuchField": 1}}]})"),
       {},
       {"objects[1]", "(CtSpinner).fields.noSuchField", "unknown field of CtSpinner"},
       {}},
      {"UnknownObjectKey",
       AfterAFineObject(R"({"name": "Bad", "colour": 1})"),
       {},
       {"objects[1]", "colour", "unknown key"},
       {}},
      {"WrongValueKind",
       AfterAFineObject(
           R"({"name": "Bad", "components": [{"type": "CtSpinner", "fields": {"count": "three"}}]})"),
       {},
       {"objects[1]", "fields.count", "expected a number"},
       {}},
      {"DanglingReference",
       AfterAFineObject(
           R"({"name": "Bad", "components": [{"type": "CtSpinner", "fields": {"other": "/Nobody"}}]})"),
       {},
       {"objects[1]", "fields.other", "dangling reference '/Nobody'"},
       {}},
      {"MissingTemplate",
       AfterAFineObject(R"({"prefab": "prefabs/none"})"),
       {},
       {"objects[1]", "'prefabs/none'", "no such template"},
       {"prefabs/none.json"}},
      {"TemplateThatContainsItself",
       AfterAFineObject(R"({"prefab": "prefabs/loop"})"),
       {{"prefabs/loop.json",
         R"({"object": {"name": "Loop", "children": [{"prefab": "prefabs/loop"}]}})"}},
       {"objects[1]", "children[0]", "'prefabs/loop' refers to itself"},
       {"prefabs/loop.json"}},
      {"TemplateThatReferencesItself",
       AfterAFineObject(R"({"prefab": "prefabs/self"})"),
       {{"prefabs/self.json",
         R"({"object": {"name": "Self", "components": [{"type": "CtSpinner", "fields": {"prefab": "prefabs/self"}}]}})"}},
       {"objects[1]", "fields.prefab", "'prefabs/self' refers to itself"},
       {"prefabs/self.json"}},
      {"AssetThatReferencesItself",
       AfterAFineObject(
           R"({"name": "Bad", "components": [{"type": "CtSpinner", "fields": {"curve": "assets/loop"}}]})"),
       {{"assets/loop.json", R"({"type": "CtCurve", "fields": {"next": "assets/loop"}})"}},
       {"objects[1]", "fields.curve", "'assets/loop' refers to itself"},
       {"assets/loop.json"}},
      {"AssetThatFailsItsCheck",
       AfterAFineObject(
           R"({"name": "Bad", "components": [{"type": "CtSpinner", "fields": {"curve": "assets/zero"}}]})"),
       {{"assets/zero.json", R"({"type": "CtCurve", "fields": {"divisor": 0}})"}},
       {"objects[1]", "fields.curve", "divisor must not be 0"},
       {"assets/zero.json"}},
      // Counts that drive loops at wake or emission are kept to what an effect uses.
      {"PoolPreloadBeyondTheLimit",
       AfterAFineObject(
           R"({"name": "Bad", "components": [{"type": "TemplatePool", "fields": {"preload": 2147483647}}]})"),
       {},
       {"objects[1]", "(TemplatePool)", "preload must be 0 to 10000"},
       {}},
      {"ParticleCountBeyondTheLimit",
       AfterAFineObject(
           R"({"name": "Bad", "components": [{"type": "ParticleSystem", "fields": {"maxParticles": 2147483647}}]})"),
       {},
       {"objects[1]", "(ParticleSystem)", "maxParticles must be 0 to 100000"},
       {}},
      {"ComponentThatFailsItsCheckWithoutFields",
       AfterAFineObject(R"({"name": "Bad", "components": [{"type": "CtStrict"}]})"),
       {},
       {"objects[1]", "(CtStrict)", "lives must be above 0"},
       {}},
      {"LayerAboveRange",
       AfterAFineObject(R"({"name": "Bad", "layer": 32})"),
       {},
       {"objects[1]", "layer", "0 to 31"},
       {}},
      {"LayerBelowRange",
       AfterAFineObject(R"({"name": "Bad", "layer": -1})"),
       {},
       {"objects[1]", "layer", "0 to 31"},
       {}},
      {"ErrorInAChild",
       AfterAFineObject(
           R"({"name": "Bad", "children": [{"name": "Kid"}, {"name": "Kid2", "layer": 40}]})"),
       {},
       {"objects[1]", "children[1]", "layer"},
       {}},
      {"EnabledNotABool",
       AfterAFineObject(
           R"({"name": "Bad", "components": [{"type": "CtTarget", "enabled": "yes"}]})"),
       {},
       {"objects[1]", "components[0]", "enabled", "expected true or false"},
       {}},
  };
}

// Each case writes its own folder inside the test, so the fixture holds nothing.
class ContentLoadErrorTest : public ::testing::TestWithParam<LoadErrorCase> {};

// Loads a good scene, then the broken one, then the good one again. This shows what a failed load
// reports, what it leaves in the scene, and that the engine can go on from there.
TEST_P(ContentLoadErrorTest, OneLineNamesTheFileAndPlaceAndNothingIsAdded) {
  const LoadErrorCase& c = GetParam();
  ContentFolder folder;
  // Both scenes are in the build list, so a case without a scene text fails on the missing file
  // and not on an unknown name.
  folder.Write("build.json", R"({"scenes": ["scenes/start.json", "scenes/case.json"]})");
  folder.Write("scenes/start.json",
               R"({"objects": [{"name": "Old", "components": [{"type": "CtProbe"}]}]})");
  if (!c.scene.empty()) folder.Write("scenes/case.json", c.scene);
  for (const auto& [path, text] : c.files) folder.Write(path, text);
  auto world = folder.MakeWorld();
  // The first scene has to load without errors, or the single line counted below could belong to
  // it.
  ASSERT_TRUE(world->LoadScene("start"));
  ASSERT_THAT(ErrorLines(world->log()), ::testing::IsEmpty());
  // The wake entries of the first scene are dropped, so the trace below holds just what the failed
  // load causes.
  LifeTrace().clear();

  EXPECT_FALSE(world->LoadScene("case"));
  const auto errors = ErrorLines(world->log());
  // A fault deep in a template or asset passes through several stages of loading and must still
  // end up as one line.
  ASSERT_EQ(errors.size(), 1u) << Joined(errors);
  const std::string& line = errors[0];
  EXPECT_EQ(line.find('\n'), std::string::npos) << line;
  // The scene file is named even when the fault lies in another file; that inner file is then
  // named in addition, so both the place of use and the place of the fault can be found.
  EXPECT_THAT(line, HasSubstr(folder.Path("scenes/case.json").string()));
  for (const auto& f : c.fragments) EXPECT_THAT(line, HasSubstr(f));
  for (const auto& n : c.named_files) EXPECT_THAT(line, HasSubstr(folder.Path(n).string()));

  // The load failed as a whole: nothing of it is in the scene and nothing of it woke.
  EXPECT_TRUE(world->engine().activeScene().objects().empty());
  EXPECT_EQ(world->FindObject("Fine"), nullptr);
  // The old scene was taken down in full before the failure showed. The probe on Fine left no
  // entry, although that object comes before the faulty one, so nothing wakes until the whole
  // scene has been built.
  EXPECT_THAT(LifeTrace(), ElementsAre("Old:OnDisable", "Old:OnDestroy"));
  // The world goes on: a good scene still loads and runs.
  EXPECT_TRUE(world->LoadScene("start"));
  // Runs one frame, so that damage left by the failed load would have a chance to show.
  world->Step();
  EXPECT_NE(world->FindObject("Old"), nullptr);
}

// The case names must differ from each other, since GoogleTest does not accept two tests of one
// name in a suite.
INSTANTIATE_TEST_SUITE_P(Cases, ContentLoadErrorTest, ::testing::ValuesIn(LoadErrorCases()),
                         [](const ::testing::TestParamInfo<LoadErrorCase>& info) {
                           return info.param.name;
                         });

// --- Build list --------------------------------------------------------------------------

TEST(ContentBuildListTest, ScenePathsOutsideTheFolderOrBeyondADoubleAreRefusedWithOneLine) {
  // Each case gives a whole build.json. The first one lists a good scene ahead of the bad path,
  // which shows that one bad entry refuses the list as a whole.
  const struct {
    const char* name;
    std::string build;
    const char* fragment;
  } cases[] = {
      {"parent folder", R"({"scenes": ["scenes/start.json", "../outside.json"]})",
       "scene path '../outside.json' leaves the content folder"},
      {"through a folder", R"({"scenes": ["scenes/../../outside.json"]})",
       "scene path 'scenes/../../outside.json' leaves the content folder"},
      {"absolute", R"({"scenes": ["/tmp/outside.json"]})",
       "scene path '/tmp/outside.json' is absolute"},
      {"number beyond a double", R"({"scenes": [], "version": 1e999})", "malformed JSON"},
  };
  for (const auto& c : cases) {
    // Adds the case's name to a failure message, since all cases share the same lines.
    SCOPED_TRACE(c.name);
    ContentFolder folder;
    folder.Write("scenes/start.json", R"({"objects": []})");
    // The file outside really exists and is well formed, so the refusal comes from the path and
    // not from a failed attempt to open it.
    folder.Write("../outside.json", R"({"objects": [{"name": "Outside"}]})");
    // Replaces the empty list that the folder's constructor wrote.
    folder.Write("build.json", c.build);
    // A plain engine is used so that SetRoot can be called here and its result checked.
    Engine engine;
    ContentLibrary& content = engine.Get<ContentLibrary>();
    EXPECT_FALSE(content.SetRoot(folder.root()));
    const auto errors = ErrorLines(engine.log());
    ASSERT_EQ(errors.size(), 1u) << Joined(errors);
    // The colon after the path shows that the message starts with the file at fault.
    EXPECT_THAT(errors[0], HasSubstr(folder.Path("build.json").string() + ": "));
    EXPECT_THAT(errors[0], HasSubstr(c.fragment));
    // No scene of a refused list can be loaded.
    EXPECT_EQ(content.SceneCount(), 0);
    // A refused build list counts as one failed load, just like the single line in the log.
    EXPECT_EQ(content.failedLoads(), 1);
  }
}

TEST(ContentBuildListTest, ResourcePathsOutsideTheFolderAreRefusedWithOneLine) {
  ContentFolder folder;
  // Two steps up are needed to reach this file from a resource path: the first leaves the
  // resources folder, the second the content folder.
  folder.Write("../outside.json", R"({"object": {"name": "Outside"}})");
  Engine engine;
  ContentLibrary& content = engine.Get<ContentLibrary>();
  // The folder's constructor wrote a build list without scenes, which is valid, so setting the
  // root succeeds.
  ASSERT_TRUE(content.SetRoot(folder.root()));
  // Both calls get the same path and together leave one line, so asking whether a resource exists
  // can be done without filling the log.
  EXPECT_FALSE(content.ResourceExists("../../outside"));
  EXPECT_EQ(content.LoadResource("../../outside"), nullptr);
  const auto errors = ErrorLines(engine.log());
  ASSERT_EQ(errors.size(), 1u) << Joined(errors);
  EXPECT_THAT(errors[0], HasSubstr("'resources/../../outside' leaves the content folder"));
}

// --- Field value errors ------------------------------------------------------------------

struct FieldErrorCase {
  // The key as it is written in the scene.
  const char* field;
  // Raw JSON that is pasted in as it stands, so a text value brings its own escaped quotes.
  const char* value;
  // Differs from the field's name when the fault lies inside a list: the second entry of "list" is
  // list[1], and a member of the first loot entry is loot[0].item.
  const char* place;  // after "(CtSpinner).fields."
  const char* fragment;
};

// Tries one wrong value per row in a scene that is otherwise fine. The Holder and Target objects
// are there so that references can resolve and fail for the reason the row is about.
TEST_F(ContentLibraryTest, FieldValuesOfTheWrongKindGiveOneLineAtTheField) {
  // The numbers sit just past their limits: 3000000000 is above the 32-bit maximum of 2147483647,
  // 256 and -1 fall on either side of 0 to 255, and -3.5e38 and 1e39 exceed a float's largest
  // value of about 3.4e38 while still being ordinary doubles.
  const FieldErrorCase cases[] = {
      {"flag", "1", "flag", "expected true or false"},
      {"count", "1.5", "count", "expected a whole number"},
      {"count", "3000000000", "count", "out of range"},
      {"small", "256", "small", "out of range"},
      {"small", "-1", "small", "out of range"},
      {"speed", "\"fast\"", "speed", "expected a number"},
      // A double beyond a float's range does not convert to one.
      {"speed", "1e39", "speed", "number out of range"},
      {"speed", "-3.5e38", "speed", "number out of range"},
      {"v3", "[0, 1e300, 0]", "v3", "number out of range"},
      {"tint", "[1, 1, 1e39]", "tint", "number out of range"},
      {"label", "3", "label", "expected a text"},
      {"v2", "[1, \"a\"]", "v2", "expected a list of numbers"},
      {"v3", "[1, 2]", "v3", "expected a list of 3 numbers"},
      {"spin", "[1, 2, 3, 4, 5]", "spin", "3 to 4 numbers"},
      {"tint", "\"#12\"", "tint", "expected a colour"},
      {"tint", "\"#gg0000\"", "tint", "expected a colour"},
      {"tint", "[1, 1]", "tint", "3 to 4 numbers"},
      {"bigText", "\"4.2x\"", "bigText", "such as \"4.2e20\""},
      {"bigText", "\"4.2e20x\"", "bigText", "such as \"4.2e20\""},
      {"bigText", "\"inf\"", "bigText", "such as \"4.2e20\""},
      {"bigText", "\"1e\"", "bigText", "such as \"4.2e20\""},
      {"bigText", "\"\"", "bigText", "such as \"4.2e20\""},
      {"bigParts", "{\"mantissa\": 1}", "bigParts", "expected a number"},
      {"moodByName", "\"Sleepy\"", "moodByName", "unknown value 'Sleepy'"},
      {"moodByName", "2.5", "moodByName", "expected a name or a number"},
      {"other", "5", "other", "expected a reference path"},
      {"other", "\"\"", "other", "empty reference"},
      {"target", "\"/Holder\"", "target", "has no component of the expected type"},
      {"curve", "\"prefabs/crate\"", "curve", "names no loadable asset"},
      {"list", "\"/Target\"", "list", "expected a list"},
      {"list", "[\"/Target\", \"/Gone\"]", "list[1]", "dangling reference '/Gone'"},
      {"loot", "[{\"item\": 5}]", "loot[0].item", "expected a text"},
      {"loot", "[{\"nope\": 1}]", "loot[0].nope", "unknown field of CtLoot"},
      {"loot", "[3]", "loot[0]", "expected an object with the fields of CtLoot"},
      {"onHit", "[{\"target\": \"/Target\", \"method\": \"Nope\"}]", "onHit[0]",
       "has a method Nope"},
      {"onHit", "[{\"target\": \"/Target\", \"type\": \"CtEcho\", \"method\": \"Ping\"}]",
       "onHit[0]", "of type CtEcho has a method Ping"},
      {"onHit", "[{\"target\": \"/Target\", \"type\": 5, \"method\": \"Ping\"}]", "onHit[0]",
       "\"type\" must be"},
      {"onHit", "[{\"target\": \"/Target\", \"method\": \"Add\", \"arg\": [1]}]", "onHit[0]",
       "\"arg\" must be"},
      {"onHit", "[{\"method\": \"Ping\"}]", "onHit[0]", "expected {\"target\""},
      {"onHit", "[{\"target\": \"/Nobody\", \"method\": \"Ping\"}]", "onHit[0]",
       "dangling reference"},
  };
  for (const FieldErrorCase& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " = " + c.value);
    // A new world for each row, so the error count below starts from an empty log.
    auto world = folder_.MakeWorld();
    // The first literal ends with the opening quote of the key and the next piece closes it: count
    // and 1.5 give {"count": 1.5}.
    const std::string scene = std::string(R"({"objects": [
      {"name": "Spinner", "components": [{"type": "CtSpinner", "fields": {")") +
                              c.field + "\": " + c.value + R"(}}]},
      {"name": "Holder", "children": [{"name": "Hand"}]},
      {"name": "Target", "components": [{"type": "CtTarget"}]}]})";
    // The name given here takes the place of a file path in the error line.
    EXPECT_FALSE(world->LoadSceneJson("codec", scene));
    const auto errors = ErrorLines(world->log());
    ASSERT_EQ(errors.size(), 1u) << Joined(errors);
    EXPECT_THAT(errors[0], HasSubstr("codec: objects[0]"));
    // The colon after the place fixes where it ends, so a row that expects "list" is not satisfied
    // by an error at "list[1]".
    EXPECT_THAT(errors[0], HasSubstr(std::string("(CtSpinner).fields.") + c.place + ": "));
    EXPECT_THAT(errors[0], HasSubstr(c.fragment));
    // The objects without a fault are not added either.
    EXPECT_TRUE(world->engine().activeScene().objects().empty());
  }
}

}  // namespace
}  // namespace valdrek::content_test
