#pragma once
// Setup: the surface generator. Owns the carvable planet surface: takes impacts, and late
// in a frame with new impacts rebuilds the whole mesh from a fresh field sampling and the
// marching-cubes job, with normals, texture coordinates, colours and a new collider shape.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/economy/carvable_surface.h"
#include "game/planet/surface/colored_vertex.h"
#include "game/planet/surface/impact.h"
#include "game/planet/surface/occupancy_grid.h"
#include "game/planet/surface/surface_builder.h"
#include "game/planet/surface/surface_uv.h"

namespace valdrek {

class MarchingCubes;
class Material;
class MeshCollider;
class MeshFilter;
class MeshRenderer;
class Potential;
template <class T>
class TypeBuilder;

class Setup : public CarvableSurface {
 public:
  // The rebuild itself, with the welding and index lists of the mesh being built.
  SurfaceBuilder builder;
  Ref<MeshRenderer> meshR;
  Ref<MeshFilter> _meshFilter;
  Ref<GameObject> meshObject;
  Ref<MarchingCubes> marchingCubesScript;
  Ref<Potential> potential;
  bool debug = false;
  bool rotate = false;
  float rotateduration = 400;
  Vector3 planetScale{1, 1, 1};
  bool meshChanged = true;
  Ref<MeshCollider> _meshCollider;
  int nX = 10, nY = 10, nZ = 10;
  float gridSize = 1;
  float thresholdValue = 0.5f;
  Ref<Material> meshMaterial;
  bool vertexWelding = true;
  static constexpr int xSize = OccupancyGrid::xSize;
  static constexpr int ySize = OccupancyGrid::ySize;
  static constexpr int zSize = OccupancyGrid::zSize;
  int originalVolumePoints = 0;
  int volumePoints = 0;
  static constexpr float value = kUvSeamValue;
  static constexpr float thetaAdd = kUvThetaAdd;

  void Start() override;
  void LateUpdate() override;

  // Carves the surface (world-space impact); the rebuild follows late in the frame. Before
  // the start step there is no mesh object to place it in: dropped with an error line.
  void AddImpact(Impact impact);
  // The carve chain of a hit, as CarvableSurface tells it.
  int Carve(Vector3 start, Vector3 direction, float radius, float depth) override;
  void togglevertexWelding(bool toggle) { vertexWelding = toggle; }
  OccupancyGrid& OccupancyMesh();
  int ChangeOccupancyStatus(Vector3 position, float radius, bool status);

  static void Reflect(TypeBuilder<Setup>& t);

 private:
  void spawnObject();
  void UpdateMesh();
  void GenerateMesh();

  std::optional<OccupancyGrid> occupancy_;
};

}  // namespace valdrek
