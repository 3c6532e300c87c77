/*
 * Drives RaycastHitExample with simulated fingers against the wall of the bench scene. Load builds
 * the scene from JSON and counts the tap events in taps_, while the marker shows where a hit was
 * placed. The two switches are tested in all four combinations: doTap governs the marker, the log
 * line and the event on a tap, and doUpdate governs the marker while a finger moves.
 */
#include "game/testbench/raycast_hit_example.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/finger_input.h"
#include "tests/game/testbench/bench_scene.h"

namespace valdrek {
namespace {

using nlohmann::json;
using testing::BenchSceneJson;
using testing::Errors;
using testing::LoadBenchScene;
using testing::ScreenCentre;
using testing::TestWorld;

// The marker is parked at y = -50, far below any hit on the wall, so a y above -50 means that it
// was placed.
json MarkerJson() {
  return {{"name", "Marker"}, {"position", {0, -50, 0}}};
}

// The outer braces around the component make an array with one entry. The default mask of -1 has
// all bits set and so takes in every layer.
json PointerJson(bool doTap, bool doUpdate, int layers = -1) {
  return {{"name", "Pointer"},
          {"components",
           {{{"type", "RaycastHitExample"},
             {"fields",
              {{"hitRef", "/Marker"},
               {"doTap", doTap},
               {"doUpdate", doUpdate},
               {"targetLayer", layers}}}}}}};
}

struct PointerCase {
  const char* name;
  bool doTap;
  bool doUpdate;
};

class RaycastHitExampleTest : public ::testing::Test {
 protected:
  // Must run before marker_ and pointer_ are used, as both are null until the scene has been
  // loaded.
  void Load(bool doTap, bool doUpdate, int layers = -1) {
    LoadBenchScene(world_, BenchSceneJson({MarkerJson(), PointerJson(doTap, doUpdate, layers)}));
    marker_ = &world_.FindObject("Marker")->transform();
    pointer_ = world_.Find<RaycastHitExample>();
    pointer_->tapEvent.AddListener([this] { ++taps_; });
  }
  FingerInput& fingers() { return world_.engine().Get<FingerInput>(); }
  // Counts over the whole log, so a single line after the tap also proves that the earlier drag
  // wrote none.
  int ContactLines() { return world_.log().Count(LogLevel::Info, "Contact point: "); }

  TestWorld world_;
  Transform* marker_ = nullptr;
  RaycastHitExample* pointer_ = nullptr;
  int taps_ = 0;
};

class RaycastHitExampleSwitchTest : public RaycastHitExampleTest,
                                    public ::testing::WithParamInterface<PointerCase> {};

TEST_P(RaycastHitExampleSwitchTest, TapsAndFingerMovesPlaceTheMarkerOnlyWhenAskedFor) {
  const PointerCase& c = GetParam();
  Load(c.doTap, c.doUpdate);
  const Vector2 centre = ScreenCentre(world_);
  // A finger held and moved, far from where it touched down: no tap.
  fingers().QueueFingerDown(1, centre);
  world_.Step();
  fingers().QueueFingerMove(1, centre + Vector2(100, 0));
  world_.Step();
  EXPECT_EQ(marker_->position().y > -50, c.doUpdate);
  if (c.doUpdate) {
    EXPECT_GT(marker_->position().x, 0.1f);
    EXPECT_NEAR(marker_->position().z, testing::kWallFront, 1e-4f);
  }
  fingers().QueueFingerUp(1, centre + Vector2(100, 0));
  world_.Step();
  // The finger was lifted 100 pixels from where it touched down, so this is a drag and must not
  // count as a tap, even with doTap set.
  EXPECT_EQ(taps_, 0);

  // Parked again, so that the checks below see only what the tap does.
  marker_->set_position({0, -50, 0});
  world_.Tap(centre);
  world_.Step();
  EXPECT_EQ(taps_, c.doTap ? 1 : 0);
  EXPECT_EQ(ContactLines(), c.doTap ? 1 : 0);
  // Compared with doTap alone: in the UpdateOnly case a tap without movement must leave the marker
  // parked.
  EXPECT_EQ(marker_->position().y > -50, c.doTap);
  EXPECT_TRUE(Errors(world_).empty());
}

// The name of each case becomes part of the test name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Switches, RaycastHitExampleSwitchTest,
                         ::testing::Values(PointerCase{"Neither", false, false},
                                           PointerCase{"TapOnly", true, false},
                                           PointerCase{"UpdateOnly", false, true},
                                           PointerCase{"Both", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaycastHitExampleTest, ATapLogsThePointStandsTheMarkerOnTheNormalAndRaisesTheEvent) {
  Load(true, false);
  const Vector2 centre = ScreenCentre(world_);
  world_.Tap(centre);
  world_.Step();
  EXPECT_TRUE(world_.log().Contains(LogLevel::Info, "Contact point: (0.00, 0.00, -0.50)"));
  EXPECT_EQ(marker_->position(), Vector3(0, 0, -0.5f));
  // The wall faces -Z: the marker's up axis points there.
  EXPECT_LT(glm::length(marker_->up() - Vector3(0, 0, -1)), 1e-5f);
  EXPECT_EQ(taps_, 1);
}

TEST_F(RaycastHitExampleTest, ATapOnNothingOrOnAnotherLayerDoesNothing) {
  // Both switches are on and the mask holds only layer 8, so the layer is all that can keep the
  // marker in place.
  Load(true, true, 1 << 8);
  world_.Tap(ScreenCentre(world_));
  world_.Step();
  EXPECT_EQ(taps_, 0);
  EXPECT_EQ(ContactLines(), 0);
  EXPECT_EQ(marker_->position(), Vector3(0, -50, 0));
}

TEST_F(RaycastHitExampleTest, DisablingStopsBothListenersAndEnablingStartsThemAgain) {
  Load(true, true);
  pointer_->set_enabled(false);
  world_.Tap(ScreenCentre(world_));
  // The tap and the held finger arrive in the same frame, covering both listeners while the
  // component is off.
  fingers().QueueFingerDown(2, ScreenCentre(world_));
  world_.Step();
  EXPECT_EQ(taps_, 0);
  EXPECT_EQ(marker_->position(), Vector3(0, -50, 0));
  // Finger 2 is lifted before enabling, so that it can't take part in the second half.
  fingers().QueueFingerUp(2, ScreenCentre(world_));
  world_.Step();
  pointer_->set_enabled(true);
  world_.Tap(ScreenCentre(world_));
  world_.Step();
  // Exactly one: the tap made while disabled isn't delivered late, and the listener isn't
  // registered twice.
  EXPECT_EQ(taps_, 1);
}

}  // namespace
}  // namespace valdrek
