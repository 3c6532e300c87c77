/*
 * Tells the engine's content layer which game core types exist, giving each a text name and
 * pairing further names with member pointers for its fields and methods. Components, assets and
 * records each have their own registration call, and three curve assets also carry a validation
 * function. RegisterCoreTypes is the single entry point and runs one helper per area. The names
 * are plain strings, so renaming a C++ member does not change the name it is registered under.
 */
#include "game/core/register_core_types.h"

#include "engine/content/registration.h"
#include "engine/pool/template_pool.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/economy/carvable_surface.h"
#include "game/core/economy/currency_data.h"
#include "game/core/economy/item_data.h"
#include "game/core/economy/purchase_level.h"
#include "game/core/economy/weapon_data.h"
#include "game/core/economy/weapon_upgrade_manager.h"
#include "game/core/economy/xp_data.h"
#include "game/core/feedback/debris.h"
#include "game/core/feedback/despawn_timer.h"
#include "game/core/feedback/particle_despawn.h"
#include "game/core/feedback/pool_manager.h"
#include "game/core/feedback/ui_damage_text_world.h"
#include "game/core/feedback/ui_jump_to_target.h"
#include "game/core/level/game_manager.h"
#include "game/core/level/game_play_manager.h"
#include "game/core/level/loading_scene_bar.h"
#include "game/core/level/scene0.h"
#include "game/core/level/win_reset.h"
#include "game/core/lists/group_assisgn_random_name.h"
#include "game/core/saving/save_manager.h"
#include "game/core/saving/save_sample.h"
#include "game/core/saving/saveable_entity.h"
#include "game/core/saving/saving_loading_test.h"

