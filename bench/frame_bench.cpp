// The cost of an empty frame over a hierarchy: it must grow with the number of objects,
// not with objects times depth, so a chain and a flat scene of one size cost alike.
// Objects with nothing but a transform are skipped by the frame's walks; the update frame
// gives every object a component, so no object is skipped.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"

namespace valdrek {
namespace {

void Frames(benchmark::State& state, bool chain) {
  Engine engine;
  Transform* parent = nullptr;
  for (int64_t i = 0; i < state.range(0); ++i) {
    GameObject& g = engine.CreateGameObject("object", parent);
    if (chain) parent = &g.transform();
  }
  for (auto _ : state) engine.Step();
  state.SetComplexityN(state.range(0));
}

void BM_EmptyFrameFlat(benchmark::State& state) {
  Frames(state, false);
}
void BM_EmptyFrameChain(benchmark::State& state) {
  Frames(state, true);
}
BENCHMARK(BM_EmptyFrameFlat)->RangeMultiplier(10)->Range(100, 10000)->Complexity();
BENCHMARK(BM_EmptyFrameChain)->RangeMultiplier(10)->Range(100, 10000)->Complexity();

// Every object with a component whose Update does nothing: what the walks cost when they
// skip no object.
class Ticker : public Component {
 public:
  void Update() override { benchmark::DoNotOptimize(this); }
};

void BM_UpdateFrameFlat(benchmark::State& state) {
  Engine engine;
  for (int64_t i = 0; i < state.range(0); ++i)
    engine.CreateGameObject("object").AddComponent<Ticker>();
  for (auto _ : state) engine.Step();
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_UpdateFrameFlat)->RangeMultiplier(10)->Range(100, 10000)->Complexity();

}  // namespace
}  // namespace valdrek
