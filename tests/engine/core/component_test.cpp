/*
 * Exercises calls made by method name after a delay, and the enable and disable messages of a
 * component. The fixture registers a Caller type whose methods note the frame they ran in, so each
 * test compares lists of frame numbers. Delays are in seconds of game time and the default engine
 * runs 60 frames a second, so 0.5 s means 30 frames.
 */
#include "engine/core/component.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "tests/engine/core/lifecycle_recorder.h"

namespace valdrek {
namespace {

using core_test::LifecycleRecorder;
using core_test::Trace;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A component with methods that delayed calls can name.
class Caller : public Component {
 public:
  void Ping() {
    pings.push_back(Time::frameCount());
    if (also != nullptr) also->push_back(Time::frameCount());
  }
  void Pong() { pongs.push_back(Time::frameCount()); }
  std::vector<int64_t> pings, pongs;
  // Lets a test see whether Ping ran after the component, and its own pings vector with it, has
  // been freed.
  std::vector<int64_t>* also = nullptr;  // outlives the component
};

class ComponentTest : public ::testing::Test {
 protected:
  // Engine and caller are fixture members, so they exist before SetUp runs. Registering here is
  // still in time, as no method is called by name until the test body.
  void SetUp() override {
    TypeInfo info;
    info.name = "ComponentTestCaller";
    info.type = typeid(Caller);
    info.methods.push_back(
        {"Ping", [](Object& o, const MethodArg&) { static_cast<Caller&>(o).Ping(); }});
    info.methods.push_back(
        {"Pong", [](Object& o, const MethodArg&) { static_cast<Caller&>(o).Pong(); }});
    TypeRegistry::Get().Add(std::move(info));
  }
  Engine engine;
  // Must stay below engine: members are initialised in declaration order and this one uses it.
  Caller& caller = engine.CreateGameObject("caller").AddComponent<Caller>();
};

TEST_F(ComponentTest, InvokeCallsTheNamedMethodOnceAfterItsDelay) {
  caller.Invoke("Ping", 2.0f);
  EXPECT_TRUE(caller.IsInvoking("Ping"));
  EXPECT_FALSE(caller.IsInvoking("Pong"));
  // 2.0 s is 120 frames, so after 119 the call is still one frame short.
  engine.Run(119);
  EXPECT_THAT(caller.pings, IsEmpty());
  engine.Step();
  EXPECT_THAT(caller.pings, ElementsAre(120));
  EXPECT_FALSE(caller.IsInvoking("Ping"));
  engine.Run(200);
  EXPECT_THAT(caller.pings, ElementsAre(120));
}

TEST_F(ComponentTest, InvokeRepeatingKeepsItsCadence) {
  struct Case {
    float delay, rate;
    std::vector<int64_t> frames;  // over the first 130 frames
  };
  // Repeats are counted from the first due time, not from the frame that ran the call. With delay
  // 0 the first call lands on frame 1, yet the next comes at 0.25 s, which is frame 15 and not 16.
  const Case cases[] = {
      {1.0f, 0.5f, {60, 90, 120}},
      {0.0f, 0.25f, {1, 15, 30, 45, 60, 75, 90, 105, 120}},
      {0.5f, 0.1f, {30, 36, 42, 48, 54, 60, 66, 72, 78, 84, 90, 96, 102, 108, 114, 120, 126}},
      {1.0f, 0.0f, {60}},  // no rate: once
      {1.0f, -2.0f, {60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.delay << " then every " << c.rate);
    // The newest engine becomes the current one, so Time::frameCount inside Ping counts this
    // engine's frames from zero for each case.
    Engine e;
    Caller& k = e.CreateGameObject("k").AddComponent<Caller>();
    k.InvokeRepeating("Ping", c.delay, c.rate);
    e.Run(130);
    EXPECT_EQ(k.pings, c.frames);
  }
}

TEST_F(ComponentTest, CancelInvokeStopsByNameOrAll) {
  caller.InvokeRepeating("Ping", 0.5f, 0.5f);
  caller.InvokeRepeating("Pong", 0.5f, 0.5f);
  engine.Run(30);
  caller.CancelInvoke("Ping");
  EXPECT_FALSE(caller.IsInvoking("Ping"));
  EXPECT_TRUE(caller.IsInvoking("Pong"));
  engine.Run(30);
  EXPECT_THAT(caller.pings, ElementsAre(30));
  EXPECT_THAT(caller.pongs, ElementsAre(30, 60));
  caller.Invoke("Ping", 0.1f);
  // Without a name, both the repeating Pong and the Ping still waiting for its first call are
  // dropped.
  caller.CancelInvoke();
  EXPECT_FALSE(caller.IsInvoking("Pong"));
  EXPECT_FALSE(caller.IsInvoking("Ping"));
  engine.Run(60);
  EXPECT_THAT(caller.pings, ElementsAre(30));
  EXPECT_THAT(caller.pongs, ElementsAre(30, 60));
}

TEST_F(ComponentTest, InvokingAnUnknownMethodLogsAnError) {
  caller.Invoke("Missing", 0.5f);
  // The name is looked up when the call falls due at frame 30, not when it is requested, so 29
  // frames log nothing.
  engine.Run(29);
  EXPECT_EQ(engine.log().Count(LogLevel::Error, "Missing"), 0);
  engine.Step();
  EXPECT_TRUE(engine.log().Contains(
      LogLevel::Error, "Trying to Invoke method: ComponentTestCaller.Missing couldn't be called."));
  caller.InvokeRepeating("Missing", 0.0f, 0.1f);
  engine.Run(60);
  // Once per request: a repeating call of a missing method gives up.
  EXPECT_EQ(engine.log().Count(LogLevel::Error, "Missing"), 2);
  EXPECT_FALSE(caller.IsInvoking("Missing"));
}

TEST_F(ComponentTest, DelayedCallsFollowGameTimeAndTheirComponent) {
  Time::set_timeScale(0);
  caller.Invoke("Ping", 0.5f);
  engine.Run(100);
  EXPECT_THAT(caller.pings, IsEmpty());
  Time::set_timeScale(1);
  engine.Run(30);
  // The 100 frozen frames add no game time, so the 0.5 s passes in frames 101 to 130.
  EXPECT_THAT(caller.pings, ElementsAre(130));

  // A call due while the object is inactive waits for it to come back.
  caller.Invoke("Pong", 0.1f);
  caller.gameObject().SetActive(false);
  engine.Run(20);
  EXPECT_THAT(caller.pongs, IsEmpty());
  caller.gameObject().SetActive(true);
  engine.Step();
  // Requested at frame 130, it was due at 136. It is held through frame 150 and delivered in the
  // first frame after reactivation.
  EXPECT_THAT(caller.pongs, ElementsAre(151));

  // A destroyed component's calls are dropped.
  std::vector<int64_t> after;
  caller.also = &after;
  caller.InvokeRepeating("Ping", 0.1f, 0.1f);
  // The first repeat would be due at frame 157, but the component is freed at the end of frame
  // 152. From then on caller dangles, so only the after vector may be read.
  Destroy(caller);
  engine.Run(30);
  EXPECT_THAT(after, IsEmpty());
  EXPECT_TRUE(engine.log().entries().empty());
}

TEST_F(ComponentTest, EnablingSendsOnEnableAndOnDisableOnlyOnChange) {
  core_test::RegisterRecorderType();
  Trace trace;
  auto& r = engine.CreateGameObject("r").AddComponent<LifecycleRecorder>(&trace, "r");
  EXPECT_TRUE(r.enabled());
  EXPECT_TRUE(r.isActiveAndEnabled());
  r.set_enabled(false);
  r.set_enabled(false);
  EXPECT_FALSE(r.isActiveAndEnabled());
  r.set_enabled(true);
  r.set_enabled(true);
  EXPECT_THAT(trace, ElementsAre("r:Awake", "r:OnEnable", "r:OnDisable", "r:OnEnable"));

  // On an inactive object the flag changes quietly; activation sends OnEnable once.
  trace.clear();
  // This sends the single OnDisable; the flag changes below add nothing to the trace.
  r.gameObject().SetActive(false);
  r.set_enabled(false);
  r.set_enabled(true);
  EXPECT_FALSE(r.isActiveAndEnabled());
  r.gameObject().SetActive(true);
  EXPECT_THAT(trace, ElementsAre("r:OnDisable", "r:OnEnable"));
  EXPECT_EQ(r.type_info(), TypeRegistry::Get().Find("CoreTestRecorder"));
  EXPECT_EQ(r.type_info()->FindMethod("Ping")->name, "Ping");
  EXPECT_EQ(r.type_info()->FindMethod("Nope"), nullptr);
  EXPECT_EQ(&r.transform(), &r.gameObject().transform());
  EXPECT_EQ(&r.engine(), &engine);
}

}  // namespace
}  // namespace valdrek
