// Cost of the physics work a busy frame does: shots' rays among the planet's pieces (each
// query first brings every collider up to its transform) and a step with falling debris.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace valdrek {
namespace {

// `count` pieces on a shell of radius 15 around the origin, under one planet object.
void BuildPlanet(Engine& engine, int count) {
  GameObject& planet = engine.CreateGameObject("planet");
  for (int i = 0; i < count; ++i) {
    GameObject& piece = engine.CreateGameObject("piece", &planet.transform());
    piece.set_layer(6);
    piece.transform().set_position(engine.random().onUnitSphere() * 15.0f);
    piece.AddComponent<BoxCollider>().size = {2, 2, 2};
  }
  engine.CreateGameObject("body").AddComponent<SphereCollider>().radius = 14;
}

void BM_RaycastAmongPieces(benchmark::State& state) {
  Engine engine;
  BuildPlanet(engine, static_cast<int>(state.range(0)));
  RaycastHit hit;
  int hits = 0;
  for (auto _ : state) {
    const Vector3 from = engine.random().onUnitSphere() * 60.0f;
    hits += Physics::Raycast(from, -from, 120, Physics::kAllLayers, hit) ? 1 : 0;
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastAmongPieces)->Arg(50)->Arg(300)->Arg(1000);

void BM_StepWithDebris(benchmark::State& state) {
  Engine engine;
  BuildPlanet(engine, 300);
  for (int i = 0; i < state.range(0); ++i) {
    GameObject& debris = engine.CreateGameObject("debris");
    debris.transform().set_position(engine.random().onUnitSphere() * 20.0f);
    debris.AddComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    debris.AddComponent<Rigidbody>().AddForce(engine.random().onUnitSphere() * 5.0f,
                                              ForceMode::Impulse);
  }
  PhysicsWorld& world = engine.Get<PhysicsWorld>();
  for (auto _ : state) world.Simulate(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StepWithDebris)->Arg(10)->Arg(100);

}  // namespace
}  // namespace valdrek
