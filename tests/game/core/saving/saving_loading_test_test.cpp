/*
 * Checks how game state reaches the save file and comes back, by running whole test worlds and
 * reading the file, the fields and the log. The fixture's tests open a small scene with Open(),
 * cause saves through Focus, Pause, Quit or the driver, and compare fields with two fixed sets of
 * values. A restore happens while the scene loads, so a relaunch is played by ending one world and
 * opening another on the same data directory. Later tests load the game's own scene and change
 * rows of the file between two runs through a separate SQLite connection. Log lines count as
 * results too: they tell a good save from a failed one and show that a fault is told once.
 */
#include "game/core/saving/saving_loading_test.h"
#include "game/fleet/button_add_ship.h"
#include "game/fleet/button_merge.h"

#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/core/engine.h"
#include "engine/storage/save_file.h"
#include "game/core/economy/currency_data.h"
#include "game/core/economy/purchase_level.h"
#include "game/core/economy/weapon_upgrade_manager.h"
#include "game/core/saving/save_manager.h"
#include "game/core/saving/saveable_entity.h"
#include "game/fleet/ship_manager.h"
#include "game/fleet/ships_on_platform.h"
#include "tests/game/core/core_world.h"

namespace valdrek::gamecore_test {
namespace {

using testing::TestWorld;
using testing::TestWorldOptions;

// Every saving component of the core and fleet: the wallet and the weapon progression share
// one entity, the two purchase buttons and the fleet roster have their own, and a sample
// saves nothing.
constexpr const char* kSaveScene = R"json({"objects": [
  {"name": "SaveDriver", "components": [{"type": "SavingLoadingTest"}]},
  {"name": "Economy", "components": [
    {"type": "SaveableEntity", "fields": {"id": "economy"}},
    {"type": "CurrencyData", "fields": {"Coins": 12, "CoinMultiplier_Reward": 1.5,
      "CoinMultiplier_Reward_Active": true, "Diamonds": 3, "planetParts": 7}},
    {"type": "WeaponUpgradeManager", "fields": {
      "weaponDataLists": [{"weaponLevel": 2}, {"weaponLevel": 5}], "GlobalDamageMultiplierLevel": 9}}]},
  {"name": "AddShip", "components": [
    {"type": "SaveableEntity", "fields": {"id": "addship"}},
    {"type": "Button_AddShip", "fields": {"buttonLevel": 3}}]},
  {"name": "Merge", "components": [
    {"type": "SaveableEntity", "fields": {"id": "merge"}},
    {"type": "Button_Merge", "fields": {"buttonLevel": 4}}]},
  {"name": "Fleet", "components": [
    {"type": "SaveableEntity", "fields": {"id": "fleet"}},
    {"type": "ShipManager", "fields": {"SavedShips": [1, 2, 2]}}]},
  {"name": "Sample", "components": [
    {"type": "SaveableEntity", "fields": {"id": "sample"}}, {"type": "SaveSample"}]}]})json";

// One entry per saved field of kSaveScene: the entity's id and the field name, joined with nothing
// between them, so "economy" and "Coins" give "economyCoins". A changed id or a new saved field in
// the scene needs a matching change here, or the loops over this list miss it.
const char* const kAllKeys[] = {
    "economyCoins",
    "economyCoinMultiplier_Reward",
    "economyCoinMultiplier_Reward_Active",
    "economyDiamonds",
    "economyplanetParts",
    "economyweaponDataLists",
    "economyGlobalDamageMultiplierLevel",
    "addshipbuttonLevel",
    "mergebuttonLevel",
    "fleetSavedShips",
};

