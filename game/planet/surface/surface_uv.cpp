/*
 * Maps each vertex to longitude and latitude around the centroid of all vertices. The sum runs on
 * one thread, then the vertices are mapped in parallel, each writing its own element.
 */
#include "game/planet/surface/surface_uv.h"

#include <cmath>

#include "engine/jobs/jobs.h"

namespace valdrek {

namespace {

constexpr int64_t kVerticesPerChunk = 2048;
// 2 pi and pi rounded to single precision.
constexpr float kTwoPi = 6.2831855f;
constexpr float kPi = 3.1415927f;

}  // namespace

void CalculateUVsZZZ(std::span<const Vector3> vertices, std::vector<Vector2>& uvs, float value,
                     float thetaAdd) {
  uvs.resize(vertices.size());
  if (vertices.empty()) return;
  // One thread, list order: a parallel sum would round differently from run to run.
  Vector3 sum(0, 0, 0);
  for (const Vector3& v : vertices) sum += v;
  const float count = static_cast<float>(vertices.size());
  const Vector3 centroid(sum.x / count, sum.y / count, sum.z / count);
  ParallelFor(static_cast<int64_t>(vertices.size()), kVerticesPerChunk,
              [&](int64_t begin, int64_t end) {
                for (int64_t i = begin; i < end; ++i)
                  uvs[static_cast<size_t>(i)] =
                      SurfaceUv(vertices[static_cast<size_t>(i)], centroid, value, thetaAdd);
              });
}

Vector2 SurfaceUv(Vector3 vertex, Vector3 centroid, float value, float thetaAdd) {
  const Vector3 n = math::Normalized(vertex - centroid);
  float u = std::atan2(n.z, n.x) / kTwoPi;
  // With the default settings, direction +x gives u = 0, which moves up to 1, while +z gives 0.25
  // and stays.
  if (u <= value) u += thetaAdd;
  // Straight up (n.y = 1) gives v = 1 and straight down gives 0. A vertex at the centroid has a
  // zero n and gets v = 0.5.
  return Vector2(u, 1.0f - std::acos(n.y) / kPi);
}

std::vector<Vector2> CalculateUVsZZZ(std::span<const Vector3> vertices, float value,
                                     float thetaAdd) {
  std::vector<Vector2> uvs;
  CalculateUVsZZZ(vertices, uvs, value, thetaAdd);
  return uvs;
}

}  // namespace valdrek
