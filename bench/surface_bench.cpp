// Cost of the planet surface's rebuild as the game runs it, and of its stages.
//
// Arguments: samples per axis n, impacts already made, worker threads (0: all), so that
// BM_SurfaceGamePath/64/1000/1 is a 64-cubed grid with 1,000 impacts on one thread. The grid has
// spacing 1 and a sphere of radius 0.7 n at the mesh origin, so with the threshold 0.5 the
// surface lies at 0.35 n, inside the grid's half extent of 0.5 n. Impacts of power 1 to 3
// sit on that surface.
//
// BM_SurfaceGamePath: one new impact, the frame whose late step rebuilds the surface, and
// the first ray cast at the surface after it (which takes up the new collider shape); its
// counter `bytes` is what the surface holds then (field, mesh, collider grid, caches).
// The stage benchmarks time the same calls the generator makes, one stage at a time:
// field (the sampling after one new impact) and polygonise-weld (the whole indexed mesh
// from the field, no change hint). BM_VtkFlyingEdges, built when VTK is installed, times
// VTK's flying edges on the same samples as a yardstick.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/random_source.h"
#include "engine/jobs/jobs.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "game/core/economy/weapon_upgrade_manager.h"
#include "game/planet/planet_layers.h"
#include "game/planet/surface/marching_cubes.h"
#include "game/planet/surface/potential.h"
#include "game/planet/surface/setup.h"

#ifdef VALDREK_HAVE_VTK
#include "bench/surface_vtk.h"
#endif

namespace valdrek {
namespace {

constexpr float kThreshold = 0.5f;

float SurfaceRadius(int n) {
  return 0.35f * static_cast<float>(n);
}

class Impacts {
 public:
  explicit Impacts(int n) : n_(n), random_(static_cast<uint32_t>(1234 + n)) {}
  Impact Next() {
    ++count_;
    return Impact(random_.onUnitSphere() * SurfaceRadius(n_), random_.Range(1.0f, 3.0f),
                  0.1f * static_cast<float>(count_));
  }