namespace valdrek {

namespace {

// The three assets here share additionMultiplier, powerMultiplier, divisionMultiplier and
// startValue; XPData and WeaponData add startingLevel, which ItemData does not register. A field
// added to one of these types stays unknown to the content layer until it gets its own Field line.
void RegisterCurves() {
  RegisterAsset<XPData>("XPData")
      .Field("additionMultiplier", &XPData::additionMultiplier)
      .Field("powerMultiplier", &XPData::powerMultiplier)
      .Field("divisionMultiplier", &XPData::divisionMultiplier)
      .Field("startValue", &XPData::startValue)
      .Field("startingLevel", &XPData::startingLevel)
      .Field("shipName", &XPData::shipName)
      .Field("weaponIndex", &XPData::weaponIndex)
      .Validate([](const XPData& d) {
        // The validator answers with a message, and an empty string means there is no complaint.
        // Just an exact 0 is reported; a negative divisor passes like any other nonzero value.
        return d.divisionMultiplier == 0 ? std::string("divisionMultiplier must not be 0")
                                         : std::string();
      });
  // A record, unlike the assets around it, and registered without a validator. The strings copy
  // the members' uneven spelling, so ToAdd_depth has a small d beside Damage_Depth.
  RegisterRecord<WeaponDamage>("WeaponDamage")
      .Field("Damage_Radius", &WeaponDamage::Damage_Radius)
      .Field("Damage_Depth", &WeaponDamage::Damage_Depth)
      .Field("ToAdd_Radius", &WeaponDamage::ToAdd_Radius)
      .Field("ToAdd_depth", &WeaponDamage::ToAdd_depth);
  RegisterAsset<WeaponData>("WeaponData")
      .Field("weaponName", &WeaponData::weaponName)
      .Field("weaponDamages", &WeaponData::weaponDamages)
      .Field("additionMultiplier", &WeaponData::additionMultiplier)
      .Field("powerMultiplier", &WeaponData::powerMultiplier)
      .Field("divisionMultiplier", &WeaponData::divisionMultiplier)
      .Field("startValue", &WeaponData::startValue)
      .Field("startingLevel", &WeaponData::startingLevel)
      .Validate([](const WeaponData& d) {
        return d.divisionMultiplier == 0 ? std::string("divisionMultiplier must not be 0")
                                         : std::string();
      });
  RegisterAsset<ItemData>("ItemData")
      .Field("additionMultiplier", &ItemData::additionMultiplier)
      .Field("powerMultiplier", &ItemData::powerMultiplier)
      .Field("divisionMultiplier", &ItemData::divisionMultiplier)
      .Field("startValue", &ItemData::startValue)
      .Validate([](const ItemData& d) {
        return d.divisionMultiplier == 0 ? std::string("divisionMultiplier must not be 0")
                                         : std::string();
      });
  RegisterRecord<WeaponDataList>("WeaponDataList")
      .Field("weaponLevel", &WeaponDataList::weaponLevel);
}

void RegisterSaveCycle() {
  // The id has to come from content or from GenerateID, because Awake logs an error when it is
  // blank. Saved fields are keyed by this id followed by the field's key name, so generating a new
  // id leaves values saved under the old one unmatched.
  RegisterComponent<SaveableEntity>("SaveableEntity")
      .Field("id", &SaveableEntity::id)
      .Method("GenerateID", &SaveableEntity::GenerateID);
  // SaveData is also called directly by GameManager::LoadLevel just before a reload, so a change
  // to it affects level changes as well as whatever calls it by name.
  RegisterComponent<SavingLoadingTest>("SavingLoadingTest")
      .Field("isPaused", &SavingLoadingTest::isPaused)
      .Method("SaveData", &SavingLoadingTest::SaveData)
      .Method("LoadData", &SavingLoadingTest::LoadData)
      .Method("ClearData", &SavingLoadingTest::ClearData);
  // Registered by name alone, as it has no fields of its own and its capture and restore do
  // nothing.
  RegisterComponent<SaveSample>("SaveSample");
  RegisterComponent<SaveManager>("SaveManager")
      .Method("do_Save", &SaveManager::do_Save)
      .Method("do_Load", &SaveManager::do_Load)
      .Method("do_DeleteSaved", &SaveManager::do_DeleteSaved);
  // assignRandomNames skips empty entries and replaces the id of each remaining entity, including
  // ids that existing saves already use.
  RegisterComponent<GroupAssisgnRandomName>("GroupAssisgnRandomName")
      .Field("saveableEntities", &GroupAssisgnRandomName::saveableEntities)
      .Method("assignRandomNames", &GroupAssisgnRandomName::assignRandomNames);
}

void RegisterLevelFlow() {
  // LoadScene takes a scene build index, so a caller by name has to supply one. LoadSceneAsync is
  // left unregistered because it is the routine that LoadScene starts.
  RegisterComponent<LoadingSceneBar>("LoadingSceneBar")
      .Field("loadingScenePanel", &LoadingSceneBar::loadingScenePanel)
      .Field("loadingBar", &LoadingSceneBar::loadingBar)
      .Method("LoadScene", &LoadingSceneBar::LoadScene);
  // nextSceneNumber is passed to the loader as a build index and is 0 when content leaves it
  // unset. Without loadingSceneBar, loadNextScene waits its half second and loads nothing.
  RegisterComponent<Scene0>("Scene0")
      .Field("loadingSceneBar", &Scene0::loadingSceneBar)
      .Field("nextSceneNumber", &Scene0::nextSceneNumber)
      .Method("loadNextScene", &Scene0::loadNextScene);
  // Flags such as gameStarted, gameOver and hasHitRestart are run-time state and are not
  // registered. LevelNumber and levelPathNumber are, but content values for them matter in test
  // mode only, since SpawnNewLevel otherwise overwrites both from the preferences.
  RegisterComponent<GameManager>("GameManager")
      .Field("maxLevelNumber", &GameManager::maxLevelNumber)
      .Field("isTestingSpawnLevel", &GameManager::isTestingSpawnLevel)
      .Field("spawnLevel", &GameManager::spawnLevel)
      .Field("LevelNumber", &GameManager::LevelNumber)
      .Field("levelPathNumber", &GameManager::levelPathNumber)
      .Field("currentLevelText", &GameManager::currentLevelText)
      .Field("nextLevelLoadDelay", &GameManager::nextLevelLoadDelay)
      .Field("blackFade", &GameManager::blackFade)
      .Field("loadingSceneBar", &GameManager::loadingSceneBar)
      .Method("StartGame", &GameManager::StartGame)
      .Method("NextLevel", &GameManager::NextLevel)
      .Method("LostGame", &GameManager::LostGame);
  // The three events are fields, so content can bind listeners to them, while the started, won and
  // lost flags stay internal. shipManager refers to the abstract WinReset, which cannot be
  // instantiated itself; the object assigned must be a component derived from it.
  RegisterComponent<GamePlayManager>("GamePlayManager")
      .Field("levelStartEvent", &GamePlayManager::levelStartEvent)
      .Field("levelWonEvent", &GamePlayManager::levelWonEvent)
      .Field("levelLostEvent", &GamePlayManager::levelLostEvent)
      .Field("planetHealthBar", &GamePlayManager::planetHealthBar)
      .Field("healthText", &GamePlayManager::healthText)
      .Field("shipManager", &GamePlayManager::shipManager)
      .Field("button_AddShip", &GamePlayManager::button_AddShip)
      .Field("button_Merge", &GamePlayManager::button_Merge)
      .Method("StartGame", &GamePlayManager::StartGame)
      .Method("levelWon", &GamePlayManager::levelWon)
      .Method("levelLost", &GamePlayManager::levelLost);
}

void RegisterEconomy() {
  // Registering a field exposes it to content but does not save it; saving goes through a
  // component's CaptureState and RestoreState.
  RegisterComponent<CurrencyData>("CurrencyData")
      .Field("Coins", &CurrencyData::Coins)
      .Field("CoinMultiplier_Reward", &CurrencyData::CoinMultiplier_Reward)
      .Field("CoinMultiplier_Reward_Active", &CurrencyData::CoinMultiplier_Reward_Active)
      .Field("Diamonds", &CurrencyData::Diamonds)
      .Field("planetParts", &CurrencyData::planetParts)
      .Method("AddTestCoins", &CurrencyData::AddTestCoins)
      .Method("deleteSave", &CurrencyData::deleteSave);
  RegisterComponent<WeaponUpgradeManager>("WeaponUpgradeManager")
      .Field("weaponDataLists", &WeaponUpgradeManager::weaponDataLists)
      .Field("weaponData", &WeaponUpgradeManager::weaponData)
      .Field("damageData", &WeaponUpgradeManager::damageData)
      .Field("incomeData", &WeaponUpgradeManager::incomeData)
      .Field("GlobalDamageMultiplierLevel", &WeaponUpgradeManager::GlobalDamageMultiplierLevel)
      .Field("DamageMultiplierToAdd", &WeaponUpgradeManager::DamageMultiplierToAdd)
      .Field("damageMultiplierText", &WeaponUpgradeManager::damageMultiplierText)
      .Field("diamondChance", &WeaponUpgradeManager::diamondChance)
      .Method("AddShipLevel", &WeaponUpgradeManager::AddShipLevel)
      .Method("AddToDamageMultiplier", &WeaponUpgradeManager::AddToDamageMultiplier);
}

void RegisterSpawning() {
  // The density, force and scale limits are registered as separate minimum and maximum fields, so
  // content has to set both ends of each pair consistently.
  RegisterComponent<PoolManager>("PoolManager")
      .Field("pool_ships", &PoolManager::pool_ships)
      .Field("missileExplosion", &PoolManager::missileExplosion)
      .Field("debrisPool", &PoolManager::debrisPool)
      .Field("minDebrisDensity", &PoolManager::minDebrisDensity)
      .Field("maxDebrisDensity", &PoolManager::maxDebrisDensity)
      .Field("minDebrisForce", &PoolManager::minDebrisForce)
      .Field("maxDebrisForce", &PoolManager::maxDebrisForce)
      .Field("minScale", &PoolManager::minScale)
      .Field("maxScale", &PoolManager::maxScale)
      .Field("uiParent", &PoolManager::uiParent)
      .Field("diamondTarget", &PoolManager::diamondTarget)
      .Field("coinTarget", &PoolManager::coinTarget)
      .Field("planetDamageText", &PoolManager::planetDamageText)
      .Field("incomeText", &PoolManager::incomeText)
      .Field("diamond", &PoolManager::diamond)
      .Field("coin", &PoolManager::coin)
      .Field("cam", &PoolManager::cam);
  RegisterComponent<UI_DamageTextWorld>("UI_DamageTextWorld")
      .Field("text", &UI_DamageTextWorld::text);
  // This type and ParticleDespawn register a name alone, so content can attach them but has no
  // fields to set on them.
  RegisterComponent<UI_JumpToTarget>("UI_JumpToTarget");
  RegisterComponent<DespawnTimer>("DespawnTimer")
      .Field("delayDespawn", &DespawnTimer::delayDespawn)
      .Field("dontAutoDespawn", &DespawnTimer::dontAutoDespawn)
      .Method("despawn", &DespawnTimer::despawn);
  RegisterComponent<Debris>("Debris").Method("DelayedDespawn", &Debris::DelayedDespawn);
  RegisterComponent<ParticleDespawn>("ParticleDespawn");
}

}  // namespace

// The helpers have internal linkage, so this is the one way to reach them: a new helper takes
// effect only once it is called here. Run this before loading content that names any of these
// types.
void RegisterCoreTypes() {
  RegisterSpawning();
  RegisterCurves();
  RegisterSaveCycle();
  RegisterLevelFlow();
  RegisterEconomy();
}

}  // namespace valdrek
