#include "game/planet/surface/setup.h"

#include "engine/core/engine.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/weapon_upgrade_manager.h"
#include "game/planet/planet_layers.h"
#include "game/planet/planet_ring.h"
#include "game/planet/surface/marching_cubes.h"
#include "game/planet/surface/potential.h"
#include "game/planet/surface/set_property_block.h"
#include "game/planet/surface/surface_uv.h"

namespace valdrek {

void Setup::Start() {
  if (WeaponUpgradeManager::Instance) WeaponUpgradeManager::Instance->MeshGenerator = this;
  if (potential) potential->BuildScalarField(nX, nY, nZ, gridSize);
  if (!meshObject) spawnObject();
  const float half_radius = potential ? 0.5f * potential->sphereRadius : 0.0f;
  originalVolumePoints = volumePoints = ChangeOccupancyStatus(math::kZero, half_radius, true);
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
  volumePoints -= ChangeOccupancyStatus(impact.impactPosition, impact.impactPower, false);
  if (potential && meshObject) potential->AddImpact(impact, meshObject->transform());
  meshChanged = true;
}

void Setup::LateUpdate() {
  if (!meshChanged) return;
  UpdateMesh();
  GenerateMesh();
}

void Setup::UpdateMesh() {
  if (!potential || !marchingCubesScript) return;
  potential->BuildScalarField(nX, nY, nZ, gridSize);
  assembly.Clear();
  marchingCubesScript->GetVerticesFromField(potential->scalarField, thresholdValue);
}

void Setup::GenerateMesh() {
  if (!marchingCubesScript || !_meshFilter) {
    meshChanged = false;
    return;
  }
  marchingCubesScript->CompleteJob();
  assembly.CreateVertexIndexNormalListsFromTriangles(marchingCubesScript->triangleListModificationJob.Triangles(),
                                                     vertexWelding, thresholdValue);
  auto mesh = std::make_shared<Mesh>("Marching Cubes Mesh");
  mesh->SetVertices(assembly.vertexList);
  // More than 65,535 vertices: the mesh takes 32-bit indices instead of breaking.
  mesh->set_indexFormat(assembly.uses32BitIndices ? IndexFormat::UInt32 : IndexFormat::UInt16);
  mesh->SetTriangles(std::vector<uint32_t>(assembly.indexList.begin(), assembly.indexList.end()));
  mesh->SetNormals(NormalizedArrayFromList(assembly.normalList));
  // The filter drops its previous mesh here, and with it the memory of that mesh.
  _meshFilter->sharedMesh = mesh;
  if (mesh->vertexCount() > 0) {
    if (_meshCollider) {
      _meshCollider->set_sharedMesh(nullptr);
      _meshCollider->set_sharedMesh(mesh);
    }
    mesh->SetUVs(CalculateUVsZZZ(assembly.vertexList, value, thetaAdd));
    mesh->SetColors(assembly.VertexColors());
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

}  // namespace valdrek
