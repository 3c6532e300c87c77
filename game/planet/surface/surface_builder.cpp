#include "game/planet/surface/surface_builder.h"

#include "game/planet/surface/surface_uv.h"

namespace valdrek {

const SurfaceMesh& SurfaceBuilder::Rebuild(const SurfaceSettings& s,
                                           std::span<const Impact> impacts) {
  fieldJob_.Prepare(s.nX, s.nY, s.nZ, s.gridSize, s.sphereCenter, s.sphereRadius, impacts);
  fieldJob_.Run(field_);
  triangleJob_.Prepare(field_, s.nX, s.nY, s.nZ, impacts, s.thresholdValue);
  const std::vector<ColoredTriangle>& triangles = triangleJob_.Run();

  assembly_.Clear();
  assembly_.CreateVertexIndexNormalListsFromTriangles(triangles, s.vertexWelding, s.thresholdValue);
  mesh_.triangleCount = triangles.size();
  mesh_.uses32BitIndices = assembly_.uses32BitIndices;
  mesh_.vertices.assign(assembly_.vertexList.begin(), assembly_.vertexList.end());
  mesh_.indices.assign(assembly_.indexList.begin(), assembly_.indexList.end());
  NormalizedArrayFromList(assembly_.normalList, mesh_.normals);
  assembly_.VertexColors(mesh_.colors);
  CalculateUVsZZZ(assembly_.vertexList, mesh_.uv);
  return mesh_;
}

SurfaceMesh BuildSurfaceMesh(const SurfaceSettings& settings, std::span<const Impact> impacts) {
  SurfaceBuilder builder;
  return builder.Rebuild(settings, impacts);
}

}  // namespace valdrek
