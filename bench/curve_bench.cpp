// A curve value at any level a file may hold: term by term up to the switch, closed form
// beyond, so the largest int level costs about what the switch level does.
#include <benchmark/benchmark.h>

#include <limits>

#include "game/core/economy/progression_curve.h"

namespace valdrek {
namespace {

void BM_CurveSum(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(ProgressionCurve::Sum(level, 300, 20, 7, LargeNumber(0)));
}
BENCHMARK(BM_CurveSum)
    ->Arg(10)
    ->Arg(ProgressionCurve::kTermByTermLevels)
    ->Arg(1000000)
    ->Arg(std::numeric_limits<int>::max())
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace valdrek
