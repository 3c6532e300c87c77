/*
 * Feeds hand-built SDL events to an InputBridge and checks what InputState, FingerInput and UI
 * buttons report afterwards. The fixture's helpers fill one event each and expect Handle to accept
 * it; the tests then call engine_.Step() before reading the result, since input is applied by the
 * frame. Taps are collected as text in taps_, so a test can compare finger number and position
 * together. The last tests cover ScreenBand::Fit by itself and an event that is not input.
 */
#include "app/frontend/input_bridge.h"

#include "app/frontend/screen_band.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/finger_input.h"
#include "engine/input/input_state.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace valdrek::frontend {
namespace {

// SDL events as the window reports them, fed to the bridge; the engine's next frame
// applies them. The window is 270 x 480 window units over 540 x 960 pixels (HiDPI).
class InputBridgeTest : public ::testing::Test {
 protected:
  InputBridgeTest() : bridge_(engine_) {
    engine_.settings().screenWidth = 540;
    engine_.settings().screenHeight = 960;
    bridge_.SetSizes(270, 480, 540, 960);
    FingerInput::FingerTapped().Add([this](const TouchFinger& f) {
      // A tap reads "index@x,y"; the casts drop the fraction, so expected strings hold whole
      // pixels.
      taps_.push_back(std::to_string(f.index) + "@" +
                      std::to_string(static_cast<int>(f.screenPosition.x)) + "," +
                      std::to_string(static_cast<int>(f.screenPosition.y)));
    });
  }
  // Coordinates are window units from the top left; `button` is ignored for motion.
  void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so the position has to go into the member that matches the type.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = button;
      e.button.x = x;
      e.button.y = y;
    }
    // True means the event was taken as input, not that the game saw it: presses on the bars pass
    // here too.
    EXPECT_TRUE(bridge_.Handle(e));
  }
  // `nx` and `ny` are fractions of the window, 0 to 1 from its top left, as SDL reports touches.
  void Touch(Uint32 type, SDL_FingerID id, float nx, float ny) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = nx;
    e.tfinger.y = ny;
    EXPECT_TRUE(bridge_.Handle(e));
  }
  void Key(Uint32 type, SDL_Keycode k) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    EXPECT_TRUE(bridge_.Handle(e));
  }
  InputState& input() { return engine_.Get<InputState>(); }

  // Declared before bridge_, which is constructed with a reference to it.
  Engine engine_;
  InputBridge bridge_;
  std::vector<std::string> taps_;
};

TEST_F(InputBridgeTest, TheLeftButtonIsFingerZeroInScreenPixelsFromTheBottomLeft) {
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 400);
  engine_.Step();
  EXPECT_TRUE(input().GetMouseButtonDown(0));
  EXPECT_TRUE(input().GetButton("Fire1"));
  // Two pixels per window unit, y turned over: 100 * 2 = 200 and 960 - 400 * 2 = 160.
  EXPECT_EQ(input().mousePosition(), Vector3(200, 160, 0));
  ASSERT_EQ(engine_.Get<FingerInput>().fingers().size(), 1u);
  EXPECT_EQ(engine_.Get<FingerInput>().fingers()[0].index, 0);
  Mouse(SDL_MOUSEBUTTONUP, 101, 400);
  engine_.Step();
  EXPECT_TRUE(input().GetMouseButtonUp(0));
  // The tap carries the place of the release, 101 * 2 = 202, not that of the press.
  EXPECT_EQ(taps_, (std::vector<std::string>{"0@202,160"}));
}

