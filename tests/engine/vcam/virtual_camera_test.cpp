/*
 * Checks that a virtual camera passes its lens to the drawn camera and that impulses shake the
 * drawn view without game code noticing. The fixture loads one scene holding the camera and an
 * impulse source, then adds a watcher that records the camera position during Update. Tests
 * compare those records with the position read after a step, when the shake is in place. The last
 * test checks the envelope's strength over time by itself, without a scene.
 */
#include "engine/vcam/virtual_camera.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/registration.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/vcam/impulse_listener.h"
#include "engine/vcam/impulse_service.h"
#include "engine/vcam/impulse_source.h"
#include "tests/support/test_world.h"

namespace valdrek {
namespace {

using testing::TestWorld;

// Records where the camera stands while game code runs.
class CameraWatcher : public Component {
 public:
  Ref<Transform> watched;
  std::vector<Vector3> seen;
  // Holds a single pending move; Update empties it when it carries the move out.
  std::optional<Vector3> move_to;
  void Update() override {
    if (!watched) return;
    // Emptying the optional limits the move to one frame. Otherwise it would be repeated and
    // overwrite the position a test sets between frames. It comes before the recording, so the
    // same frame's entry already shows the new place.
    if (move_to) watched->set_position(*std::exchange(move_to, std::nullopt));
    seen.push_back(watched->position());
  }
};

// The camera starts at 60 degrees and the lens at 45, so the two cannot be confused. The impulse
// lasts 0 + 0.2 + 0.3 = 0.5 s, and its peak is velocity 1 times gain 2.
constexpr const char* kScene = R"json({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -32], "components": [
    {"type": "Camera", "fields": {"fieldOfView": 60}},
    {"type": "VirtualCamera", "fields": {"lens": {"fieldOfView": 45}}},
    {"type": "ImpulseListener", "fields": {"gain": 1}}]},
  {"name": "Shaker", "components": [{"type": "ImpulseSource", "fields": {
    "defaultVelocity": [0, -1, 0],
    "impulseDefinition": {"amplitudeGain": 2, "frequencyGain": 1,
      "timeEnvelope": {"attackTime": 0, "sustainTime": 0.2, "decayTime": 0.3}}}}]}
]})json";

class VirtualCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SetUp runs for each test but the registry outlives them, so the static initialiser registers
    // the watcher once per process.
    static const bool registered = [] {
      RegisterComponent<CameraWatcher>("VcamTestCameraWatcher");
      return true;
    }();
    (void)registered;
    ASSERT_TRUE(world_.LoadSceneJson("vcam", kScene));
    camera_ = world_.Find<Camera>();
    source_ = world_.Find<ImpulseSource>();
    ASSERT_NE(camera_, nullptr);
    ASSERT_NE(source_, nullptr);
    // The watcher sits on the Shaker object, away from the camera, and reaches the camera's
    // transform through its reference.
    watcher_ = &world_.FindObject("Shaker")->AddComponent<CameraWatcher>();
    watcher_->watched = &camera_->transform();
  }
  Vector3 Drawn() const { return camera_->transform().position(); }

  // Owns the scene; the pointers below refer to objects inside it and are never deleted here.
  TestWorld world_;
  Camera* camera_ = nullptr;
  ImpulseSource* source_ = nullptr;
  CameraWatcher* watcher_ = nullptr;
};

TEST_F(VirtualCameraTest, TheLensFieldOfViewReachesTheDrawnCamera) {
  world_.Step();
  EXPECT_FLOAT_EQ(camera_->fieldOfView, 45);
  world_.Find<VirtualCamera>()->lens.fieldOfView = 121.28f;
  world_.Step();
  EXPECT_FLOAT_EQ(camera_->fieldOfView, 121.28f);
}

