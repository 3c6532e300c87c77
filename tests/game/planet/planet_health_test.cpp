/*
 * Follows a planet's health from its start value through damage to the win, and through saving and
 * loading. Some tests load the real game scene to cover the level change and the save at quit; the
 * others use a small scene with a known curve, so that exact numbers can be checked. The planet is
 * reached through a static instance, which changes when a scene is reloaded or a new world is
 * made. Start values and the interface are set up in the first step after loading, so tests step
 * once before they read them.
 */
#include "game/planet/planet_health.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/storage/save_file.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/level/game_play_manager.h"
#include "game/core/saving/saveable_entity.h"
#include "game/planet/do_damage.h"
#include "game/planet/planet_pieces.h"
#include "tests/game/planet/planet_test_scene.h"
#include "tests/support/test_world.h"

namespace valdrek {
namespace {

using testing::LoadPlanetScene;
using testing::PieceObject;
using testing::PlanetScene;
using testing::PlanetSceneJson;
using testing::TempDir;
using testing::TestWorld;
using testing::TestWorldOptions;

// The planet's level-1 health with the default curve (a = 300, p = 20, d = 7).
constexpr double kLevelOneHealth = 115.30956;
// The game's level templates use a curve of a = 3000 (same p and d).
constexpr double kGameLevelOneHealth = 1150.8455754882759;

// Looks at direct children only; the result is null when no child has the name.
Transform* ChildNamed(Transform& parent, const std::string& name) {
  for (Transform* c : parent.children())
    if (c->gameObject().name() == name) return c;
  return nullptr;
}

// Options of a world that shares the data folder `dir` with earlier runs.
TestWorldOptions Relaunch(const TempDir& dir) {
  // Only the path is passed on, so the caller has to keep `dir` alive for as long as either world
  // uses it.
  TestWorldOptions options;
  options.data_dir = dir.path();
  return options;
}

// Collects the text of the errors, so that a failed comparison with an empty list shows them.
std::vector<std::string> ErrorLines(Log& log) {
  std::vector<std::string> out;
  for (const auto& e : log.entries())
    if (e.level == LogLevel::Error) out.push_back(e.message);
  return out;
}

TEST(PlanetHealthTest, StartsAtTheCurveValueOfItsLevelWithAFullBar) {
  TestWorld world;
  ASSERT_TRUE(world.LoadScene("game"));
  // The bar shows something else until the planet's start step refreshes it.
  GamePlayManager* gpm = GamePlayManager::Instance.get();
  ASSERT_NE(gpm, nullptr);
  gpm->planetHealthBar->fillAmount = 0.3f;
  world.Step();
  PlanetHealth* health = PlanetHealth::Instance.get();
  ASSERT_NE(health, nullptr);
  EXPECT_EQ(health->planetLevel, 1);
  // The health is compared as a number here; the text further down is the shortened form, in which
  // 1150.85 becomes "1.15k".
  EXPECT_NEAR(health->maxHealth.ToDouble(), kGameLevelOneHealth, 1e-9);
  EXPECT_EQ(health->currentHealth, health->maxHealth);
  EXPECT_EQ(health->progressBar.get(), gpm->planetHealthBar.get());
  EXPECT_EQ(health->healthText.get(), gpm->healthText.get());
  EXPECT_FLOAT_EQ(gpm->planetHealthBar->fillAmount, 1.0f);
  EXPECT_EQ(gpm->healthText->text, "1.15k");
  EXPECT_FALSE(health->hasWon);
  EXPECT_EQ(ErrorLines(world.log()), std::vector<std::string>{});
}

TEST(PlanetHealthTest, ARelaunchStartsAtFullHealthAndHidesThePiecesOfTheSave) {
  TempDir dir;
  // These two are copies taken from the first world. They are declared outside its block because
  // the planet they come from is gone when the second world runs.
  LargeNumber full;
  std::string id;
  {
    // The first world must end before the second begins: both use the same static instances and
    // the same data folder.
    TestWorld first(Relaunch(dir));
    ASSERT_TRUE(first.LoadScene("game"));
    first.Step();
    PlanetHealth* health = PlanetHealth::Instance.get();
    ASSERT_NE(health, nullptr);
    DoDamage* intake = health->GetComponent<DoDamage>();
    ASSERT_NE(intake, nullptr);
    id = health->ID();
    ASSERT_FALSE(id.empty());
    full = health->maxHealth;
    PlanetPieces& pieces = *health->planetPieces;
    Transform* body = ChildNamed(pieces.transform(), "Planet");
    ASSERT_NE(body, nullptr);
    // Two hits strike the pieces with indices 4 and 9, the third the body. The checks below
    // require that health has dropped but is not used up, because a win would make this a
    // different case.
    intake->HitDamage({0, 0, -5}, {0, 0, -1}, 0, pieces.getPiece(4)->gameObject(), false);
    intake->HitDamage({0, 0, -5}, {0, 0, -1}, 0, pieces.getPiece(9)->gameObject(), false);
    intake->HitDamage({0, 0, -5}, {0, 0, -1}, 0, body->gameObject(), false);
    ASSERT_LT(health->currentHealth, full);
    ASSERT_GT(health->currentHealth, LargeNumber(0));
    first.Quit();  // the save driver saves at quit
    // A save key is the planet's identifier followed directly by the field name.
    auto saved = first.engine().saveFile().LoadLargeNumber(id + "currentHealth");
    ASSERT_TRUE(saved.has_value());
    EXPECT_LT(*saved, full);
    auto saved_pieces = first.engine().saveFile().LoadIntList(id + "saveRemovedPieces");
    ASSERT_TRUE(saved_pieces.has_value());
    // The record lists piece indices in the order in which the pieces were knocked off.
    EXPECT_EQ(*saved_pieces, (std::vector<int>{4, 9}));
  }
  TestWorld second(Relaunch(dir));
  ASSERT_TRUE(second.LoadScene("game"));
  second.Step();
  PlanetHealth* health = PlanetHealth::Instance.get();
  ASSERT_NE(health, nullptr);
  EXPECT_EQ(health->ID(), id);
  EXPECT_EQ(health->maxHealth, full);
  // The file holds a lower value, as checked above, yet the new run begins at full health. Only
  // the list of removed pieces carries over into play.
  EXPECT_EQ(health->currentHealth, full);
  EXPECT_FLOAT_EQ(health->progressBar->fillAmount, 1.0f);
  EXPECT_EQ(health->saveRemovedPieces, (std::vector<int>{4, 9}));
  PlanetPieces& pieces = *health->planetPieces;
  ASSERT_EQ(health->planetPiecesT.get(), &pieces.transform());
  for (int i = 0; i < static_cast<int>(pieces.planetPieces.size()); ++i) {
    Transform* piece = pieces.getPiece(i);
    ASSERT_NE(piece, nullptr);
    const bool knocked_off = i == 4 || i == 9;
    EXPECT_EQ(piece->gameObject().activeSelf(), !knocked_off) << i;
    // A piece from the record is hidden where it is and keeps its parent. The pieces still
    // standing have been moved out from under the piece list by the end of the first step.
    if (knocked_off) {
      EXPECT_EQ(piece->parent(), &pieces.transform()) << i;
    } else {
      EXPECT_NE(piece->parent(), &pieces.transform()) << i;
    }
  }
  EXPECT_EQ(ErrorLines(second.log()), std::vector<std::string>{});
}

TEST(PlanetHealthTest, AWonLevelReloadsIntoTheNextPlanetPlayingAtFullHealth) {
  TestWorld world;
  ASSERT_TRUE(world.LoadScene("game"));
  world.Step();
  PlanetHealth* first = PlanetHealth::Instance.get();
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->transform().root()->gameObject().name(), "Level 1");
  // Gives level 1 a removal record before it is won, so that the check on level 2's empty list has
  // something to tell apart.
  first->RemovePlanetPiece(*first->planetPieces->getPiece(0));
  // Damage equal to the remaining health is enough: it reaches exactly zero, and that already
  // counts as a win.
  first->DamagePlanet(first->maxHealth);
  ASSERT_TRUE(first->hasWon);
  // The win is announced 1.5 s later; the game manager then fades and reloads the scene.
  ASSERT_TRUE(world.StepUntil([] {
    // The instance is fetched anew in each frame and tested for null, because the reload replaces
    // the planet. For the same reason `first` must not be used after this wait.
    PlanetHealth* now = PlanetHealth::Instance.get();
    return now != nullptr && now->transform().root()->gameObject().name() == "Level 2";
  }));
  // The new planet may have been found before its start step has run, so one more frame is needed
  // before its health and bar are read.
  world.Step();
  PlanetHealth* second = PlanetHealth::Instance.get();
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(second->hasWon);
  EXPECT_EQ(second->planetLevel, 2);
  EXPECT_EQ(second->currentHealth, second->maxHealth);
  EXPECT_GT(second->maxHealth, LargeNumber(0));
  EXPECT_FLOAT_EQ(second->progressBar->fillAmount, 1.0f);
  EXPECT_TRUE(second->planetPieces->gameObject().activeSelf());
  // Level 1's record belongs to level 1's identifier: nothing of level 2 is hidden.
  EXPECT_TRUE(second->saveRemovedPieces.empty());
  for (const auto& piece : second->planetPieces->planetPieces)
    EXPECT_TRUE(piece->gameObject().activeSelf());
  EXPECT_EQ(ErrorLines(world.log()), std::vector<std::string>{});
}

TEST(PlanetHealthTest, DamageLowersTheHealthAndRefreshesBarAndText) {
  TestWorld world;
  PlanetScene s = LoadPlanetScene(world);
  ASSERT_TRUE(s.health);
  world.Step();
  // The constant is rounded to five decimals, hence the wider tolerance than in the game scene
  // test.
  ASSERT_NEAR(s.health->maxHealth.ToDouble(), kLevelOneHealth, 1e-4);
  s.health->DamagePlanet(LargeNumber(50));
  EXPECT_NEAR(s.health->currentHealth.ToDouble(), kLevelOneHealth - 50, 1e-4);
  // 115.30956 minus 50 leaves 65.30956, which is about 0.566 of the full bar.
  EXPECT_NEAR(s.bar->fillAmount, 65.30956f / 115.30956f, 1e-6f);
  EXPECT_EQ(s.text->text, "65.31");
  EXPECT_FALSE(s.health->hasWon);
  EXPECT_TRUE(s.pieces->gameObject().activeSelf());
}

TEST(PlanetHealthTest, DamageBeyondTheRemainingHealthWinsAtZeroAndLaterDamageIsIgnored) {
  TestWorld world;
  PlanetScene s = LoadPlanetScene(world);
  ASSERT_TRUE(s.health);
  world.Step();
  // Three times the maximum is about 345.9. A plain subtraction would give about -230.6, but
  // health stops at zero.
  s.health->DamagePlanet(s.health->maxHealth * LargeNumber(3));
  EXPECT_TRUE(s.health->hasWon);
  EXPECT_TRUE(s.health->currentHealth.IsZero());
  EXPECT_FLOAT_EQ(s.bar->fillAmount, 0.0f);
  EXPECT_EQ(s.text->text, "0.00");
  EXPECT_FALSE(s.pieces->gameObject().activeSelf());
  EXPECT_TRUE(GamePlayManager::Instance->hasWonLevel);

  // Once won, damage changes nothing and refreshes nothing.
  s.bar->fillAmount = 0.7f;
  // Together with the 0.7 in the bar this is a value the planet would not show by itself, so a
  // refresh after the win would be noticed.
  s.text->text = "shown";
  s.health->DamagePlanet(LargeNumber(5));
  EXPECT_TRUE(s.health->currentHealth.IsZero());
  EXPECT_FLOAT_EQ(s.bar->fillAmount, 0.7f);
  EXPECT_EQ(s.text->text, "shown");
}

TEST(PlanetHealthTest, SavedEntriesThatNameNoPieceAreSkipped) {
  TestWorld world;
  PlanetScene s =
      LoadPlanetScene(world, PlanetSceneJson({{"saveRemovedPieces", {-1, 3, 99, 1, 5}}}));
  ASSERT_TRUE(s.health);
  // The scene has five pieces, with indices 0 to 4. Of the record, -1 is below the range, 5 is the
  // first index past the end and 99 is far outside, which leaves 3 and 1.
  world.Step();
  // The valid entries are applied, in place; the record itself is left as it was.
  EXPECT_EQ(s.health->saveRemovedPieces, (std::vector<int>{-1, 3, 99, 1, 5}));
  for (size_t i = 0; i < testing::kPieces.size(); ++i) {
    GameObject& piece = PieceObject(s, i);
    const bool hidden = i == 1 || i == 3;
    EXPECT_EQ(piece.activeSelf(), !hidden) << i;
    // The parent tells the two groups apart: a piece hidden by the record stays under the list,
    // the others have been moved away.
    EXPECT_EQ(piece.transform().parent() == &s.pieces->transform(), hidden) << i;
  }
  EXPECT_EQ(ErrorLines(world.log()), std::vector<std::string>{});
}

TEST(PlanetHealthTest, TheBarShowsTheShareOfHealthLeftEvenBeyondSinglePrecision) {
  struct Case {
    LargeNumber max;
    LargeNumber current;
    float fill;
  };
  // The largest float is about 3.4e38. If both values were converted before dividing, 5e49 / 1e50
  // would become infinity over infinity, which is NaN, and 1e38 / 1e39 would become 0. The last
  // pair is beyond double as well, so the division has to be done on the large numbers: 2.5e399 /
  // 1e400 = 0.25.
  const Case cases[] = {
      {LargeNumber(200), LargeNumber(50), 0.25f},
      {LargeNumber(1e50), LargeNumber(5e49), 0.5f},
      {LargeNumber(1e39), LargeNumber(1e38), 0.1f},  // only the maximum is beyond single precision
      {LargeNumber::FromParts(1, 400), LargeNumber::FromParts(2.5, 399), 0.25f},  // beyond double
  };
  TestWorld world;
  PlanetScene s = LoadPlanetScene(world);
  ASSERT_TRUE(s.health);
  world.Step();
  for (const Case& c : cases) {
    s.health->maxHealth = c.max;
    s.health->currentHealth = c.current;
    // Zero damage runs the normal refresh and leaves the values set above untouched. They are not
    // zero, so the planet is not won and the call is not ignored.
    s.health->DamagePlanet(LargeNumber(0));  // no change, but a refresh
    // The check below would fail on NaN too; this one names the cause.
    EXPECT_FALSE(std::isnan(s.bar->fillAmount)) << c.max.ToString();
    EXPECT_NEAR(s.bar->fillAmount, c.fill, 1e-6f) << c.max.ToString();
  }
}

TEST(PlanetHealthTest, ASecondPlanetHealthRemovesItsOwnObject) {
  // The second planet refers to the first one's piece list, so it is a complete rival and not one
  // that fails for lack of pieces.
  nlohmann::json second = {
      {"name", "SecondPlanet"},
      {"components", {{{"type", "PlanetHealth"}, {"fields", {{"planetPieces", "/Celestial"}}}}}}};
  TestWorld world;
  PlanetScene s = LoadPlanetScene(
      world, PlanetSceneJson(nlohmann::json::object(), nlohmann::json::array({second})));
  ASSERT_TRUE(s.health);
  EXPECT_EQ(PlanetHealth::Instance.get(), s.health);
  world.Step();
  // The whole object goes, not just the component, and it is gone by the end of the first step.
  EXPECT_EQ(world.FindObject("SecondPlanet"), nullptr);
  EXPECT_EQ(PlanetHealth::Instance.get(), s.health);
  // The interface shows the planet that stays.
  EXPECT_FLOAT_EQ(s.bar->fillAmount, 1.0f);
  EXPECT_EQ(s.text->text, "115.31");
}

TEST(PlanetHealthTest, CapturesAndRestoresItsTwoKeysAndKeepsValuesWhoseKeyIsAbsent) {
  TestWorld world;
  PlanetScene s = LoadPlanetScene(world, PlanetSceneJson({{"saveRemovedPieces", {4}}}));
  ASSERT_TRUE(s.health);
  SaveFile& file = world.engine().saveFile();
  // Nothing saved yet: the designers' list and the fields stay.
  s.health->currentHealth = LargeNumber(7);
  // With no key in the file each field keeps its value. A restore that wrote defaults would empty
  // the list and reset the 7.
  s.health->RestoreState();
  EXPECT_EQ(s.health->saveRemovedPieces, (std::vector<int>{4}));
  EXPECT_EQ(s.health->currentHealth, LargeNumber(7));

  world.Step();
  // Piece 4 is already in the record from the scene, so removing piece 2 appends to it and gives
  // {4, 2}, in order of removal and not sorted.
  s.health->RemovePlanetPiece(PieceObject(s, 2).transform());
  s.health->DamagePlanet(LargeNumber(10));
  s.health->CaptureState();
  // "test-planet" is the identifier of the planet in the test scene.
  auto health = file.LoadLargeNumber("test-planetcurrentHealth");
  ASSERT_TRUE(health.has_value());
  EXPECT_EQ(*health, s.health->currentHealth);
  auto pieces = file.LoadIntList("test-planetsaveRemovedPieces");
  ASSERT_TRUE(pieces.has_value());
  EXPECT_EQ(*pieces, (std::vector<int>{4, 2}));

  const LargeNumber saved = s.health->currentHealth;
  // The fields are changed after the capture, so the values found afterwards can only come from
  // the file.
  s.health->currentHealth = LargeNumber(1);
  s.health->saveRemovedPieces.clear();
  s.health->RestoreState();
  EXPECT_EQ(s.health->currentHealth, saved);
  EXPECT_EQ(s.health->saveRemovedPieces, (std::vector<int>{4, 2}));
}

}  // namespace
}  // namespace valdrek
