// The game scene as laid out on the screen: in every state a player meets (offers shown or
// hidden, the automatic-tap offer shown or taken, the next level after a win) no two buttons
// a click can reach lie over each other, none lies over the launch pad or the ships waiting
// on it, and the tap hint lies clear of the pad and its ships. Rectangles come from the
// click hit-testing itself (ButtonClicks) and from the pad's and ships' meshes seen through
// the main camera, on phone screens and on the band shapes of the window (9:21 and 3:4).
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/frontend/font_atlas.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_filter.h"
#include "engine/ui/button_clicks.h"
#include "engine/ui/text.h"
#include "game/core/level/game_manager.h"
#include "game/fleet/ships_on_platform.h"
#include "game/weapons/missile_launcher.h"
#include "tests/support/test_world.h"

namespace valdrek {
namespace {

struct Rect {
  Vector2 min{std::numeric_limits<float>::max()}, max{std::numeric_limits<float>::lowest()};
  void Add(Vector2 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  void Add(const Rect& r) {
    Add(r.min);
    Add(r.max);
  }
  bool Overlaps(const Rect& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
};

std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << "(" << r.min.x << ", " << r.min.y << ")-(" << r.max.x << ", " << r.max.y << ")";
}

struct Screen {
  int width, height;
};

void PrintTo(const Screen& s, std::ostream* out) {
  *out << s.width << "x" << s.height;
}

// The screen rectangle of every mesh under `root`, through the main camera.
void AddMeshes(Transform& root, Rect& into) {
  const Camera* camera = Camera::main();
  for (MeshFilter* f : root.gameObject().GetComponentsInChildren<MeshFilter>()) {
    if (!f->sharedMesh || !f->gameObject().activeInHierarchy()) continue;
    const Bounds& b = f->sharedMesh->bounds();
    const Matrix4 m = f->transform().localToWorldMatrix();
    for (int corner = 0; corner < 8; ++corner) {
      const Vector3 sign{corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1};
      const Vector3 world = Vector3(m * Vector4(b.center + sign * b.extents, 1));
      into.Add(Vector2(camera->WorldToScreenPoint(world)));
    }
  }
}

class InterfaceLayoutTest : public ::testing::TestWithParam<Screen> {
 protected:
  void SetUp() override {
    world_.engine().settings().screenWidth = GetParam().width;
    world_.engine().settings().screenHeight = GetParam().height;
    ASSERT_TRUE(world_.LoadScene("game"));
    world_.Step(3);
    ASSERT_NE(Camera::main(), nullptr);
  }

  // The pad and the ships waiting on it.
  Rect Pad() {
    Rect r;
    GameObject* pad = world_.FindObject("Pad");
    EXPECT_NE(pad, nullptr);
    if (pad != nullptr) AddMeshes(pad->transform(), r);
    ShipsOnPlatform* platform = world_.Find<ShipsOnPlatform>();
    EXPECT_NE(platform, nullptr);
    if (platform != nullptr) {
      EXPECT_FALSE(platform->shipsOnPlatform.empty());
      for (const Ref<Transform>& ship : platform->shipsOnPlatform)
        if (ship) AddMeshes(*ship, r);
    }
    return r;
  }

  // Every reachable button's area, grown by where it went over `seconds` of play.
  std::map<std::string, Rect> Areas(double seconds) {
    std::map<std::string, Rect> out;
    for (double t = 0;; t += 2.5) {
      for (const ButtonClicks::Area& a : world_.engine().Get<ButtonClicks>().Areas()) {
        Rect& r = out[a.button->gameObject().name()];
        r.Add(a.min);
        r.Add(a.max);
      }
      if (t >= seconds) break;
      world_.StepSeconds(2.5);
    }
    return out;
  }

  // The hint's text at the largest of its pulse, measured with the font the window draws.
  Rect Hint() {
    Rect r;
    GameObject* hint = world_.FindObject("TapHint");
    if (hint == nullptr || !hint->activeInHierarchy()) return r;
    const Text* text = hint->GetComponent<Text>();
    const float scale = std::abs(hint->transform().parent()->lossyScale().y) * 1.1f;
    const float px = text->fontSize * scale;
    frontend::FontAtlas font(frontend::FontFile::Load(frontend::FontFile::DefaultPath()),
                             static_cast<int>(std::lround(px)));
    const Vector2 c(hint->transform().position());
    const Vector2 half{font.Measure(text->text) * 0.5f, font.lineHeight() * 0.5f};
    r.Add(c - half);
    r.Add(c + half);
    return r;
  }

  void ExpectClear(const std::string& state, double seconds) {
    SCOPED_TRACE(state);
    const Rect pad = Pad();
    const std::map<std::string, Rect> areas = Areas(seconds);
    EXPECT_GE(areas.size(), 15u) << "the three purchase and twelve upgrade buttons";
    for (auto a = areas.begin(); a != areas.end(); ++a) {
      EXPECT_FALSE(a->second.Overlaps(pad))
          << a->first << " " << a->second << " lies over the pad and its ships " << pad;
      for (auto b = std::next(a); b != areas.end(); ++b)
        EXPECT_FALSE(a->second.Overlaps(b->second))
            << a->first << " " << a->second << " and " << b->first << " " << b->second;
    }
    const Rect hint = Hint();
    if (hint.min.x <= hint.max.x) {
      EXPECT_FALSE(hint.Overlaps(pad)) << "the tap hint " << hint << " lies over the pad " << pad;
    }
  }

  testing::TestWorld world_;
};

TEST_P(InterfaceLayoutTest, NoButtonLiesOverAnotherOrOverThePadInAnyState) {
  ExpectClear("at the start, the automatic-tap offer shown", 0);
  GameObject* hint = world_.FindObject("TapHint");
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->activeInHierarchy());
  // The hint pulses until the first tap.
  float largest = 0;
  for (int frame = 0; frame < 60; ++frame) {
    world_.Step();
    largest = std::max(largest, hint->transform().localScale().x);
  }
  EXPECT_GT(largest, 1.05f);

  // Both offers at once (the spawner shows one of them), through a whole drift and back.
  for (const char* offer : {"RV_CoinButton", "RV_DiamondButton"}) {
    GameObject* go = world_.FindObject(offer);
    ASSERT_NE(go, nullptr) << offer;
    go->SetActive(true);
  }
  world_.StepSeconds(1);
  ExpectClear("offers shown", 30);

  MissileLauncher* launcher = world_.Find<MissileLauncher>();
  ASSERT_NE(launcher, nullptr);
  launcher->ActivateAutoFire();
  world_.Step();
  EXPECT_FALSE(world_.FindObject("AutoTapButton")->activeInHierarchy());
  ExpectClear("offers shown, the automatic-tap offer taken", 0);

  ASSERT_NE(GameManager::Instance.get(), nullptr);
  const int level = GameManager::Instance->LevelNumber;
  GameManager::Instance->NextLevel();
  ASSERT_TRUE(world_.StepUntil([&] {
    return GameManager::Instance && GameManager::Instance->LevelNumber == level + 1 &&
           GameManager::Instance->spawnedLevel;
  }));
  world_.StepSeconds(1);
  ExpectClear("the next level after a win", 0);
}

// Phones at 9:16 and the window's band at its narrowest (9:21) and widest (3:4).
INSTANTIATE_TEST_SUITE_P(Screens, InterfaceLayoutTest,
                         ::testing::Values(Screen{540, 960}, Screen{1080, 1920}, Screen{400, 933},
                                           Screen{450, 600}));

}  // namespace
}  // namespace valdrek