// Holds one world at a time. The accessors look their component up on each call, so after a
// relaunch they reach the new world, while a reference kept from the earlier world dangles.
class SavingLoadingTestTest : public ::testing::Test {
 protected:
  // Builds the world, then lets `before` fill the save file, then loads the scene. That order
  // matters because the restore runs during the scene load: values written afterwards would not be
  // seen by it. An empty `before` is skipped.
  TestWorld& Open(const std::string& scene = kSaveScene, TestWorldOptions options = {},
                  const std::function<void(SaveFile&)>& before = {}) {
    // The new world is built before this assignment destroys the old one. Tests that open twice
    // therefore reset world_ first, so that two worlds never share a data directory or the static
    // instances.
    world_ = content_.MakeWorld(options);
    if (before) before(file());
    EXPECT_TRUE(world_->LoadSceneJson("save", scene))
        << Joined(Lines(world_->log(), LogLevel::Error));
    return *world_;
  }
  SaveFile& file() { return world_->engine().saveFile(); }
  // Needs a loaded scene with a SavingLoadingTest in it, since the instance is dereferenced
  // unchecked.
  SavingLoadingTest& driver() { return *SavingLoadingTest::Instance; }
  CurrencyData& wallet() { return *world_->Find<CurrencyData>(); }
  WeaponUpgradeManager& weapons() { return *world_->Find<WeaponUpgradeManager>(); }
  Button_AddShip& addShip() { return *world_->Find<Button_AddShip>(); }
  Button_Merge& merge() { return *world_->Find<Button_Merge>(); }
  ShipManager& fleet() { return *world_->Find<ShipManager>(); }
  // Counts the exact lower-case line written per good save. The quit message, which ends in "DATA
  // SAVED", is a different line and does not add to the count.
  int Saves() { return CountExact(world_->log(), LogLevel::Info, "data saved"); }
  std::vector<int> WeaponLevels() {
    std::vector<int> out;
    for (const auto& w : weapons().weaponDataLists) out.push_back(w.weaponLevel);
    return out;
  }
  // Gives every saved field a value that differs from the one in kSaveScene, so a field that a
  // save or restore skips shows up in the checks. Keep the numbers in step with
  // ExpectChangedValues().
  void ChangeEverything() {
    wallet().Coins = 777;
    wallet().CoinMultiplier_Reward = 2.5f;
    wallet().CoinMultiplier_Reward_Active = false;
    wallet().Diamonds = 55;
    wallet().planetParts = 1;
    // One record per weapon index: a save never holds more than the designers give.
    weapons().weaponDataLists = {{8}, {1}};
    weapons().GlobalDamageMultiplierLevel = 40;
    addShip().buttonLevel = 11;
    merge().buttonLevel = 12;
    fleet().SavedShips = {0, 4};
  }
  // Repeats the numbers of kSaveScene. The two factors used in these tests, 1.5 and 2.5, are exact
  // in binary floating point, so they can be compared without a tolerance.
  void ExpectDesignersValues() {
    EXPECT_EQ(wallet().Coins, LargeNumber(12));
    EXPECT_EQ(wallet().CoinMultiplier_Reward, 1.5f);
    EXPECT_TRUE(wallet().CoinMultiplier_Reward_Active);
    EXPECT_EQ(wallet().Diamonds, LargeNumber(3));
    EXPECT_EQ(wallet().planetParts, LargeNumber(7));
    EXPECT_EQ(WeaponLevels(), (std::vector<int>{2, 5}));
    EXPECT_EQ(weapons().GlobalDamageMultiplierLevel, 9);
    EXPECT_EQ(addShip().buttonLevel, 3);
    EXPECT_EQ(merge().buttonLevel, 4);
    EXPECT_EQ(fleet().SavedShips, (std::vector<int>{1, 2, 2}));
  }
  void ExpectChangedValues() {
    EXPECT_EQ(wallet().Coins, LargeNumber(777));
    EXPECT_EQ(wallet().CoinMultiplier_Reward, 2.5f);
    EXPECT_FALSE(wallet().CoinMultiplier_Reward_Active);
    EXPECT_EQ(wallet().Diamonds, LargeNumber(55));
    EXPECT_EQ(wallet().planetParts, LargeNumber(1));
    EXPECT_EQ(WeaponLevels(), (std::vector<int>{8, 1}));
    EXPECT_EQ(weapons().GlobalDamageMultiplierLevel, 40);
    EXPECT_EQ(addShip().buttonLevel, 11);
    EXPECT_EQ(merge().buttonLevel, 12);
    EXPECT_EQ(fleet().SavedShips, (std::vector<int>{0, 4}));
  }

  CoreContent content_;
  std::unique_ptr<TestWorld> world_;
};

// With no keys in the file the restore must leave the scene's values alone. The first save then
// has to write fields that nobody changed as well, which is why the expected stored values are the
// scene's own.
TEST_F(SavingLoadingTestTest, FreshInstallRestoresNothingAndTheFirstFocusChangeWritesEveryKey) {
  TestWorld& w = Open();
  ExpectDesignersValues();
  for (const char* key : kAllKeys) EXPECT_FALSE(file().KeyExists(key)) << key;

  w.Focus(false);
  EXPECT_TRUE(driver().isPaused);
  EXPECT_EQ(Saves(), 1);
  for (const char* key : kAllKeys) EXPECT_TRUE(file().KeyExists(key)) << key;
  // Typed values under the entity's identifier followed directly by the key name.
  EXPECT_EQ(file().LoadLargeNumber("economyCoins"), LargeNumber(12));
  EXPECT_EQ(file().LoadFloat("economyCoinMultiplier_Reward"), 1.5f);
  EXPECT_EQ(file().LoadBool("economyCoinMultiplier_Reward_Active"), true);
  EXPECT_EQ(file().LoadLargeNumber("economyDiamonds"), LargeNumber(3));
  EXPECT_EQ(file().LoadLargeNumber("economyplanetParts"), LargeNumber(7));
  EXPECT_EQ(file().LoadInt("economyGlobalDamageMultiplierLevel"), 9);
  const auto records = file().LoadRecords("economyweaponDataLists");
  // Stops the test here when the records are absent, because the next line dereferences the
  // optional.
  ASSERT_TRUE(records.has_value());
  EXPECT_EQ(*records, nlohmann::json::parse(R"([{"weaponLevel": 2}, {"weaponLevel": 5}])"));
  EXPECT_EQ(file().LoadInt("addshipbuttonLevel"), 3);
  EXPECT_EQ(file().LoadInt("mergebuttonLevel"), 4);
  EXPECT_EQ(file().LoadIntList("fleetSavedShips"), (std::vector<int>{1, 2, 2}));

  // Gaining focus saves just as losing it does, so the count goes from 1 to 2.
  w.Focus(true);
  EXPECT_FALSE(driver().isPaused);
  EXPECT_EQ(Saves(), 2);
  EXPECT_TRUE(Lines(w.log(), LogLevel::Error).empty()) << Joined(Lines(w.log(), LogLevel::Error));
}