TEST_F(InputBridgeTest, MouseMotionWheelAndTheOtherButtonsReachTheAxes) {
  // This first position, applied by its own step, is what the next motion is measured from.
  Mouse(SDL_MOUSEMOTION, 10, 10);
  engine_.Step();
  Mouse(SDL_MOUSEMOTION, 15, 5);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 2;
  EXPECT_TRUE(bridge_.Handle(wheel));
  Mouse(SDL_MOUSEBUTTONDOWN, 15, 5, SDL_BUTTON_RIGHT);
  Mouse(SDL_MOUSEBUTTONDOWN, 15, 5, SDL_BUTTON_MIDDLE);
  engine_.Step();
  // Ten pixels right and up on the screen.
  EXPECT_FLOAT_EQ(input().GetAxis("Mouse X"), 1.0f);
  // Window y fell from 10 to 5, which is upwards: 5 units are 10 pixels, and the axis gives 0.1
  // for each.
  EXPECT_FLOAT_EQ(input().GetAxis("Mouse Y"), 1.0f);
  EXPECT_FLOAT_EQ(input().GetAxis("Mouse ScrollWheel"), 0.2f);
  EXPECT_TRUE(input().GetButton("Fire2"));
  EXPECT_TRUE(input().GetButton("Fire3"));
  EXPECT_FALSE(input().GetButton("Fire1"));
  // Moving without the left button pressed is no finger.
  EXPECT_TRUE(engine_.Get<FingerInput>().fingers().empty());
}

TEST_F(InputBridgeTest, KeysArriveAsTheirKeyCodes) {
  Key(SDL_KEYDOWN, SDLK_w);
  Key(SDL_KEYDOWN, SDLK_SPACE);
  Key(SDL_KEYDOWN, SDLK_LCTRL);
  Key(SDL_KEYDOWN, SDLK_F5);
  engine_.Step();
  EXPECT_FLOAT_EQ(input().GetAxis("Vertical"), 1.0f);
  EXPECT_TRUE(input().GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(input().GetButton("Jump"));
  // Left control presses Fire1 without any mouse button.
  EXPECT_TRUE(input().GetButton("Fire1"));
  EXPECT_TRUE(input().GetKey(KeyCode::F5));
  Key(SDL_KEYUP, SDLK_w);
  engine_.Step();
  EXPECT_TRUE(input().GetKeyUp(KeyCode::W));
  EXPECT_FLOAT_EQ(input().GetAxis("Vertical"), 0.0f);
}

TEST_F(InputBridgeTest, TouchesAreFingersInTheOrderTheyCameAndReleaseClicksButtons) {
  GameObject& canvas = engine_.CreateGameObject("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& b = engine_.CreateGameObject("Button", &canvas.transform());
  // The button is centred where a touch at 0.5, 0.5 lands: 270, 480 of 540 x 960 pixels.
  b.transform().set_localPosition({270, 480, 0});
  b.AddComponent<Image>().size = {100, 100};
  int clicks = 0;
  b.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });

  // SDL's ids 77 and 78 are arbitrary; the fingers are numbered 0 and 1 by arrival.
  Touch(SDL_FINGERDOWN, 77, 0.5f, 0.5f);
  Touch(SDL_FINGERDOWN, 78, 0.1f, 0.9f);
  engine_.Step();
  const auto& fingers = engine_.Get<FingerInput>().fingers();
  ASSERT_EQ(fingers.size(), 2u);
  EXPECT_EQ(fingers[0].index, 0);
  EXPECT_EQ(fingers[1].index, 1);
  // 0.1 * 540 = 54 across and (1 - 0.9) * 960 = 96 up from the bottom.
  EXPECT_NEAR(fingers[1].screenPosition.x, 54, 1e-3f);
  EXPECT_NEAR(fingers[1].screenPosition.y, 96, 1e-3f);
  // Pressing alone is no click; that comes with the release.
  EXPECT_EQ(clicks, 0);
  Touch(SDL_FINGERUP, 77, 0.5f, 0.5f);
  engine_.Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(taps_, (std::vector<std::string>{"0@270,480"}));
  // The next touch takes the free number again.
  Touch(SDL_FINGERDOWN, 79, 0.9f, 0.9f);
  engine_.Step();
  // Finger 78 is still down and keeps number 1, so the newcomer, last in the list, gets 0.
  EXPECT_EQ(engine_.Get<FingerInput>().fingers().back().index, 0);
}

