/*
 * Describes the planet's components to the engine's registration layer: a call gives a type its
 * string name, then chains fields and callable methods as pairs of name and member pointer.
 * RegisterPlanetTypes is the entry point and ends by calling the file-local RegisterSurfaceTypes,
 * which covers the surface generator. The names are literals, so renaming a C++ member leaves its
 * registered name as it was.
 */
#include "game/planet/register_planet_types.h"

#include "engine/content/registration.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/economy/xp_data.h"
#include "game/planet/do_damage.h"
#include "game/planet/light_source.h"
#include "game/planet/planet_health.h"
#include "game/planet/planet_pieces.h"
#include "game/planet/planet_ring.h"
#include "game/planet/surface/marching_cubes.h"
#include "game/planet/surface/potential.h"
#include "game/planet/surface/set_property_block.h"
#include "game/planet/surface/setup.h"

namespace valdrek {

namespace {
void RegisterSurfaceTypes() {
  // Impact is a plain struct, not a Component, so it goes through RegisterRecord; Potential's
  // impacts list holds elements of this type.
  RegisterRecord<Impact>("Impact")
      .Field("impactPosition", &Impact::impactPosition)
      .Field("impactPower", &Impact::impactPower)
      .Field("timeOfImpact", &Impact::timeOfImpact);
  RegisterComponent<Potential>("Potential")
      .Field("impacts", &Potential::impacts)
      .Field("sphereCenter", &Potential::sphereCenter)
      .Field("sphereRadius", &Potential::sphereRadius);
  // nX, nY and nZ are left out: GetVerticesFromField copies them from setup on each run that has
  // one.
  RegisterComponent<MarchingCubes>("MarchingCubes")
      .Field("setup", &MarchingCubes::setup)
      .Field("potential", &MarchingCubes::potential);
  RegisterComponent<SetPropertyBlock>("SetPropertyBlock");
  // The field handed to MarchingCubes must hold as many samples as nX, nY and nZ give, or the
  // rebuild gets no triangles.
  RegisterComponent<Setup>("Setup")
      .Field("marchingCubesScript", &Setup::marchingCubesScript)
      .Field("potential", &Setup::potential)
      .Field("debug", &Setup::debug)
      .Field("rotate", &Setup::rotate)
      .Field("rotateduration", &Setup::rotateduration)
      .Field("planetScale", &Setup::planetScale)
      .Field("nX", &Setup::nX)
      .Field("nY", &Setup::nY)
      .Field("nZ", &Setup::nZ)
      .Field("gridSize", &Setup::gridSize)
      .Field("thresholdValue", &Setup::thresholdValue)
      .Field("meshMaterial", &Setup::meshMaterial)
      .Field("vertexWelding", &Setup::vertexWelding)
      .Method("togglevertexWelding", &Setup::togglevertexWelding)
      // The inspector's two buttons: the start step and the late-frame step on demand.
      .Method("RunStartStep", &Setup::Start)
      .Method("RunLateFrameStep", &Setup::LateUpdate);
}
}  // namespace

void RegisterPlanetTypes() {
  RegisterComponent<PlanetHealth>("PlanetHealth")
      .Field("maxHealth", &PlanetHealth::maxHealth)
      .Field("currentHealth", &PlanetHealth::currentHealth)
      .Field("PlanetTemplate", &PlanetHealth::PlanetTemplate)
      .Field("saveRemovedPieces", &PlanetHealth::saveRemovedPieces)
      .Field("planetData", &PlanetHealth::planetData)
      .Field("planetLevel", &PlanetHealth::planetLevel)
      .Field("hasWon", &PlanetHealth::hasWon)
      .Field("planetPieces", &PlanetHealth::planetPieces)
      .Field("nuclearExplosion", &PlanetHealth::nuclearExplosion)
      .Field("newPlanetMat", &PlanetHealth::newPlanetMat)
      .Field("replaceMat", &PlanetHealth::replaceMat);
  // The registered replaceOuterMat is bound to replaceOuterMatWithTest, which needs no argument
  // and passes test. addToList and meshRendererList append, so running either twice lists the same
  // entries twice.
  RegisterComponent<PlanetPieces>("PlanetPieces")
      .Field("planetPieces", &PlanetPieces::planetPieces)
      .Field("meshRenderersWithOuterMat", &PlanetPieces::meshRenderersWithOuterMat)
      .Field("outerMat", &PlanetPieces::outerMat)
      .Field("test", &PlanetPieces::test)
      .Method("addToList", &PlanetPieces::addToList)
      .Method("meshRendererList", &PlanetPieces::meshRendererList)
      .Method("replaceOuterMat", &PlanetPieces::replaceOuterMatWithTest);
  RegisterComponent<DoDamage>("DoDamage");
  // rotateMode can be set for this type alone; RingParentRotate and Core pass FastBeyond360 in
  // code, and PlanetRotation passes LocalAxisAdd.
  RegisterComponent<PlanetRing>("PlanetRing")
      .Field("duration", &PlanetRing::duration)
      .Field("rotationTarget", &PlanetRing::rotationTarget)
      .Field("rotateMode", &PlanetRing::rotateMode)
      .Field("orbitRotationTarget", &PlanetRing::orbitRotationTarget)
      .Field("orbitPositionTarget", &PlanetRing::orbitPositionTarget);
  RegisterComponent<RingParentRotate>("RingParentRotate")
      .Field("duration", &RingParentRotate::duration)
      .Field("rotationTarget", &RingParentRotate::rotationTarget);
  // coreModelT may stay empty: Core::Start then starts no spin.
  RegisterComponent<Core>("Core")
      .Field("coreModelT", &Core::coreModelT)
      .Field("duration", &Core::duration)
      .Field("rotationTarget", &Core::rotationTarget);
  // rotationTarget is not registered, so it keeps its default of 360 about y unless code changes
  // it; a _rotateDuration of 0 or less starts no spin.
  RegisterComponent<PlanetRotation>("PlanetRotation")
      .Field("_rotateDuration", &PlanetRotation::_rotateDuration);
  RegisterComponent<LightSource>("LightSource").Field("Sun", &LightSource::Sun);
  RegisterSurfaceTypes();
}

}  // namespace valdrek