 private:
  int n_;
  RandomSource random_;
  int count_ = 0;
};

// The generator, its field and its polygoniser on one object, wired as designers wire them,
// with `impacts` already made; the first frame (start step and first rebuild) has run.
struct Planet {
  Planet(int n, int impacts) : made(n) {
    engine.CreateGameObject("WeaponUpgrades").AddComponent<WeaponUpgradeManager>();
    GameObject& go = engine.CreateGameObject("Surface");
    potential = &go.AddComponent<Potential>();
    cubes = &go.AddComponent<MarchingCubes>();
    setup = &go.AddComponent<Setup>();
    potential->sphereRadius = 0.7f * static_cast<float>(n);
    for (int i = 0; i < impacts; ++i) potential->impacts.push_back(made.Next());
    cubes->setup = setup;
    cubes->potential = potential;
    setup->potential = potential;
    setup->marchingCubesScript = cubes;
    setup->nX = setup->nY = setup->nZ = n;
    setup->thresholdValue = kThreshold;
    engine.Step();
  }
  Engine engine;
  Impacts made;
  Potential* potential = nullptr;
  MarchingCubes* cubes = nullptr;
  Setup* setup = nullptr;
};

// Caps the workers for one benchmark.
class Workers {
 public:
  explicit Workers(int64_t threads) { SetMaxWorkerThreads(static_cast<int>(threads)); }
  ~Workers() { SetMaxWorkerThreads(0); }
};

void Report(benchmark::State& state, size_t triangles, size_t vertices) {
  state.counters["triangles"] = static_cast<double>(triangles);
  state.counters["vertices"] = static_cast<double>(vertices);
}

size_t MeshBytes(const Mesh& mesh) {
  return mesh.vertices().capacity() * sizeof(Vector3) +
         mesh.normals().capacity() * sizeof(Vector3) + mesh.uv().capacity() * sizeof(Vector2) +
         mesh.colors().capacity() * sizeof(Color) +
         mesh.GetTriangles().capacity() * sizeof(uint32_t);
}

// What the surface holds: the field and its job's caches, the polygoniser's caches and
// mesh, the generator's, the engine mesh and the collider's grid of triangles.
size_t SurfaceBytes(const Planet& planet) {
  size_t bytes = planet.potential->scalarField.Bytes() + planet.potential->potentialJob().Bytes() +
                 planet.cubes->triangleListModificationJob.Bytes() +
                 planet.cubes->triangleListModificationJob.Mesh().Bytes() +
                 planet.setup->builder.Bytes();
  if (const auto& mesh = planet.setup->_meshFilter->sharedMesh) bytes += MeshBytes(*mesh);
  if (planet.setup->_meshCollider) {
    if (const auto& grid = planet.setup->_meshCollider->triangleGrid()) bytes += grid->Bytes();
  }
  return bytes;
}

void BM_SurfaceGamePath(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Workers workers(state.range(2));
  Planet planet(n, static_cast<int>(state.range(1)));
  RaycastHit hit;
  int hits = 0;
  for (auto _ : state) {
    const Impact impact = planet.made.Next();
    planet.setup->AddImpact(impact);
    planet.engine.Step();
    // A shot from outside at the new crater.
    const Vector3 from = impact.impactPosition * 3.0f;
    hits += Physics::Raycast(from, -from, Physics::kInfinity, 1 << PlanetPieceLayer, hit) ? 1 : 0;
  }
  if (hits != static_cast<int>(state.iterations())) state.SkipWithError("a ray missed the surface");
  const Mesh& mesh = *planet.setup->_meshFilter->sharedMesh;
  Report(state, static_cast<size_t>(mesh.triangleCount()), static_cast<size_t>(mesh.vertexCount()));
  state.counters["bytes"] = static_cast<double>(SurfaceBytes(planet));
}

void BM_SurfaceField(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Workers workers(state.range(2));
  Planet planet(n, static_cast<int>(state.range(1)));
  for (auto _ : state) {
    planet.potential->impacts.push_back(planet.made.Next());
    planet.potential->BuildScalarField(n, n, n, 1);
    benchmark::DoNotOptimize(planet.potential->scalarField.potentials.data());
  }
}

void BM_SurfacePolygoniseWeld(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Workers workers(state.range(2));
  Planet planet(n, static_cast<int>(state.range(1)));
  UpdateTriangleListJob job;
  for (auto _ : state) {
    job.Prepare(planet.potential->scalarField, planet.potential->impacts, kThreshold);
    benchmark::DoNotOptimize(job.Run().indices.data());
  }
  Report(state, job.Mesh().triangleCount, job.Mesh().vertices.size());
}

#ifdef VALDREK_HAVE_VTK
void BM_VtkFlyingEdges(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  // VTK's own cap alone leaves its scheduler on every core; the process-wide one holds.
  const Workers workers(state.range(2));
  Planet planet(n, static_cast<int>(state.range(1)));
  bench::VtkFlyingEdges::SetThreads(static_cast<int>(state.range(2)));
  // The same samples in place: VTK's fastest axis is x, the field's is z, so VTK's x is z.
  bench::VtkFlyingEdges edges(planet.potential->scalarField.potentials.data(), n, n, n, kThreshold);
  for (auto _ : state) {
    edges.Run();
    benchmark::DoNotOptimize(edges.Points());
  }
  Report(state, static_cast<size_t>(edges.Triangles()), static_cast<size_t>(edges.Points()));
  bench::VtkFlyingEdges::SetThreads(0);
}
#endif

void Sizes(benchmark::internal::Benchmark* b) {
  b->ArgsProduct({{32, 64, 128}, {0, 1000, 10000}, {0, 1}});
  b->Unit(benchmark::kMillisecond);
  b->UseRealTime();
}

BENCHMARK(BM_SurfaceGamePath)->Apply(Sizes);
BENCHMARK(BM_SurfaceField)->Apply(Sizes);
BENCHMARK(BM_SurfacePolygoniseWeld)->Apply(Sizes);
#ifdef VALDREK_HAVE_VTK
BENCHMARK(BM_VtkFlyingEdges)->Apply(Sizes);
#endif

}  // namespace
}  // namespace valdrek
