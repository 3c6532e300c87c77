// Cost of one planet surface rebuild: field, marching cubes, welded assembly, normals,
// texture coordinates and colours.
//
// Arguments: samples per axis n and impact count. The grid has spacing 1 and a sphere of
// radius 0.7 n at the mesh origin, so with the threshold 0.5 the surface lies at 0.35 n,
// inside the grid's half extent of 0.5 n. Impacts of power 1 to 3 sit on that surface.
#include <benchmark/benchmark.h>

#include "engine/core/random_source.h"
#include "game/planet/surface/surface_builder.h"

namespace valdrek {
namespace {

SurfaceSettings BenchSettings(int n) {
  SurfaceSettings s;
  s.nX = s.nY = s.nZ = n;
  s.gridSize = 1;
  s.sphereRadius = 0.7f * static_cast<float>(n);
  s.thresholdValue = 0.5f;
  s.vertexWelding = true;
  return s;
}

std::vector<Impact> SurfaceImpacts(int n, int count) {
  RandomSource random(static_cast<uint32_t>(1234 + n));
  const float surface = 0.35f * static_cast<float>(n);
  std::vector<Impact> impacts;
  for (int i = 0; i < count; ++i) {
    impacts.emplace_back(random.onUnitSphere() * surface, random.Range(1.0f, 3.0f),
                         0.1f * static_cast<float>(i + 1));
  }
  return impacts;
}

void BM_SurfaceRebuild(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const SurfaceSettings settings = BenchSettings(n);
  const std::vector<Impact> impacts = SurfaceImpacts(n, static_cast<int>(state.range(1)));
  // The generator keeps its builder for its whole life; so does the benchmark.
  SurfaceBuilder builder;
  size_t triangles = 0, vertices = 0;
  for (auto _ : state) {
    const SurfaceMesh& mesh = builder.Rebuild(settings, impacts);
    triangles = mesh.triangleCount;
    vertices = mesh.vertices.size();
    benchmark::DoNotOptimize(mesh.vertices.data());
    benchmark::ClobberMemory();
  }
  state.counters["triangles"] = static_cast<double>(triangles);
  state.counters["vertices"] = static_cast<double>(vertices);
}

BENCHMARK(BM_SurfaceRebuild)
    ->ArgsProduct({{10, 32, 64}, {0, 100, 1000}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace valdrek
