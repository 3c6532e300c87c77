/*
 * Registers the fleet's component types with the engine's content layer, pairing a name string
 * with a member pointer for each field and method. The strings are independent of the C++
 * identifiers: renaming a member does not change its registered name. Members that the components
 * work out at run time, such as the current price, are left out. Only the merge manager adds a
 * validation step.
 */
#include "game/fleet/register_fleet_types.h"

#include <string>

#include "engine/content/registration.h"
#include "engine/particles/particle_system.h"
#include "engine/pool/template_pool.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/economy/xp_data.h"
#include "game/fleet/button_add_ship.h"
#include "game/fleet/button_merge.h"
#include "game/fleet/button_power.h"
#include "game/fleet/button_upgrade_ship.h"
#include "game/fleet/merge_manager.h"
#include "game/fleet/ship_add_path.h"
#include "game/fleet/ship_manager.h"
#include "game/fleet/ships_fx.h"
#include "game/fleet/ships_on_platform.h"
#include "game/planet/planet_ring.h"
#include "game/weapons/weapon_fire.h"

namespace valdrek {

// The types are registered when this is called, so the call has to come before content that uses
// them is read.
void RegisterFleetTypes() {
  // The merge bookkeeping, mergeStarted and mergedShipSpawned, is called straight from
  // MergeManager and has no entry here.
  RegisterComponent<ShipManager>("ShipManager")
      .Field("SavedShips", &ShipManager::SavedShips)
      .Field("shipsOnPlatform", &ShipManager::shipsOnPlatform);
  RegisterComponent<ShipsFX>("ShipsFX")
      .Field("orbitScale", &ShipsFX::orbitScale)
      .Field("launchParticleSystems", &ShipsFX::launchParticleSystems)
      .Field("weaponFire", &ShipsFX::weaponFire);
  // Registers the path settings together with one method, which can then be reached by name.
  RegisterComponent<ShipAddPath>("ShipAddPath")
      .Field("shipT", &ShipAddPath::shipT)
      .Field("duration", &ShipAddPath::duration)
      .Field("pathWaypoints", &ShipAddPath::pathWaypoints)
      .Field("pathType", &ShipAddPath::pathType)
      .Field("pathMode", &ShipAddPath::pathMode)
      .Field("resolution", &ShipAddPath::resolution)
      .Field("ease", &ShipAddPath::ease)
      .Method("DoFollowPathTEST", &ShipAddPath::DoFollowPathTEST);
  // LaunchNewShip and AddToQueue can be reached by name. LaunchMergedShip is not listed:
  // MergeManager calls it directly when the merged ship has finished its spin.
  RegisterComponent<ShipsOnPlatform>("ShipsOnPlatform")
      .Field("PlatformSpawnPos", &ShipsOnPlatform::PlatformSpawnPos)
      .Field("TargetPos", &ShipsOnPlatform::TargetPos)
      .Field("movementDuration", &ShipsOnPlatform::movementDuration)
      .Field("queueSpacing", &ShipsOnPlatform::queueSpacing)
      .Field("shipCount", &ShipsOnPlatform::shipCount)
      .Field("shipAddPath", &ShipsOnPlatform::shipAddPath)
      .Field("flyDuration", &ShipsOnPlatform::flyDuration)
      .Field("pathType", &ShipsOnPlatform::pathType)
      .Field("pathMode", &ShipsOnPlatform::pathMode)
      .Field("resolution", &ShipsOnPlatform::resolution)
      .Field("ease", &ShipsOnPlatform::ease)
      .Field("planetRings", &ShipsOnPlatform::planetRings)
      .Field("jumpTime", &ShipsOnPlatform::jumpTime)
      .Field("SpawnShipIndex", &ShipsOnPlatform::SpawnShipIndex)
      .Field("isTesting", &ShipsOnPlatform::isTesting)
      .Method("LaunchNewShip", &ShipsOnPlatform::LaunchNewShip)
      .Method("AddToQueue", &ShipsOnPlatform::AddToQueue);
  // hasShipsToMerge and poolManager are not registered, because the first is recomputed in every
  // late update and the second is fetched in Start.
  RegisterComponent<MergeManager>("MergeManager")
      .Field("shipManager", &MergeManager::shipManager)
      .Field("mergePointTarget", &MergeManager::mergePointTarget)
      .Field("mergeTravelDuration", &MergeManager::mergeTravelDuration)
      .Field("mergePointMid", &MergeManager::mergePointMid)
      .Field("shipsOnPlatform", &MergeManager::shipsOnPlatform)
      .Field("mergePointPool", &MergeManager::mergePointPool)
      .Field("mergeParticles", &MergeManager::mergeParticles)
      .Method("Do_Merge", &MergeManager::Do_Merge)
      .Validate([](const MergeManager& m) -> std::string {
        // Matches the guard in MergeList, which gives up silently below three slots; here the same
        // shortage gets a message.
        if (m.mergePointTarget.size() >= 3) return "";
        // Two slots read "mergePointTarget holds 2 slots; a merge gathers three ships".
        return "mergePointTarget holds " + std::to_string(m.mergePointTarget.size()) +
               " slots; a merge gathers three ships";
      });
  // costValue is left out because it is recomputed from buttonData and buttonLevel. OnEnable
  // already attaches doButtonClick to the button, so binding the registered method to the same
  // click as well would buy twice per press.
  RegisterComponent<Button_AddShip>("Button_AddShip")
      .Field("costText", &Button_AddShip::costText)
      .Field("button", &Button_AddShip::button)
      .Field("buttonData", &Button_AddShip::buttonData)
      .Field("buttonClickEvent", &Button_AddShip::buttonClickEvent)
      .Field("buttonLevel", &Button_AddShip::buttonLevel)
      .Method("doButtonClick", &Button_AddShip::doButtonClick);
  // Same set as the add-ship button plus mergeManager. Without that reference the button is never
  // pressable.
  RegisterComponent<Button_Merge>("Button_Merge")
      .Field("costText", &Button_Merge::costText)
      .Field("button", &Button_Merge::button)
      .Field("buttonData", &Button_Merge::buttonData)
      .Field("buttonClickEvent", &Button_Merge::buttonClickEvent)
      .Field("mergeManager", &Button_Merge::mergeManager)
      .Field("buttonLevel", &Button_Merge::buttonLevel)
      .Method("doButtonClick", &Button_Merge::doButtonClick);
  // The registered buttonLevel is where pricing starts in each scene, since the save driver does
  // not reach this button.
  RegisterComponent<Button_Power>("Button_Power")
      .Field("costText", &Button_Power::costText)
      .Field("button", &Button_Power::button)
      .Field("buttonData", &Button_Power::buttonData)
      .Field("buttonClickEvent", &Button_Power::buttonClickEvent)
      .Field("buttonLevel", &Button_Power::buttonLevel)
      .Method("doButtonClick", &Button_Power::doButtonClick);
  // Has no click event, unlike the other three buttons: the purchase goes directly to the upgrade
  // manager, and buttonData supplies the weapon index as well as the price and the ship name.
  RegisterComponent<Button_UpgradeShip>("Button_UpgradeShip")
      .Field("costText", &Button_UpgradeShip::costText)
      .Field("levelText", &Button_UpgradeShip::levelText)
      .Field("shipNameText", &Button_UpgradeShip::shipNameText)
      .Field("progressText", &Button_UpgradeShip::progressText)
      .Field("button", &Button_UpgradeShip::button)
      .Field("buttonData", &Button_UpgradeShip::buttonData)
      .Field("progressBar", &Button_UpgradeShip::progressBar)
      .Field("buttonLevel", &Button_UpgradeShip::buttonLevel)
      .Method("doButtonClick", &Button_UpgradeShip::doButtonClick);
}

}  // namespace valdrek
