#include "game/planet/surface/setup.h"

#include <algorithm>
#include <utility>

#include "engine/content/registration.h"
#include "engine/core/engine.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/economy/weapon_upgrade_manager.h"
#include "game/planet/planet_layers.h"
#include "game/planet/planet_ring.h"
#include "game/planet/surface/marching_cubes.h"
#include "game/planet/surface/potential.h"
#include "game/planet/surface/set_property_block.h"

namespace valdrek {

void Setup::Start() {
  if (WeaponUpgradeManager::Instance) {
    WeaponUpgradeManager::Instance->MeshGenerator = this;
  } else {
    Debug::LogError("Setup on '" + gameObject().name() +
                    "': no WeaponUpgradeManager in the scene; hits cannot carve this surface");
  }
  if (!potential) {
    Debug::LogError("Setup on '" + gameObject().name() +
                    "': no potential set; no surface is built");
  }
  if (!marchingCubesScript) {
    Debug::LogError("Setup on '" + gameObject().name() +
                    "': no marchingCubesScript set; no surface is built");
  }
  if (potential) potential->BuildScalarField(nX, nY, nZ, gridSize);
  if (!meshObject) spawnObject();
  // Without a field there is no volume to mark.
  originalVolumePoints = volumePoints =
      potential ? ChangeOccupancyStatus(math::kZero, 0.5f * potential->sphereRadius, true) : 0;
}

void Setup::spawnObject() {
  GameObject& go = Engine::Current().CreateGameObject("Marching Cubes Mesh");
  meshObject = &go;
  _meshFilter = &go.AddComponent<MeshFilter>();
  MeshRenderer& r = go.AddComponent<MeshRenderer>();
  r.shadowCastingMode = ShadowCastingMode::Off;
  r.motionVectorGenerationMode = MotionVectorGenerationMode::ForceNoMotion;
  r.lightProbeUsage = LightProbeUsage::Off;
  if (meshMaterial) r.sharedMaterials = {meshMaterial};
  meshR = &r;
  go.AddComponent<SetPropertyBlock>();
  _meshCollider = &go.AddComponent<MeshCollider>();
  if (rotate) go.AddComponent<PlanetRotation>().rotatePlanet(rotateduration);
  go.set_layer(PlanetPieceLayer);
  go.transform().set_localScale(planetScale);
}

void Setup::AddImpact(Impact impact) {
  // The field stores impacts in the mesh object's frame, which exists from the start step on.
  if (!meshObject) {
    Debug::LogError("Setup on '" + gameObject().name() +
                    "': an impact came before the start step (no mesh object yet); it is dropped");
    return;
  }
  volumePoints -= ChangeOccupancyStatus(impact.impactPosition, impact.impactPower, false);
  if (potential) potential->AddImpact(impact, meshObject->transform());
  meshChanged = true;
}

int Setup::Carve(Vector3 start, Vector3 direction, float radius, float depth) {
  if (!(radius > 0)) return 0;
  const float now = Time::time();
  const float bound = std::max(2.0f * depth - radius, 0.0f);
  if (bound + radius == bound) {
    AddImpact(Impact(start, radius, now));
    return 1;
  }
  int count = 0;
  for (float offset = 0; offset <= bound; offset += radius) {
    AddImpact(Impact(start + direction * offset, radius, now));
    ++count;
  }
  return count;
}

void Setup::LateUpdate() {
  if (!meshChanged) return;
  // Before the start step (the inspector button) there is nothing to build into yet; the
  // first real late step still builds.
  if (!_meshFilter) return;
  if (!potential || !marchingCubesScript) {
    meshChanged = false;
    return;
  }
  UpdateMesh();
  GenerateMesh();
}

void Setup::UpdateMesh() {
  builder.UpdateMesh(*potential, *marchingCubesScript, nX, nY, nZ, gridSize, thresholdValue);
}

void Setup::GenerateMesh() {
  SurfaceMesh& built = builder.GenerateMesh(marchingCubesScript->triangleListModificationJob,
                                            vertexWelding, thresholdValue);
  // The mesh takes the arrays that the next rebuild writes anew, and copies of the vertices
  // and colours, which the polygoniser keeps for the rows that stay as they were.
  auto mesh = std::make_shared<Mesh>("Marching Cubes Mesh");
  mesh->SetVertices(built.vertices);
  // More than 65,535 vertices: the mesh takes 32-bit indices instead of breaking.
  mesh->set_indexFormat(built.uses32BitIndices ? IndexFormat::UInt32 : IndexFormat::UInt16);
  mesh->SetTriangles(std::move(built.indices));
  mesh->SetNormals(std::move(built.normals));
  // The filter drops its previous mesh here; once the collider lets go of it too, its
  // memory is released.
  _meshFilter->sharedMesh = mesh;
  if (mesh->vertexCount() > 0) {
    mesh->SetUVs(std::move(built.uv));
    mesh->SetColors(built.colors);
    if (_meshCollider) {
      _meshCollider->set_sharedMesh(nullptr);
      // With the polygoniser's grid of triangles, for the mesh as it now stands: the collider
      // is ready without a tree.
      _meshCollider->set_sharedMesh(mesh, built.triangleGrid);
    }
  }
  meshChanged = false;
}

OccupancyGrid& Setup::OccupancyMesh() {
  if (!occupancy_) occupancy_.emplace(nX, nY, nZ);
  return *occupancy_;
}

int Setup::ChangeOccupancyStatus(Vector3 position, float radius, bool status) {
  return OccupancyMesh().ChangeOccupancyStatus(position, radius, status);
}

void Setup::Reflect(TypeBuilder<Setup>& t) {
  t.Field("marchingCubesScript", &Setup::marchingCubesScript)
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

}  // namespace valdrek
