/*
 * Runs each module's registration function in the order listed, once per process, however many
 * callers ask.
 */
#include "game/register_game_types.h"

#include "game/core/register_core_types.h"
#include "game/fleet/register_fleet_types.h"
#include "game/planet/register_planet_types.h"
#include "game/presentation/register_presentation_types.h"
#include "game/services/register_services_types.h"
#include "game/testbench/register_testbench_types.h"
#include "game/weapons/register_weapons_types.h"

namespace valdrek {

void RegisterGameTypes() {
  // The language initialises a local static once, even if threads race to the first call, so later
  // calls skip the whole lambda.
  static const bool done = [] {
    RegisterCoreTypes();
    RegisterPlanetTypes();
    RegisterWeaponsTypes();
    RegisterFleetTypes();
    RegisterPresentationTypes();
    RegisterServicesTypes();
    RegisterTestbenchTypes();
    return true;
  }();
  (void)done;
}

}  // namespace valdrek
