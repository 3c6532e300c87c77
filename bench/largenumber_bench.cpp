// LargeNumber arithmetic against plain double, and one full curve evaluation (the purchase
// buttons evaluate curves like this every frame).
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/numbers/large_number.h"
#include "game/core/economy/xp_data.h"

namespace valdrek {
namespace {

// Each sum feeds the next, so the additions form a dependency chain and the time per pass includes
// waiting for the previous result. The plain double case repeats the same start value and
// increment, so the two figures compare directly.
void BM_LargeNumberAdd(benchmark::State& state) {
  LargeNumber a(123456.789);
  const LargeNumber b(0.000321);
  for (auto _ : state) {
    a = a + b;
    benchmark::DoNotOptimize(a);
  }
}
BENCHMARK(BM_LargeNumberAdd);

void BM_DoubleAdd(benchmark::State& state) {
  double a = 123456.789;
  const double b = 0.000321;
  for (auto _ : state) {
    a = a + b;
    benchmark::DoNotOptimize(a);
  }
}
BENCHMARK(BM_DoubleAdd);

// The factor lies just above one so that the running product grows slowly: ten million passes
// multiply 3.5 by about 2.72, giving roughly 9.5. A larger factor would soon drive the double
// counterpart to infinity.
void BM_LargeNumberMultiply(benchmark::State& state) {
  const LargeNumber a(1.0000001);
  LargeNumber b(3.5);
  for (auto _ : state) {
    b = a * b;
    benchmark::DoNotOptimize(b);
  }
}
BENCHMARK(BM_LargeNumberMultiply);

void BM_DoubleMultiply(benchmark::State& state) {
  const double a = 1.0000001;
  double b = 3.5;
  for (auto _ : state) {
    b = a * b;
    benchmark::DoNotOptimize(b);
  }
}
BENCHMARK(BM_DoubleMultiply);

void BM_LargeNumberPow(benchmark::State& state) {
  const LargeNumber base(20.0);
  // The division is done in float and only then widened, so the exponent is the float nearest
  // 13/7; the double case must build it the same way to raise to the same power.
  const double power = static_cast<double>(13.0f / 7.0f);
  for (auto _ : state) {
    benchmark::DoNotOptimize(base.Pow(power));
  }
}
BENCHMARK(BM_LargeNumberPow);

void BM_LargeNumberPowBeyondDouble(benchmark::State& state) {
  const LargeNumber base = LargeNumber::FromParts(2.5, 400);
  for (auto _ : state) {
    benchmark::DoNotOptimize(base.Pow(1.75));
  }
}
BENCHMARK(BM_LargeNumberPowBeyondDouble);

void BM_DoublePow(benchmark::State& state) {
  double base = 20.0;
  const double power = static_cast<double>(13.0f / 7.0f);
  for (auto _ : state) {
    // Passing the base through here makes the compiler assume it may have changed; with both
    // arguments known, it could compute the power once and time an empty loop.
    benchmark::DoNotOptimize(base);
    benchmark::DoNotOptimize(std::pow(base, power));
  }
}
BENCHMARK(BM_DoublePow);

void BM_XPDataGetXP50(benchmark::State& state) {
  const XPData xp;
  for (auto _ : state) {
    benchmark::DoNotOptimize(xp.GetXP(50));
  }
}
BENCHMARK(BM_XPDataGetXP50);

}  // namespace
}  // namespace valdrek
