/*
 * Feeds raw mouse and key changes into InputState, steps the engine and reads the outcome through
 * the static Input calls that game code uses. Button, key and mouse changes are queued and take
 * effect together at the next frame, which also works out the down and up flags, axes and movement
 * for that frame alone. Cursor settings take another path: they are stored at once, without a
 * step.
 */
#include "engine/input/input_state.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/cursor.h"
#include "engine/input/input.h"

namespace valdrek {
namespace {

class InputStateTest : public ::testing::Test {
 protected:
  InputState& state() { return engine_.Get<InputState>(); }
  Engine engine_;
};

TEST_F(InputStateTest, ButtonChangesApplyInTheNextFrameWithDownAndUpForThatFrame) {
  state().SetMouseButton(0, true);
  EXPECT_FALSE(Input::GetMouseButton(0));  // queued, not applied
  engine_.Step();
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // The named button Fire1 follows mouse button 0, and Fire2 below follows button 1.
  EXPECT_TRUE(Input::GetButtonDown("Fire1"));
  engine_.Step();
  EXPECT_TRUE(Input::GetMouseButton(0));
  // Down marks only the frame of the press, while the held state lasts until the release.
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  state().SetMouseButton(0, false);
  engine_.Step();
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));

  // A press and a release between two frames: down and up in one frame, not held.
  state().SetMouseButton(1, true);
  // Keeping just the latest state would lose this click; both changes have to be seen by the frame
  // for the flags to come out right.
  state().SetMouseButton(1, false);
  engine_.Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  EXPECT_FALSE(Input::GetMouseButton(1));
  EXPECT_TRUE(Input::GetButtonUp("Fire2"));
  EXPECT_FALSE(Input::GetMouseButtonDown(7));  // no such button: false, no crash
}

TEST_F(InputStateTest, KeysAndTheirButtonsAndAxes) {
  state().SetKey(KeyCode::Space, true);
  state().SetKey(KeyCode::D, true);
  state().SetKey(KeyCode::LeftShift, true);
  engine_.Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  // The key codes can be given as numbers, and 32 is the space key.
  EXPECT_TRUE(Input::GetKey(static_cast<KeyCode>(32)));
  EXPECT_TRUE(Input::GetButton("Jump"));
  EXPECT_TRUE(Input::GetButton("Fire3"));
  EXPECT_TRUE(Input::anyKey());
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
  state().SetKey(KeyCode::LeftArrow, true);
  state().SetKey(KeyCode::S, true);
  engine_.Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  // D is still held from the first frame, so its +1 and the left arrow's -1 cancel out; the later
  // key does not win.
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);  // both ways at once
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -1);
}

TEST_F(InputStateTest, MouseAxesFollowTheFramesMovementAndWheel) {
  state().SetMousePosition({400, 300});
  engine_.Step();
  EXPECT_EQ(Input::mousePosition(), Vector3(400, 300, 0));
  // There is no earlier position to compare with; counting from the origin would give a jump of
  // 400 pixels.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0);  // the first position is no movement
  state().SetMousePosition({420, 250});
  state().SetMousePosition({450, 280});
  state().AddMouseScroll({0, 1});
  state().AddMouseScroll({0, 2});
  engine_.Step();
  // Only the last position of the frame counts: from (400, 300) to (450, 280) is (50, -20), and a
  // factor of 0.1 gives 5 and -2.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 5);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -2);
  // Wheel steps add up within a frame, 1 + 2 = 3, and the axis has the same factor of 0.1, while
  // mouseScrollDelta below gives the raw sum.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.3f);
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 3));
  engine_.Step();
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0);
}

TEST_F(InputStateTest, UnknownNamesReadZeroWithOneErrorEach) {
  // Asking again for the same name must not log again, or game code that polls in each frame would
  // flood the log.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(Input::GetAxis("Throttle"), 0);
    EXPECT_FALSE(Input::GetButton("Fire9"));
  }
  EXPECT_TRUE(engine_.log().Contains(LogLevel::Error, "Input axis 'Throttle' is not set up"));
  EXPECT_EQ(engine_.log().Count(LogLevel::Error, "Throttle"), 1);
  EXPECT_EQ(engine_.log().Count(LogLevel::Error, "'Fire9'"), 1);
}

TEST_F(InputStateTest, CursorStateIsKeptForTheFrontend) {
  EXPECT_TRUE(Cursor::visible());
  Cursor::set_visible(false);
  Cursor::set_lockState(CursorLockMode::Confined);
  Object image("arrow");
  Cursor::SetCursor(&image, {110, 5}, CursorMode::ForceSoftware);
  // The static Cursor calls write into this engine's InputState, where the frontend can read the
  // values.
  EXPECT_FALSE(state().cursorVisible);
  EXPECT_EQ(state().cursorLockState, CursorLockMode::Confined);
  EXPECT_EQ(Cursor::current().image.get(), &image);
  EXPECT_EQ(Cursor::current().hotSpot, Vector2(110, 5));
  EXPECT_EQ(Cursor::current().mode, CursorMode::ForceSoftware);
}

}  // namespace
}  // namespace valdrek