// An 800 x 600 window shows the game in the 450 x 600 band in its middle (175 pixels of
// bar on either side): presses in the band reach the game in band pixels, a click or a
// touch on a bar reaches nothing.
TEST_F(InputBridgeTest, InABandPressesAreBandPixelsAndPressesOnTheBarsDoNothing) {
  const ScreenBand band = ScreenBand::Fit(800, 600);
  ASSERT_EQ(band.x, 175);
  ASSERT_EQ(band.width, 450);
  bridge_.SetSizes(800, 600, 800, 600, band);
  // The game's screen is the band, not the window, so the button below is laid out in band pixels.
  engine_.settings().screenWidth = band.width;
  engine_.settings().screenHeight = band.height;
  GameObject& canvas = engine_.CreateGameObject("Canvas");
  canvas.AddComponent<Canvas>();
  // A button over the whole band: whatever reaches the game clicks it.
  GameObject& b = engine_.CreateGameObject("Button", &canvas.transform());
  b.transform().set_localPosition({225, 300, 0});
  b.AddComponent<Image>().size = {450, 600};
  int clicks = 0;
  b.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });

  struct Press {
    const char* where;
    int x, y;
    bool reaches;
  };
  // The band covers x from 175 up to 625, so 174 and 626 lie just outside it and 176 just inside.
  const Press presses[] = {
      {"left bar", 100, 300, false},        {"left bar's edge", 174, 300, false},
      {"band's left edge", 176, 300, true}, {"band", 400, 100, true},
      {"right bar", 700, 300, false},       {"right bar's edge", 626, 300, false}};
  for (const Press& p : presses) {
    SCOPED_TRACE(p.where);
    const int before = clicks;
    taps_.clear();
    // Press and release arrive before a single step and must still make one click and one tap.
    Mouse(SDL_MOUSEBUTTONDOWN, p.x, p.y);
    Mouse(SDL_MOUSEBUTTONUP, p.x, p.y);
    engine_.Step();
    EXPECT_EQ(clicks - before, p.reaches ? 1 : 0);
    EXPECT_EQ(taps_.size(), p.reaches ? 1u : 0u);
    if (p.reaches && !taps_.empty()) {
      // For the press at 400, 100 this is "0@225,500".
      EXPECT_EQ(taps_[0], "0@" + std::to_string(p.x - 175) + "," + std::to_string(600 - p.y));
    }
    // Touch fractions are of the whole 800 x 600 window, bars included.
    Touch(SDL_FINGERDOWN, 5, static_cast<float>(p.x) / 800, static_cast<float>(p.y) / 600);
    Touch(SDL_FINGERUP, 5, static_cast<float>(p.x) / 800, static_cast<float>(p.y) / 600);
    engine_.Step();
    // `before` was taken ahead of the mouse press, so 2 is one click by mouse and one by touch.
    EXPECT_EQ(clicks - before, p.reaches ? 2 : 0);
  }
}

TEST(ScreenBandTest, PortraitShapesFillTheWindowOthersGetTheNearestInTheMiddle) {
  struct Case {
    int w, h;
    ScreenBand band;
  };
  // Too wide keeps the height: 700 x 700 gives 700 * 3 / 4 = 525 wide, and the 87.5 left over on
  // each side becomes 87. Too narrow keeps the width: 400 x 1000 gives 400 * 7 / 3, cut to 933
  // high.
  const Case cases[] = {
      {540, 960, {0, 0, 540, 960}},    {1080, 1920, {0, 0, 1080, 1920}},
      {900, 2100, {0, 0, 900, 2100}},  {600, 800, {0, 0, 600, 800}},
      {800, 600, {175, 0, 450, 600}},  {700, 700, {87, 0, 525, 700}},
      {400, 1000, {0, 33, 400, 933}},  {1920, 1080, {555, 0, 810, 1080}},
      {300, 2000, {0, 650, 300, 700}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const ScreenBand b = ScreenBand::Fit(c.w, c.h);
    EXPECT_EQ(b.x, c.band.x);
    EXPECT_EQ(b.y, c.band.y);
    EXPECT_EQ(b.width, c.band.width);
    EXPECT_EQ(b.height, c.band.height);
    const float aspect = static_cast<float>(b.width) / static_cast<float>(b.height);
    // Sides are whole pixels, so the ratio may miss the limit slightly; 0.005 allows for that.
    EXPECT_GE(aspect, ScreenBand::kNarrowest - 0.005f);
    EXPECT_LE(aspect, ScreenBand::kWidest + 0.005f);
  }
}

TEST_F(InputBridgeTest, WindowEventsAreNotInput) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  EXPECT_FALSE(bridge_.Handle(e));
}

}  // namespace
}  // namespace valdrek::frontend
