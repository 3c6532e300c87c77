/*
 * Registers the planet's types with the content system, each under a string equal to its class
 * name. RegisterPlanetTypes is the single entry point and calls the file-local helper for the
 * surface types.
 */
#include "game/planet/register_planet_types.h"

#include "engine/content/registration.h"
#include "game/planet/do_damage.h"
#include "game/planet/light_source.h"
#include "game/planet/planet_health.h"
#include "game/planet/planet_pieces.h"
#include "game/planet/planet_ring.h"
#include "game/planet/surface/impact.h"
#include "game/planet/surface/marching_cubes.h"
#include "game/planet/surface/potential.h"
#include "game/planet/surface/set_property_block.h"
#include "game/planet/surface/setup.h"

namespace valdrek {

namespace {
void RegisterSurfaceTypes() {
  // Impact is a plain struct rather than a Component, hence a record registration.
  RegisterRecord<Impact>("Impact");
  RegisterComponent<Potential>("Potential");
  RegisterComponent<MarchingCubes>("MarchingCubes");
  RegisterComponent<SetPropertyBlock>("SetPropertyBlock");
  RegisterComponent<Setup>("Setup");
}
}  // namespace

void RegisterPlanetTypes() {
  RegisterComponent<PlanetHealth>("PlanetHealth");
  RegisterComponent<PlanetPieces>("PlanetPieces");
  // DoDamage declares no Reflect of its own; its values are written by each carving hit.
  RegisterComponent<DoDamage>("DoDamage");
  RegisterComponent<PlanetRing>("PlanetRing");
  RegisterComponent<RingParentRotate>("RingParentRotate");
  RegisterComponent<Core>("Core");
  RegisterComponent<PlanetRotation>("PlanetRotation");
  RegisterComponent<LightSource>("LightSource");
  RegisterSurfaceTypes();
}

}  // namespace valdrek