TEST_F(VirtualCameraTest, AnImpulseShakesTheDrawnViewOnlyAndEndsWhereItBegan) {
  const Vector3 home{0, 0, -32};
  world_.Step();
  source_->GenerateImpulse();
  float largest = 0;
  bool moved_sideways = false;
  for (int frame = 0; frame < 30; ++frame) {  // 0.5 s: attack 0 + sustain 0.2 + decay 0.3
    world_.Step();
    const Vector3 offset = Drawn() - home;
    largest = std::max(largest, std::abs(offset.y));
    moved_sideways = moved_sideways || offset.x != 0 || offset.z != 0;
  }
  // Along the velocity only, never beyond velocity x gain.
  EXPECT_GT(largest, 0.5f);
  EXPECT_LE(largest, 2.0f + 1e-5f);
  EXPECT_FALSE(moved_sideways);
  // Game code never saw the shake.
  for (const Vector3& p : watcher_->seen) EXPECT_EQ(p, home);
  // Steps past the end of the impulse. The comparison is exact, so no rounding remainder of the
  // shake may stay in the position.
  world_.Step(2);
  EXPECT_EQ(Drawn(), home);
  EXPECT_EQ(world_.engine().Get<ImpulseService>().ActiveCount(), 0);
}

TEST_F(VirtualCameraTest, TheShakeKeepsWhatGameCodeMovedMeanwhile) {
  world_.Step();
  source_->GenerateImpulse();
  world_.Step(3);
  // Game code, and a camera placed anew between frames, keep their moves while it shakes.
  watcher_->move_to = Vector3{5, 0, -30};
  world_.Step(4);
  ASSERT_FALSE(watcher_->seen.empty());
  EXPECT_EQ(watcher_->seen.back(), (Vector3{5, 0, -30}));
  // This lands 7 frames into the 30-frame impulse, while the drawn position still carries an
  // offset. The new position must count as the unshaken one, so the next Update sees exactly (6,
  // 0, -30).
  camera_->transform().set_position({6, 0, -30});
  world_.Step();
  EXPECT_EQ(watcher_->seen.back(), (Vector3{6, 0, -30}));
  world_.Step(40);
  EXPECT_EQ(Drawn(), (Vector3{6, 0, -30}));
}

TEST_F(VirtualCameraTest, ATimeScaleOfZeroHoldsTheShake) {
  world_.Step();
  source_->GenerateImpulse();
  world_.Step(4);
  const Vector3 held = Drawn();
  // Without a visible offset here, the comparison after the pause would pass even if nothing had
  // been held.
  ASSERT_NE(held, (Vector3{0, 0, -32}));
  world_.engine().clock().set_timeScale(0);
  // 100 frames are far more than the 30 the impulse lasts, so it would have ended if its age still
  // advanced.
  world_.Step(100);
  EXPECT_EQ(Drawn(), held);
  EXPECT_EQ(world_.engine().Get<ImpulseService>().ActiveCount(), 1);
}

TEST(ImpulseEnvelopeTest, RisesHoldsAndFalls) {
  const ImpulseEnvelope e{0.1f, 0.2f, 0.4f};
  struct Case {
    float age, value;
  };
  // With attack 0.1, sustain 0.2 and decay 0.4, age 0.05 is halfway up and 0.5 is 0.2 into the
  // decay, so both give 0.5. Ages before 0 and from 0.7 on give 0.
  for (const Case& c : std::vector<Case>{{-0.01f, 0},
                                         {0, 0},
                                         {0.05f, 0.5f},
                                         {0.1f, 1},
                                         {0.29f, 1},
                                         {0.5f, 0.5f},
                                         {0.7f, 0},
                                         {2, 0}}) {
    EXPECT_NEAR(e.Value(c.age), c.value, 1e-5f) << "age " << c.age;
  }
  EXPECT_FLOAT_EQ(e.Duration(), 0.7f);
  // No attack: full strength at once.
  EXPECT_FLOAT_EQ((ImpulseEnvelope{0, 0.2f, 0.7f}).Value(0), 1);
}

}  // namespace
}  // namespace valdrek
