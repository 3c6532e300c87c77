/*
 * Checks events that call registered methods on target objects by name and then run plain code
 * listeners. The fixture registers Target with a small method table that unpacks the bound
 * argument, and methods and listeners alike append to one shared list, so a single comparison
 * shows order, arguments and skipped calls. Several tests disturb the event in the middle of an
 * Invoke: listeners are added or removed, or the event's owner is destroyed with its scene.
 */
#include "engine/core/bound_event.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/engine/core/list_scene_source.h"

namespace valdrek {
namespace {

using ::testing::ElementsAre;

using Calls = std::vector<std::string>;

// A scene object whose registered methods note their calls.
class Target : public Component {
 public:
  void Hit() { calls->push_back(name() + ".Hit"); }
  void Say(const std::string& text) { calls->push_back(name() + ".Say(" + text + ")"); }
  void Add(int n) { calls->push_back(name() + ".Add(" + std::to_string(n) + ")"); }
  // Leaves for scene 1 at once, as a menu button does.
  void Leave() {
    // The call must be noted before the scene is loaded, because the load destroys this component
    // and its members can't be read afterwards.
    calls->push_back(name() + ".Leave");
    Engine::Current().LoadScene(1);
  }
  // MakeTarget fills this in; it has to be set before any of the methods above is called.
  Calls* calls = nullptr;
};

// A component that owns an event, as a button owns its click.
class Clicker : public Component {
 public:
  // The event is a member, so it is freed together with the component.
  BoundEvent onClick;
};

class BoundEventTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TypeInfo info;
    info.name = "BoundEventTestTarget";
    info.type = typeid(Target);
    info.methods.push_back(
        {"Hit", [](Object& o, const MethodArg&) { static_cast<Target&>(o).Hit(); }});
    info.methods.push_back(
        {"Leave", [](Object& o, const MethodArg&) { static_cast<Target&>(o).Leave(); }});
    info.methods.push_back({"Say", [](Object& o, const MethodArg& a) {
                              // get_if gives null when the argument is of another kind, and the
                              // method then gets an empty text. Add below falls back to 0 in the
                              // same way.
                              const std::string* s = std::get_if<std::string>(&a);
                              static_cast<Target&>(o).Say(s != nullptr ? *s : "");
                            }});
    info.methods.push_back({"Add", [](Object& o, const MethodArg& a) {
                              const int* n = std::get_if<int>(&a);
                              static_cast<Target&>(o).Add(n != nullptr ? *n : 0);
                            }});
    TypeRegistry::Get().Add(std::move(info));
  }
  Target& MakeTarget(const std::string& name) {
    GameObject& go = engine.CreateGameObject(name);
    Target& t = go.AddComponent<Target>();
    t.set_name(name);
    t.calls = &calls;
    return t;
  }
  Engine engine;
  Calls calls;
  BoundEvent event;
};

TEST_F(BoundEventTest, BindingsRunInOrderThenCodeListeners) {
  Target& a = MakeTarget("a");
  Target& b = MakeTarget("b");
  // Added before any binding, yet it runs after all of them: the two groups keep their own order
  // and bindings go first.
  event.AddListener([&] { calls.push_back("code1"); });
  event.AddBinding(b, "Hit");
  event.AddBinding(a, "Add", 7);
  event.AddBinding(b, "Say", std::string("hello"));
  event.AddListener([&] { calls.push_back("code2"); });
  // Bindings count too: three of them and two code listeners make five.
  EXPECT_EQ(event.listenerCount(), 5);
  event.Invoke();
  EXPECT_THAT(calls, ElementsAre("b.Hit", "a.Add(7)", "b.Say(hello)", "code1", "code2"));
  calls.clear();
  // An Invoke uses nothing up, so a second one makes the same five calls.
  event.Invoke();
  EXPECT_EQ(calls.size(), 5u);
  EXPECT_TRUE(engine.log().entries().empty());
}

TEST_F(BoundEventTest, ADestroyedTargetIsSkipped) {
  Target& a = MakeTarget("a");
  Target& b = MakeTarget("b");
  event.AddBinding(a, "Hit");
  event.AddBinding(b, "Hit");
  event.AddListener([&] { calls.push_back("code"); });
  Destroy(a.gameObject());
  // The Step carries out the destruction; from then on the binding's target reads as gone.
  engine.Step();
  event.Invoke();
  EXPECT_THAT(calls, ElementsAre("b.Hit", "code"));
  EXPECT_TRUE(engine.log().entries().empty());
  EXPECT_EQ(event.bindings().size(), 2u);  // the binding stays; its target is just gone
}

