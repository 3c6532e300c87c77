// Cost of one tween phase with many running tweens (damage numbers, icons, spins).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"

namespace valdrek {
namespace {

void BM_TweenPhase(benchmark::State& state) {
  Engine engine;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    Transform& t = engine.CreateGameObject("number").transform();
    // Endless loops keep both tweens of every object running however many passes are timed, so the
    // load stays constant; 100 objects give 200 tweens per pass, hence the factor of two in the
    // item count.
    DOMove(t, {0, 100, 0}, 2.25f).SetEase(TweenEase::InOutSine).SetLoops(-1, TweenLoopType::Yoyo);
    DOLocalRotate(t, {0, 360, 0}, 60, TweenRotateMode::WorldAxisAdd)
        .SetEase(TweenEase::Linear)
        .SetLoops(-1, TweenLoopType::Restart);
  }
  engine.Step();
  TweenManager& tweens = engine.Get<TweenManager>();
  for (auto _ : state) {
    // The clock is moved by hand because only the tween phase is run here, not a whole engine
    // step.
    engine.clock().Advance();
    tweens.Tick(FramePhase::Tweens);
  }
  state.SetItemsProcessed(state.iterations() * count * 2);
}
BENCHMARK(BM_TweenPhase)->Arg(100)->Arg(1000);

void BM_CreateAndCompleteTweens(benchmark::State& state) {
  Engine engine;
  Transform& t = engine.CreateGameObject("icon").transform();
  int completed = 0;
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) DOJump(t, {1, 0, 0}, 2, 1, 0.5f).OnComplete([&] { ++completed; });
    // Ending the hundred jumps inside the pass keeps them from piling up across iterations. No
    // frame runs in between, so their half second never plays out and the cost is creation plus
    // forced ending.
    Tweens::KillAll(true);
  }
  benchmark::DoNotOptimize(completed);
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_CreateAndCompleteTweens);

}  // namespace
}  // namespace valdrek
