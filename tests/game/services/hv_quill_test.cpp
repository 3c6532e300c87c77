/*
 * Checks that HV_Quill passes the publisher's ready report on as its own event, once, and that it
 * stops listening when its scene is unloaded.
 */
#include "game/services/hv_quill.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/services/local_publisher.h"
#include "tests/game/presentation/presentation_world.h"

namespace valdrek {
namespace {

using presentation_test::OpenScene;

constexpr const char* kScene =
    R"({"objects": [{"name": "PublisherSDK", "components": [{"type": "HV_Quill"}]}]})";

TEST(HvQuillTest, RaisesItsEventWhenThePublisherIsReady) {
  auto world = OpenScene(kScene);
  HV_Quill& quill = *world->Find<HV_Quill>();
  int raised = 0;
  // Added before the first step, because the publisher reports ready during that step and a later
  // listener would miss it.
  quill.sdkLoadedEvent.AddListener([&] { ++raised; });
  auto& publisher = dynamic_cast<LocalPublisher&>(world->engine().Get<PublisherService>().sdk());
  EXPECT_FALSE(publisher.IsReady());
  world->Step();
  EXPECT_TRUE(publisher.IsReady());
  EXPECT_EQ(raised, 1);
  world->Step(10);
  EXPECT_EQ(raised, 1);
}

TEST(HvQuillTest, AGlueThatIsGoneHearsNothingMore) {
  auto world = OpenScene(kScene);
  auto& publisher = dynamic_cast<LocalPublisher&>(world->engine().Get<PublisherService>().sdk());
  EXPECT_EQ(publisher.readyListeners(), 1);
  // The start scene goes before the SDK reports ready.
  ASSERT_TRUE(world->LoadSceneJson("game", R"({"objects": []})"));
  // The subscription must end with the component, or the ready report in the next step would call
  // into a destroyed object.
  EXPECT_EQ(publisher.readyListeners(), 0);
  world->Step();
  EXPECT_TRUE(publisher.IsReady());
}

}  // namespace
}  // namespace valdrek