// Traces the count through both kinds of event: pause 1, resume still 1, focus loss 2, second
// pause 3. Nothing merges saves that follow each other without a frame between them.
TEST_F(SavingLoadingTestTest, PauseSavesAndResumeDoesNot) {
  TestWorld& w = Open();
  w.Pause(true);
  EXPECT_EQ(Saves(), 1);
  EXPECT_TRUE(file().KeyExists("economyCoins"));
  w.Pause(false);
  EXPECT_EQ(Saves(), 1);
  // A focus loss and a pause that come together save twice.
  w.Focus(false);
  w.Pause(true);
  EXPECT_EQ(Saves(), 3);
}

TEST_F(SavingLoadingTestTest, QuitSavesThenReportsTheGameTime) {
  TestWorldOptions options;
  // Six frames of 0.25 s make the 1.5 seconds that the quit message must report.
  options.frame_time = 0.25;
  TestWorld& w = Open(kSaveScene, options);
  w.Step(6);
  w.Quit();
  for (const char* key : kAllKeys) EXPECT_TRUE(file().KeyExists(key)) << key;
  const auto info = Lines(w.log(), LogLevel::Info);
  // Guards the index below: with fewer than two lines, size() - 2 would wrap round to a huge
  // unsigned number.
  ASSERT_GE(info.size(), 2u);
  EXPECT_EQ(info[info.size() - 2], "data saved");
  EXPECT_EQ(info.back(), "Application ending after 1.5 seconds...DATA SAVED");
  EXPECT_EQ(Saves(), 1);
}

// Three save attempts follow, by focus, pause and quit, and together they may log one error. The
// quit message is checked apart from Saves(), since it makes its own claim that the data was
// saved.
TEST_F(SavingLoadingTestTest, AFailedSaveIsNotReportedAsSaved) {
  testing::TempDir data;
  // A directory takes the name of the save file, so SQLite cannot open it. It has to exist before
  // the world is made on this data directory.
  std::filesystem::create_directory(data.path() / "save.db");  // the file cannot be written
  TestWorldOptions options;
  options.data_dir = data.path();
  TestWorld& w = Open(kSaveScene, options);
  w.Focus(false);
  w.Pause(true);
  w.Quit();
  EXPECT_EQ(Saves(), 0);
  EXPECT_EQ(w.log().Count(LogLevel::Info, "DATA SAVED"), 0);
  // One line names the file and the cause, however many keys and saves there were.
  const auto errors = Lines(w.log(), LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u) << Joined(errors);
  // The match ends at the opening bracket, so the wording of the cause in it is left free.
  EXPECT_NE(errors[0].find((data.path() / "save.db").string() + " cannot be opened ("),
            std::string::npos)
      << errors[0];
}

// Unlike the case where the file never opens, the first save here works and stores 12 coins. The
// second one fails at its start, so the 999 coins must not reach the file and the count must stay
// at 1.
TEST_F(SavingLoadingTestTest, ASaveThatFailsMidwayIsOneLineAndNotReportedAsSaved) {
  TestWorld& w = Open();
  w.Focus(false);
  ASSERT_EQ(Saves(), 1);
  // Another process holds the file while the game quits.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file().path().c_str(), &other), SQLITE_OK);
  // An exclusive transaction on a second connection keeps the game's connection from starting its
  // own write until the rollback.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  wallet().Coins = 999;
  w.Quit();
  // Ends the lock without changing the file, and has to come before the stored coins are read back
  // at the end.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(Saves(), 1);
  EXPECT_EQ(w.log().Count(LogLevel::Info, "DATA SAVED"), 0);
  const auto errors = Lines(w.log(), LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u) << Joined(errors);
  EXPECT_NE(errors[0].find("save file " + file().path().string() + ": could not start the save"),
            std::string::npos)
      << errors[0];
  // The last good save is what the file holds.
  EXPECT_EQ(file().LoadLargeNumber("economyCoins"), LargeNumber(12));
}

