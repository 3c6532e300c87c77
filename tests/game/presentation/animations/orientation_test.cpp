// Billboard and Rotate360: following the camera's turn, and the endless spin.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/presentation/animations/billboard.h"
#include "game/presentation/animations/rotate_360.h"
#include "tests/game/presentation/presentation_world.h"

namespace valdrek::presentation_test {
namespace {

// Gives the smallest turn between two rotations, in degrees. q and -q are the same rotation, hence
// the abs, and the min keeps a dot product rounded above 1 from making acos return NaN. For a
// quarter turn the dot is cos 45 = 0.707, and 2 * acos gives 90.
float AngleBetween(Quaternion a, Quaternion b) {
  const float d = std::min(1.0f, std::abs(glm::dot(a, b)));
  return glm::degrees(2 * std::acos(d));
}

TEST(BillboardTest, TurnsAsTheMainCameraTurnsLateInEveryFrame) {
  auto world = OpenScene(R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "rotation": [10, 20, 30],
     "components": [{"type": "Camera"}]},
    {"name": "Sign", "rotation": [0, 0, 0], "components": [{"type": "Billboard"}]}]})");
  Transform& cam = world->FindObject("Main Camera")->transform();
  Transform& sign = world->FindObject("Sign")->transform();
  world->Step();
  EXPECT_LT(AngleBetween(sign.rotation(), cam.rotation()), 0.01f);
  // Turned between two steps, so the sign has to catch up within a single one.
  cam.set_rotation(math::Euler(0, 180, 0));
  world->Step();
  EXPECT_LT(AngleBetween(sign.rotation(), cam.rotation()), 0.01f);
}

TEST(Rotate360Test, TurnsOnceAboutItsOwnUpAxisPerDurationWithoutEnd) {
  testing::TestWorldOptions o;
  o.frame_time = 0.25;
  auto world = OpenScene(R"({"objects": [{"name": "Spinner", "rotation": [90, 0, 0],
    "components": [{"type": "Rotate360", "fields": {"rotDuration": 4}}]}]})",
                         o);
  Transform& t = world->FindObject("Spinner")->transform();
  const Quaternion tilt = math::Euler(90, 0, 0);
  world->Step();   // the spin starts at the start step
  world->Step(4);  // one second: a quarter turn about its own (tilted) up axis
  // Multiplied on the right, the turn is about the spinner's own y axis; on the left it would be
  // about the world's.
  const Quaternion quarter = tilt * glm::angleAxis(glm::radians(90.0f), Vector3{0, 1, 0});
  EXPECT_LT(AngleBetween(t.rotation(), quarter), 0.5f);
  // With the 4 before, 16 frames of 0.25 s make 4 s, one rotDuration, so only the tilt is left.
  world->Step(12);  // a whole turn, then on again
  EXPECT_LT(AngleBetween(t.rotation(), tilt), 0.5f);
  // Another 8 frames are 2 s, half of the next turn.
  world->Step(8);
  const Quaternion half = tilt * glm::angleAxis(glm::radians(180.0f), Vector3{0, 1, 0});
  EXPECT_LT(AngleBetween(t.rotation(), half), 0.5f);
}

}  // namespace
}  // namespace valdrek::presentation_test
