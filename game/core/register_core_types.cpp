/*
 * Registers the game core's types with the engine's content registration, each under a string name
 * equal to its class name. RegisterCoreTypes is the single entry point and runs five file-local
 * helpers, one for each area of the core. Each type goes in as a component, an asset or a record,
 * depending on the call used.
 */
#include "game/core/register_core_types.h"

#include "engine/content/registration.h"
#include "game/core/economy/currency_data.h"
#include "game/core/economy/item_data.h"
#include "game/core/economy/weapon_damage.h"
#include "game/core/economy/weapon_data.h"
#include "game/core/economy/weapon_data_list.h"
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
#include "game/core/lists/group_assisgn_random_name.h"
#include "game/core/saving/save_manager.h"
#include "game/core/saving/save_sample.h"
#include "game/core/saving/saveable_entity.h"
#include "game/core/saving/saving_loading_test.h"

namespace valdrek {

namespace {

// Mixes two kinds: XPData, WeaponData and ItemData are assets, while WeaponDamage and
// WeaponDataList are records.
void RegisterCurves() {
  RegisterAsset<XPData>("XPData");
  RegisterRecord<WeaponDamage>("WeaponDamage");
  RegisterAsset<WeaponData>("WeaponData");
  RegisterAsset<ItemData>("ItemData");
  RegisterRecord<WeaponDataList>("WeaponDataList");
}

// SavingLoadingTest drives the cycle: it finds the SaveableEntity objects, and each passes capture
// and restore on to the ISaveable components beside it.
void RegisterSaveCycle() {
  RegisterComponent<SaveableEntity>("SaveableEntity");
  RegisterComponent<SavingLoadingTest>("SavingLoadingTest");
  RegisterComponent<SaveSample>("SaveSample");
  RegisterComponent<SaveManager>("SaveManager");
  RegisterComponent<GroupAssisgnRandomName>("GroupAssisgnRandomName");
}

// These types also meet in saving: after a won level SavingLoadingTest reads GamePlayManager's
// flag and has GameManager store the level advance.
void RegisterLevelFlow() {
  RegisterComponent<LoadingSceneBar>("LoadingSceneBar");
  RegisterComponent<Scene0>("Scene0");
  RegisterComponent<GameManager>("GameManager");
  RegisterComponent<GamePlayManager>("GamePlayManager");
}

void RegisterEconomy() {
  RegisterComponent<CurrencyData>("CurrencyData");
  RegisterComponent<WeaponUpgradeManager>("WeaponUpgradeManager");
}

void RegisterSpawning() {
  RegisterComponent<PoolManager>("PoolManager");
  RegisterComponent<UI_DamageTextWorld>("UI_DamageTextWorld");
  RegisterComponent<UI_JumpToTarget>("UI_JumpToTarget");
  RegisterComponent<DespawnTimer>("DespawnTimer");
  RegisterComponent<Debris>("Debris");
  RegisterComponent<ParticleDespawn>("ParticleDespawn");
}

}  // namespace

// The helpers have internal linkage, so a new core type must be added to one of them, or to a new
// helper called here, to be registered through this function.
void RegisterCoreTypes() {
  RegisterSpawning();
  RegisterCurves();
  RegisterSaveCycle();
  RegisterLevelFlow();
  RegisterEconomy();
}

}  // namespace valdrek