// The first run saves the changed values and then sets the AddShip level to 99 without a save. The
// second run must show 11, which proves both that the save was restored and that ending a world
// does not save by itself.
TEST_F(SavingLoadingTestTest, ARelaunchRestoresWhatTheLastSaveWroteBeforeAnyStartStep) {
  testing::TempDir data;
  TestWorldOptions options;
  options.data_dir = data.path();
  {
    TestWorld& w = Open(kSaveScene, options);
    w.Step();
    ChangeEverything();
    w.Focus(false);
    // Changes after the last save are lost with the run.
    addShip().buttonLevel = 99;
    // Ends the first run before the second opens the same file. `w` dangles from here on, which is
    // why it lives in its own block.
    world_.reset();
  }
  // Read before any frame: the wake restore did the work.
  Open(kSaveScene, options);
  ExpectChangedValues();
}

// An absent key means "leave the field as it is", not "go back to the scene's value". The fields
// are changed before the clear so that the two outcomes can be told apart.
TEST_F(SavingLoadingTestTest, RestoreAfterClearDataAndBeforeAnySaveKeepsEveryField) {
  TestWorld& w = Open();
  w.Focus(false);
  ChangeEverything();
  driver().ClearData();
  for (const char* key : kAllKeys) EXPECT_FALSE(file().KeyExists(key)) << key;
  driver().LoadData();
  ExpectChangedValues();
  // The next save writes every key again.
  driver().SaveData();
  for (const char* key : kAllKeys) EXPECT_TRUE(file().KeyExists(key)) << key;
  EXPECT_EQ(file().LoadLargeNumber("economyCoins"), LargeNumber(777));
}

// The focus change stores the scene's values, the fields are then changed in memory, and the
// restore must bring all ten back.
TEST_F(SavingLoadingTestTest, RestoreBringsBackTheStoredValues) {
  TestWorld& w = Open();
  w.Focus(false);
  ChangeEverything();
  // (A saved weapon array shorter than the one in memory is the weapon manager's test.)
  weapons().weaponDataLists.resize(2);
  driver().LoadData();
  ExpectDesignersValues();
}

// Follows one level through the steps: 3 is saved, 9 is set, the save while inactive leaves 3 in
// the file, the restore while inactive leaves 9 in memory, and the restore once active brings back
// 3.
TEST_F(SavingLoadingTestTest, OnlyActiveEntitiesTakePart) {
  TestWorld& w = Open();
  w.Focus(false);
  GameObject& add_ship = *w.FindObject("AddShip");
  // Taken while the object is still active, so the checks made while it is inactive need no
  // lookup.
  Button_AddShip& button = addShip();

  // Inactive at a save: the file keeps the older value.
  button.buttonLevel = 9;
  add_ship.SetActive(false);
  driver().SaveData();
  EXPECT_EQ(file().LoadInt("addshipbuttonLevel"), 3);

  // Inactive at a restore: the in-memory value stays.
  driver().LoadData();
  EXPECT_EQ(button.buttonLevel, 9);

  // Active again: the next restore loads it.
  add_ship.SetActive(true);
  driver().LoadData();
  EXPECT_EQ(button.buttonLevel, 3);
}

TEST_F(SavingLoadingTestTest, BlankIdentifierIsReportedAndUsesTheBareKeyNames) {
  TestWorld& w = Open(R"json({"objects": [
    {"name": "SaveDriver", "components": [{"type": "SavingLoadingTest"}]},
    {"name": "Nameless", "components": [{"type": "SaveableEntity"}, {"type": "Button_AddShip", "fields": {"buttonLevel": 6}}]}]})json");
  // The message is the object's name followed directly by the text, so "Nameless" runs into "save"
  // and the trailing space belongs to it. It comes at load, and the save below must not repeat it.
  EXPECT_EQ(Lines(w.log(), LogLevel::Error), std::vector<std::string>{"Namelesssave id is blank "});
  w.Focus(false);
  EXPECT_EQ(file().LoadInt("buttonLevel"), 6);
  EXPECT_EQ(Lines(w.log(), LogLevel::Error).size(), 1u);
}

