// The game scene played frame by frame: the same seed gives the same outcome to the bit,
// whatever else the machine does; another seed gives another scatter.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/pool/template_pool.h"
#include "engine/ui/text.h"
#include "game/core/economy/currency_data.h"
#include "game/core/economy/weapon_upgrade_manager.h"
#include "game/core/lists/extension_methods.h"
#include "game/planet/do_damage.h"
#include "game/planet/planet_health.h"
#include "game/planet/planet_layers.h"
#include "game/planet/planet_pieces.h"
#include "game/weapons/weapon_fire.h"
#include "tests/support/test_world.h"

namespace valdrek {
namespace {

using testing::TestWorld;
using testing::TestWorldOptions;

// Plays two seconds of a level with hits on pieces and the body and income payments, and
// writes down everything the random generator steers.
std::string PlayLevel(uint32_t seed) {
  TestWorldOptions options;
  options.seed = seed;
  TestWorld world(options);
  EXPECT_TRUE(world.LoadScene("game"));
  world.Step(2);
  DoDamage* intake = world.Find<DoDamage>();
  PlanetPieces* pieces = world.Find<PlanetPieces>();
  WeaponUpgradeManager* progression = WeaponUpgradeManager::Instance.get();
  EXPECT_NE(intake, nullptr);
  EXPECT_NE(pieces, nullptr);
  EXPECT_NE(progression, nullptr);
  if (intake == nullptr || pieces == nullptr || progression == nullptr) return {};
  progression->diamondChance = 0.5f;  // so the diamond draws show in the outcome
  GameObject* body = nullptr;
  for (Transform* c : pieces->transform().children())
    if (c->gameObject().layer() == PlanetBodyLayer) body = &c->gameObject();
  EXPECT_NE(body, nullptr);
  if (body == nullptr) return {};

  for (int frame = 0; frame < 120; ++frame) {
    if (frame % 10 == 0 && frame / 10 < static_cast<int>(pieces->planetPieces.size())) {
      Transform* piece = pieces->planetPieces[static_cast<size_t>(frame / 10)].get();
      intake->HitDamage(piece->position(), Vector3(0, 0, -1), 0, piece->gameObject(), false);
    }
    if (frame % 4 == 0)
      intake->HitDamage(Vector3(0, 0, -3), Vector3(0, 0, -1), frame % 3, *body, false);
    if (frame % 15 == 0) progression->EarnMoney(frame % 5, Vector3(1, 2, 0));
    world.Step();
  }

  std::ostringstream out;
  out.precision(9);
  out << "coins " << ExtensionMethods::Score2dec(CurrencyData::Instance->Coins) << " diamonds "
      << ExtensionMethods::Score2dec(CurrencyData::Instance->Diamonds) << " health "
      << ExtensionMethods::Score2dec(PlanetHealth::Instance->currentHealth) << "\n";
  world.engine().ForEachObject([&](GameObject& go) {
    if (!go.activeInHierarchy()) return;
    if (go.name().rfind("debris", 0) == 0 || go.GetComponent<Text>() != nullptr) {
      const Vector3 p = go.transform().position();
      out << go.name() << " " << p.x << " " << p.y << " " << p.z;
      if (auto* t = go.GetComponent<Text>()) out << " '" << t->text << "' " << t->color.a;
      out << "\n";
    }
  });
  return out.str();
}

// Twelve ships, one of every weapon type, fire in bursts at the level planet for eight
// seconds while the player taps it; every outcome the weapons steer is written down.
std::string PlayWeaponsLevel(uint32_t seed) {
  TestWorldOptions options;
  options.seed = seed;
  TestWorld world(options);
  EXPECT_TRUE(world.LoadScene("game"));
  world.Step(2);
  GameObject* pools = world.FindObject("Pools");
  EXPECT_NE(pools, nullptr);
  if (pools == nullptr) return {};
  for (int k = 0; k < 12; ++k) {
    const float a = 6.2831853f * static_cast<float>(k) / 12;
    const Vector3 at = (9.0f + static_cast<float>(k % 3)) *
                       Vector3(std::cos(a), 0.3f * std::sin(3 * a), std::sin(a));
    Transform* pool = pools->transform().Find("Ship" + std::to_string(k));
    EXPECT_NE(pool, nullptr) << k;
    if (pool == nullptr) return {};
    GameObject& ship =
        pool->GetComponent<TemplatePool>()->Spawn(at, math::LookRotation(-at), nullptr);
    ship.GetComponent<WeaponFire>()->StartAutoFire();
    world.Step(5);
  }
  std::ostringstream out;
  out.precision(9);
  // Written down in the middle of the fire and again after the level has been won and the
  // next one loaded (the weapons win the first level within seconds).
  auto writeDown = [&] {
    out << "coins " << ExtensionMethods::Score2dec(CurrencyData::Instance->Coins) << " diamonds "
        << ExtensionMethods::Score2dec(CurrencyData::Instance->Diamonds) << " health "
        << ExtensionMethods::Score2dec(PlanetHealth::Instance->currentHealth) << " pieces gone "
        << PlanetHealth::Instance->saveRemovedPieces.size() << "\n";
    world.engine().ForEachObject([&](GameObject& go) {
      if (!go.activeInHierarchy() || TemplatePool::PoolOf(go) == nullptr) return;
      const Vector3 p = go.transform().position();
      const Quaternion q = go.transform().rotation();
      out << go.name() << " " << p.x << " " << p.y << " " << p.z << " " << q.x << " " << q.y << " "
          << q.z << "\n";
    });
  };
  for (int frame = 0; frame < 10 * 60; ++frame) {
    if (frame % 90 == 0) world.Tap(Vector2(540 + frame % 7 * 20, 960 - frame % 5 * 30));
    if (frame == 100) writeDown();
    world.Step();
  }
  writeDown();
  return out.str();
}

TEST(DeterminismTest, TheSameSeedPlaysTheSameFiringLevel) {
  const std::string first = PlayWeaponsLevel(11);
  ASSERT_FALSE(first.empty());
  EXPECT_NE(first.find("projectile"), std::string::npos) << "shots must be in flight";
  EXPECT_NE(first.find("missile"), std::string::npos) << "the taps must launch missiles";
  EXPECT_EQ(first, PlayWeaponsLevel(11));
  EXPECT_NE(first, PlayWeaponsLevel(12));
}

TEST(DeterminismTest, TheSameSeedPlaysTheSameLevel) {
  const std::string first = PlayLevel(7);
  ASSERT_FALSE(first.empty());
  EXPECT_NE(first.find("debris"), std::string::npos) << "the piece hits must throw debris";
  EXPECT_EQ(first, PlayLevel(7));
}

TEST(DeterminismTest, AnotherSeedScattersOtherwise) {
  EXPECT_NE(PlayLevel(7), PlayLevel(8));
}

}  // namespace
}  // namespace valdrek
