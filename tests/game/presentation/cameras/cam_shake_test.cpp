/*
 * Follows a camera shake from CamShake::Instance to the position of the main camera. shakeCam
 * writes its gain and the component's duration into the ImpulseSource beside it; the impulse then
 * lives in the ImpulseService until its envelope ends, and the listener on the camera turns it
 * into an offset. Each test steps the world once before it uses Instance.
 */
#include "game/presentation/cameras/cam_shake.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/vcam/impulse_service.h"
#include "engine/vcam/impulse_source.h"
#include "tests/game/presentation/presentation_world.h"

namespace valdrek::presentation_test {
namespace {

// The source is loaded with gain 1 and sustain 5, unlike the 3 and 0.5 expected later, so a match
// proves that shakeCam overwrote them. With no attack time the shake has its full strength at
// once.
constexpr const char* kScene = R"json({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -32], "components": [
    {"type": "Camera"}, {"type": "VirtualCamera"}, {"type": "ImpulseListener"}]},
  {"name": "CamShake", "components": [
    {"type": "ImpulseSource", "fields": {"impulseDefinition": {"amplitudeGain": 1,
      "timeEnvelope": {"attackTime": 0, "sustainTime": 5, "decayTime": 0.25}}}},
    {"type": "CamShake", "fields": {"duration": 0.5}}]},
  {"name": "SecondShake", "components": [{"type": "ImpulseSource"}, {"type": "CamShake"}]}
]})json";

TEST(CamShakeTest, TheFirstCopyIsTheInstanceAndTheSecondDestroysItsObject) {
  auto world = OpenScene(kScene);
  world->Step();
  ASSERT_TRUE(CamShake::Instance);
  EXPECT_EQ(CamShake::Instance->gameObject().name(), "CamShake");
  EXPECT_EQ(world->FindObject("SecondShake"), nullptr);
}

TEST(CamShakeTest, AShakeTakesTheGainAndIsHeldForTheDuration) {
  auto world = OpenScene(kScene);
  world->Step();
  CamShake& shake = *CamShake::Instance;
  ImpulseSource& source = *shake.ShakeImpulseSource;
  shake.shakeCam(3);
  EXPECT_FLOAT_EQ(source.impulseDefinition.amplitudeGain, 3);
  EXPECT_FLOAT_EQ(source.impulseDefinition.timeEnvelope.sustainTime, 0.5f);
  const Transform& cam = world->FindObject("Main Camera")->transform();
  float largest = 0;
  for (int frame = 0; frame < 30; ++frame) {  // within the sustain of 0.5 s
    world->Step();
    largest = std::max(largest, std::abs(cam.position().y));
  }
  // Above 2 rules out the loaded gain of 1, and the gain of 3 is the ceiling.
  EXPECT_GT(largest, 2.0f);
  EXPECT_LE(largest, 3.0f + 1e-4f);
  // Sustain 0.5 s plus the decay of 0.25 s: then the camera is back.
  world->Step(16);
  // 16 frames are about 0.267 s, just past the decay. The comparison is exact, so the offset must
  // leave no residue in the position.
  EXPECT_EQ(cam.position(), (Vector3{0, 0, -32}));
  EXPECT_EQ(world->engine().Get<ImpulseService>().ActiveCount(), 0);
}

TEST(CamShakeTest, WithoutAnImpulseSourceAShakeDoesNothing) {
  auto world = OpenScene(R"({"objects": [{"name": "CamShake", "components": [
    {"type": "CamShake", "fields": {"duration": 0.5}}]}]})");
  world->Step();
  // The object has no source to write to, so the call must return without raising an impulse.
  CamShake::Instance->shakeCam(2);
  world->Step();
  EXPECT_EQ(world->engine().Get<ImpulseService>().ActiveCount(), 0);
}

}  // namespace
}  // namespace valdrek::presentation_test