// Each case puts a value under the right key with the wrong type before the scene loads. The field
// must keep its scene value, and one bad key must not stop the others from being restored.
TEST_F(SavingLoadingTestTest, ValueOfTheWrongTypeIsAbsentWithOneErrorLine) {
  struct Case {
    const char* key;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*write)(SaveFile&);
  };
  const Case cases[] = {
      {"economyCoins", [](SaveFile& f) { f.SaveInt("economyCoins", 5); }},
      {"economyCoinMultiplier_Reward_Active",
       [](SaveFile& f) { f.SaveFloat("economyCoinMultiplier_Reward_Active", 0); }},
      {"economyweaponDataLists", [](SaveFile& f) { f.SaveInt("economyweaponDataLists", 1); }},
      {"addshipbuttonLevel", [](SaveFile& f) { f.SaveBool("addshipbuttonLevel", false); }},
      {"fleetSavedShips",
       [](SaveFile& f) { f.SaveLargeNumber("fleetSavedShips", LargeNumber(2)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Another key holds a good value, which the same restore does load.
    Open(kSaveScene, {}, [&](SaveFile& f) {
      c.write(f);
      f.SaveInt("mergebuttonLevel", 21);
    });
    const auto errors = Lines(world_->log(), LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << Joined(errors);
    EXPECT_NE(errors[0].find(c.key), std::string::npos) << errors[0];
    EXPECT_EQ(merge().buttonLevel, 21);
    // The 21 has shown that the good key was loaded. Putting the scene's 4 back lets the shared
    // check cover all fields, the damaged one included.
    merge().buttonLevel = 4;
    ExpectDesignersValues();
    world_.reset();
  }
}

// Both buttons save under "twinbuttonLevel": First writes 1, Second overwrites it with 2, and the
// restore gives 2 to both. This is the loss that unique identifiers prevent.
TEST_F(SavingLoadingTestTest, EntitiesSharingAnIdentifierShareTheirKeys) {
  TestWorld& w = Open(R"json({"objects": [
    {"name": "SaveDriver", "components": [{"type": "SavingLoadingTest"}]},
    {"name": "First", "components": [{"type": "SaveableEntity", "fields": {"id": "twin"}},
                                     {"type": "Button_AddShip", "fields": {"buttonLevel": 1}}]},
    {"name": "Second", "components": [{"type": "SaveableEntity", "fields": {"id": "twin"}},
                                      {"type": "Button_Merge", "fields": {"buttonLevel": 2}}]}]})json");
  w.Focus(false);
  // Saved in find order: the last one written wins, and both restore it.
  EXPECT_EQ(file().LoadInt("twinbuttonLevel"), 2);
  driver().LoadData();
  EXPECT_EQ(addShip().buttonLevel, 2);
  EXPECT_EQ(merge().buttonLevel, 2);
}

TEST_F(SavingLoadingTestTest, ASaveableWithoutAnEntityIsNeverReached) {
  TestWorld& w = Open(R"json({"objects": [
    {"name": "SaveDriver", "components": [{"type": "SavingLoadingTest"}]},
    {"name": "Loose", "components": [{"type": "Button_AddShip", "fields": {"buttonLevel": 6}}]}]})json");
  // The key that this button would use if it were treated like an entity with a blank identifier.
  // The 40 must neither be loaded into the field nor be replaced by the 8 set later.
  file().SaveInt("buttonLevel", 40);
  driver().LoadData();
  EXPECT_EQ(addShip().buttonLevel, 6);
  addShip().buttonLevel = 8;
  w.Focus(false);
  EXPECT_EQ(file().LoadInt("buttonLevel"), 40);
}

// The first driver is the instance straight after the load. The duplicate is given one frame to
// go, and the single save on focus loss shows that it no longer listens.
TEST_F(SavingLoadingTestTest, ASecondDriverRemovesItselfAndTheFirstStaysTheInstance) {
  TestWorld& w = Open(R"json({"objects": [
    {"name": "SaveDriver", "components": [{"type": "SavingLoadingTest"}]},
    {"name": "SaveDriver2", "components": [{"type": "SavingLoadingTest"}]}]})json");
  SavingLoadingTest* first = w.FindObject("SaveDriver")->GetComponent<SavingLoadingTest>();
  EXPECT_EQ(SavingLoadingTest::Instance.get(), first);
  w.Step();
  EXPECT_EQ(w.FindObject("SaveDriver2"), nullptr);
  EXPECT_EQ(SavingLoadingTest::Instance.get(), first);
  w.Focus(false);
  EXPECT_EQ(Saves(), 1);  // one driver left, one save
}

TEST_F(SavingLoadingTestTest, TheLeftoverSaveManagerKeepsOneCopyAndItsActionsDoNothing) {
  TestWorld& w = Open(R"json({"objects": [
    {"name": "SaveManager", "components": [{"type": "SaveManager"}]},
    {"name": "SaveManager2", "components": [{"type": "SaveManager"}]}]})json");
  SaveManager* first = w.FindObject("SaveManager")->GetComponent<SaveManager>();
  EXPECT_EQ(SaveManager::Instance.get(), first);
  w.Step();
  EXPECT_EQ(w.FindObject("SaveManager2"), nullptr);
  // A marker value: if do_DeleteSaved() cleared the file, it would be gone at the end.
  file().SaveInt("kept", 1);
  first->do_Save();
  first->do_Load();
  first->do_DeleteSaved();
  EXPECT_EQ(file().LoadInt("kept"), 1);
}