TEST_F(BoundEventTest, AnUnknownMethodIsReportedAndTheRestStillRuns) {
  Target& a = MakeTarget("a");
  event.AddBinding(a, "Nope");
  event.AddBinding(a, "Hit");
  event.Invoke();
  EXPECT_THAT(calls, ElementsAre("a.Hit"));
  EXPECT_TRUE(
      engine.log().Contains(LogLevel::Error, "event binding names an unknown method Nope on a"));
  // An object of an unregistered type has no methods at all.
  GameObject& plain = engine.CreateGameObject("plain");
  BoundEvent other;
  other.AddBinding(plain, "Hit");
  other.Invoke();
  EXPECT_TRUE(
      engine.log().Contains(LogLevel::Error, "event binding names an unknown method Hit on plain"));
}

TEST_F(BoundEventTest, ABoundMethodMayFreeTheEventsOwner) {
  Clicker* clicker = nullptr;
  core_test::ListSceneSource scenes(
      engine, {{"Menu",
                [&](Engine& e) {
                  // The pointer is filled in only when LoadScene(0) runs this builder.
                  clicker = &e.CreateGameObject("button").AddComponent<Clicker>();
                  MakeTarget("menu");
                }},
               {"Game", {}}});
  engine.SetSceneSource(&scenes);
  ASSERT_TRUE(engine.LoadScene(0));
  // The plain pointer can't tell whether the component still exists after the call, but this
  // reference turns empty once it is gone.
  Ref<Clicker> alive(clicker);
  Target& menu = *engine.activeScene().Find("menu")->GetComponent<Target>();
  clicker->onClick.AddBinding(menu, "Leave");
  clicker->onClick.AddBinding(menu, "Hit");  // its target goes with the scene
  clicker->onClick.AddListener([&] { calls.push_back("code"); });
  // Leave loads scene 1 from inside this call, which frees the button and the event being invoked.
  // Invoke therefore can't rely on the event's own lists once a method has been called.
  clicker->onClick.Invoke();
  EXPECT_FALSE(alive);
  EXPECT_EQ(engine.activeScene().name(), "Game");
  // menu.Hit is missing because its target was destroyed with the scene, while the code listener
  // needs no target and still runs.
  EXPECT_THAT(calls, ElementsAre("menu.Leave", "code"));
}

TEST_F(BoundEventTest, RemoveListenerTakesOutOnlyThatListener) {
  Target& a = MakeTarget("a");
  event.AddBinding(a, "Hit");
  const int one = event.AddListener([&] { calls.push_back("one"); });
  const int two = event.AddListener([&] { calls.push_back("two"); });
  event.AddListener([&] { calls.push_back("three"); });
  EXPECT_NE(one, two);
  // Removal goes by the number AddListener returned. Repeating it, or passing a number never
  // handed out, changes nothing.
  event.RemoveListener(two);
  event.RemoveListener(two);   // already gone
  event.RemoveListener(4242);  // never added
  event.Invoke();
  EXPECT_THAT(calls, ElementsAre("a.Hit", "one", "three"));
  calls.clear();
  event.RemoveAllListeners();  // code listeners only; bindings stay
  // The one left is the binding to Hit.
  EXPECT_EQ(event.listenerCount(), 1);
  event.Invoke();
  EXPECT_THAT(calls, ElementsAre("a.Hit"));
}

TEST_F(BoundEventTest, ListenersAddedDuringInvokeRunFromTheNextInvoke) {
  int added = 0;
  event.AddListener([&] {
    calls.push_back("outer");
    // The old value of the counter is tested, so only the first run adds a listener and the second
    // Invoke doesn't add another.
    if (added++ == 0) event.AddListener([&] { calls.push_back("inner"); });
  });
  event.Invoke();
  EXPECT_THAT(calls, ElementsAre("outer"));
  event.Invoke();
  // The list was not cleared in between: the first "outer" is from the first Invoke, the other two
  // entries are from the second.
  EXPECT_THAT(calls, ElementsAre("outer", "outer", "inner"));
}

TEST_F(BoundEventTest, AListenerMayRemoveItselfOrClearTheEventWhileItRuns) {
  // Declared ahead of the listener so that the lambda can hold it by reference; the real number is
  // in place by the time the event is invoked.
  int self = 0;
  self = event.AddListener([&] {
    calls.push_back("once");
    event.RemoveListener(self);
  });
  event.AddListener([&] {
    calls.push_back("clearer");
    // This also removes the listener that is running, which must be able to finish its call
    // regardless.
    event.RemoveAllListeners();
  });
  event.Invoke();
  event.Invoke();
  // The second Invoke found no listeners left and added nothing.
  EXPECT_THAT(calls, ElementsAre("once", "clearer"));
  EXPECT_EQ(event.listenerCount(), 0);
  BoundEvent empty;
  empty.Invoke();
  EXPECT_THAT(calls, ElementsAre("once", "clearer"));
}

}  // namespace
}  // namespace valdrek