// The game's own scene: every entity has its own identifier, and the first focus change of a
// fresh install writes every key of the core and fleet savers; a relaunch restores them.
TEST(SavingLoadingTestGameSceneTest, FreshInstallSavesEveryKeyAndARelaunchRestoresThem) {
  RegisterCoreTestTypes();
  // Declared before the worlds, so it is destroyed after them and the directory object outlives
  // both runs.
  testing::TempDir data;
  TestWorldOptions options;
  options.data_dir = data.path();
  std::vector<std::string> keys;
  {
    TestWorld w(options);
    ASSERT_TRUE(w.LoadScene("game")) << Joined(Lines(w.log(), LogLevel::Error));
    w.Step();
    std::set<std::string> ids;
    for (SaveableEntity* e : w.engine().FindObjectsOfType<SaveableEntity>()) {
      EXPECT_EQ(e->id.size(), 36u) << e->gameObject().name();
      // insert() reports false for an identifier already in the set. Two entities with one
      // identifier would overwrite each other's keys.
      EXPECT_TRUE(ids.insert(e->id).second) << "shared identifier " << e->id;
      // Builds the expected keys from the identifiers found in the scene, so the test does not
      // depend on their values.
      auto add = [&](std::initializer_list<const char*> names) {
        for (const char* n : names) keys.push_back(e->id + n);
      };
      if (e->GetComponent<CurrencyData>())
        add({"Coins", "CoinMultiplier_Reward", "CoinMultiplier_Reward_Active", "Diamonds",
             "planetParts"});
      if (e->GetComponent<WeaponUpgradeManager>())
        add({"weaponDataLists", "GlobalDamageMultiplierLevel"});
      if (e->GetComponent<ShipManager>()) add({"SavedShips"});
      // Asking for the shared button type finds both the AddShip and the Merge button, which gives
      // the two button keys in the count below.
      if (e->GetComponent<PurchaseLevelButton>()) add({"buttonLevel"});
    }
    ASSERT_EQ(keys.size(), 10u);  // wallet 5, weapons 2, fleet 1, two buttons 1 each
    for (const auto& k : keys) EXPECT_FALSE(w.engine().saveFile().KeyExists(k)) << k;
    w.Find<CurrencyData>()->Coins = 1234;
    w.Find<Button_Merge>()->buttonLevel = 6;
    w.Focus(false);
    for (const auto& k : keys) EXPECT_TRUE(w.engine().saveFile().KeyExists(k)) << k;
    EXPECT_EQ(CountExact(w.log(), LogLevel::Info, "data saved"), 1);
  }
  TestWorld again(options);
  ASSERT_TRUE(again.LoadScene("game"));
  // Read without a step, so the values can only come from the restore during the load. The AddShip
  // level was never changed in the first run and must still be 0.
  EXPECT_EQ(again.Find<CurrencyData>()->Coins, LargeNumber(1234));
  EXPECT_EQ(again.Find<Button_Merge>()->buttonLevel, 6);
  EXPECT_EQ(again.Find<Button_AddShip>()->buttonLevel, 0);
}

// Damaged values in the game's own save: each is told once though the planet restores
// twice, and the first save after the load keeps a copy of the file as it was.
TEST(SavingLoadingTestGameSceneTest, DamagedValuesAreToldOnceAndKeptInACopy) {
  RegisterCoreTestTypes();
  testing::TempDir data;
  TestWorldOptions options;
  options.data_dir = data.path();
  const std::filesystem::path save = data.path() / "save.db";
  {
    TestWorld w(options);
    ASSERT_TRUE(w.LoadScene("game"));
    w.Step();
    w.Focus(false);
  }
  {
    sqlite3* db = nullptr;
    // The file is edited only after the first world has gone, and this connection is closed before
    // the second one opens the file.
    ASSERT_EQ(sqlite3_open(save.c_str(), &db), SQLITE_OK);
    // Every amount's mantissa becomes infinite; it used to read silently as 0.
    ASSERT_EQ(sqlite3_exec(db, "UPDATE entries SET number = 9e999 WHERE type = 'large_number'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  TestWorld w(options);
  ASSERT_TRUE(w.LoadScene("game"));
  w.Step(3);
  const auto errors = Lines(w.log(), LogLevel::Error);
  const std::set<std::string> distinct(errors.begin(), errors.end());
  // A repeated line would make the set smaller than the list, so equal sizes mean that nothing was
  // told twice.
  EXPECT_EQ(distinct.size(), errors.size()) << Joined(errors);
  int health = 0;
  for (const auto& e : errors) {
    EXPECT_NE(e.find("holds a damaged large_number value; read as absent"), std::string::npos) << e;
    if (e.find("currentHealth") != std::string::npos) ++health;
  }
  EXPECT_EQ(health, 1) << Joined(errors);
  EXPECT_GE(errors.size(), 4u) << Joined(errors);  // the wallet's amounts and the planet's health
  // Loading damaged values makes no copy by itself. It appears with the first save, which would
  // otherwise replace the only record of the damaged rows.
  EXPECT_FALSE(std::filesystem::exists(save.string() + ".damaged-1"));
  w.Focus(false);
  EXPECT_TRUE(std::filesystem::exists(save.string() + ".damaged-1"));
  EXPECT_EQ(CountExact(w.log(), LogLevel::Info, "data saved"), 1);
}

// Values that read well but that the game never writes: each is told once as damaged (the
// planet restores a second time), read as absent so the field keeps its value, and the
// first save keeps a copy of the file as it was.
struct NeverWrittenCase {
  const char* name;
  const char* key;  // the key's field name; every entity's key of that name is tampered with
  const char* set;  // SQL assignments to the row
  // The field as the game scene has it; read before and after the damaged load.
  std::function<std::string(TestWorld&)> field;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in messages
// instead of its raw bytes.
void PrintTo(const NeverWrittenCase& c, std::ostream* os) {
  *os << c.name;
}

// Both parts go into the text, so a change in either one makes the comparison fail.
std::string Amount(const LargeNumber& n) {
  return std::to_string(n.mantissa()) + "e" + std::to_string(n.exponent());
}

// Builds a JSON list in the form the weapon levels are stored in: Records(2, 5) gives
// [{"weaponLevel":5},{"weaponLevel":5}]. A count of 0 gives an empty list.
std::string Records(int count, int level) {
  std::string out = "[";
  for (int i = 0; i < count; ++i)
    out += (i ? ",{\"weaponLevel\":" : "{\"weaponLevel\":") + std::to_string(level) + "}";
  return out + "]";
}

std::string Ints(int count, int value) {
  std::string out = "[";
  for (int i = 0; i < count; ++i) out += (i ? "," : "") + std::to_string(value);
  return out + "]";
}

// Levels 2 and 5 give "2,5,". The trailing comma does no harm because the text is only compared
// with another from this function, and a changed number of weapons shows as well.
std::string Levels(TestWorld& w) {
  std::string out;
  for (const auto& l : w.Find<WeaponUpgradeManager>()->weaponDataLists)
    out += std::to_string(l.weaponLevel) + ",";
  return out;
}

// Reads both buttons together because the tampering matches every key that ends in "buttonLevel",
// so both rows are hit.
std::string ButtonLevels(TestWorld& w) {
  return std::to_string(w.Find<Button_AddShip>()->buttonLevel) + "," +
         std::to_string(w.Find<Button_Merge>()->buttonLevel);
}

// The table below keeps c_str() pointers into these strings. They must stay above it, since
// objects in one source file are initialised in order, and must not be changed, or the pointers
// would dangle.
const std::string kRecords13 = "text = '" + Records(13, 2) + "'";
const std::string kRecordNegative = "text = '[{\"weaponLevel\":-4}]'";
const std::string kShips1001 = "text = '" + Ints(1001, 1) + "'";

// In the SQL, 9e999 is beyond the range of a double and becomes infinity. SQLite has no stored
// form for "not a number" and keeps NULL instead, hence the NULL row. To add a case, give a key
// ending, the assignments and a reader that shows the field as text.
const NeverWrittenCase kNeverWritten[] = {
    {"NegativeCoins", "Coins", "number = -5, integer = 3",
     [](TestWorld& w) { return Amount(w.Find<CurrencyData>()->Coins); }},
    {"NegativeDiamonds", "Diamonds", "number = -1, integer = 0",
     [](TestWorld& w) { return Amount(w.Find<CurrencyData>()->Diamonds); }},
    {"NegativePlanetParts", "planetParts", "number = -2, integer = 0",
     [](TestWorld& w) { return Amount(w.Find<CurrencyData>()->planetParts); }},
    {"NegativeRewardFactor", "CoinMultiplier_Reward", "number = -0.5",
     [](TestWorld& w) { return std::to_string(w.Find<CurrencyData>()->CoinMultiplier_Reward); }},
    {"NotANumberRewardFactor", "CoinMultiplier_Reward", "number = NULL",
     [](TestWorld& w) { return std::to_string(w.Find<CurrencyData>()->CoinMultiplier_Reward); }},
    {"InfiniteRewardFactor", "CoinMultiplier_Reward", "number = 9e999",
     [](TestWorld& w) { return std::to_string(w.Find<CurrencyData>()->CoinMultiplier_Reward); }},
    {"NegativePowerLevel", "GlobalDamageMultiplierLevel", "integer = -3",
     [](TestWorld& w) {
       return std::to_string(w.Find<WeaponUpgradeManager>()->GlobalDamageMultiplierLevel);
     }},
    {"AbsurdPowerLevel", "GlobalDamageMultiplierLevel", "integer = 2000000000",
     [](TestWorld& w) {
       return std::to_string(w.Find<WeaponUpgradeManager>()->GlobalDamageMultiplierLevel);
     }},
    {"NegativeButtonLevel", "buttonLevel", "integer = -1", ButtonLevels},
    {"AbsurdButtonLevel", "buttonLevel", "integer = 2147483647", ButtonLevels},
    {"SpawnIndexWithoutAPool", "SpawnShipIndex", "integer = 40",
     [](TestWorld& w) { return std::to_string(w.Find<ShipsOnPlatform>()->SpawnShipIndex); }},
    {"NegativeSpawnIndex", "SpawnShipIndex", "integer = -1",
     [](TestWorld& w) { return std::to_string(w.Find<ShipsOnPlatform>()->SpawnShipIndex); }},
    {"MoreWeaponRecordsThanWeapons", "weaponDataLists", kRecords13.c_str(), Levels},
    {"NegativeWeaponLevel", "weaponDataLists", kRecordNegative.c_str(), Levels},
    {"MoreSavedShipsThanTheBound", "SavedShips", kShips1001.c_str(),
     [](TestWorld& w) {
       // The number of ships in orbit is read along with the saved list, so a refused list that
       // still put ships into orbit would be noticed.
       return std::to_string(w.Find<ShipManager>()->SavedShips.size()) + " " +
              std::to_string(w.Find<ShipManager>()->ShipsInOrbit.size());
     }},
};

class NeverWrittenValueTest : public ::testing::TestWithParam<NeverWrittenCase> {};

// Plays two runs on one directory: the first records the field and writes a good save, the rows
// are changed in between, and the second must end up with the recorded text again.
TEST_P(NeverWrittenValueTest, IsToldOnceReadAsAbsentAndKeptInACopy) {
  const NeverWrittenCase& c = GetParam();
  RegisterCoreTestTypes();
  testing::TempDir data;
  TestWorldOptions options;
  options.data_dir = data.path();
  const std::filesystem::path save = data.path() / "save.db";
  std::string before;
  {
    TestWorld w(options);
    ASSERT_TRUE(w.LoadScene("game"));
    w.Step();
    before = c.field(w);
    w.Focus(false);
  }
  int tampered = 0;
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(save.c_str(), &db), SQLITE_OK);
    // Keys end in the field name, so a leading % finds them whatever the identifier. With nothing
    // after the name, the pattern for "CoinMultiplier_Reward" does not also match
    // "CoinMultiplier_Reward_Active".
    const std::string sql =
        std::string("UPDATE entries SET ") + c.set + " WHERE key LIKE '%" + c.key + "'";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    // Must be read before the connection closes. It gives the number of rows just changed, which
    // is also the number of error lines expected later.
    tampered = sqlite3_changes(db);
    sqlite3_close(db);
  }
  // With no row changed, zero errors and an unchanged field would let the test pass without
  // testing anything.
  ASSERT_GE(tampered, 1);
  TestWorld w(options);
  ASSERT_TRUE(w.LoadScene("game"));
  w.Step(3);
  const auto errors = Lines(w.log(), LogLevel::Error);
  ASSERT_EQ(static_cast<int>(errors.size()), tampered) << Joined(errors);
  for (const auto& e : errors) {
    // The closing quote in the match pins the end of the key, so a longer key that merely contains
    // this name does not count.
    EXPECT_NE(e.find(std::string(c.key) + "\" holds"), std::string::npos) << e;
    EXPECT_NE(e.find("read as absent"), std::string::npos) << e;
  }
  EXPECT_EQ(c.field(w), before);
  w.Focus(false);
  EXPECT_TRUE(std::filesystem::exists(save.string() + ".damaged-1"));
  // The save after the damage must work without adding an error line, so the count is taken again.
  EXPECT_EQ(static_cast<int>(Lines(w.log(), LogLevel::Error).size()), tampered);
}

// Makes one test per table row, named after it. GoogleTest needs these names to be unique and made
// of letters, digits or underscores, so the first column has to keep to that.
INSTANTIATE_TEST_SUITE_P(Values, NeverWrittenValueTest, ::testing::ValuesIn(kNeverWritten),
                         [](const ::testing::TestParamInfo<NeverWrittenCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace valdrek::gamecore_test
