#pragma once
// The engine's seedable random generator. Every draw of the game comes from here, so a
// seeded run repeats exactly. The ranges are the ones game code relies on.
#include <cstdint>
#include <random>

#include "engine/core/math.h"

namespace valdrek {

class RandomSource {
 public:
  explicit RandomSource(uint32_t seed = 1) : gen_(seed) {}
  void Seed(uint32_t seed) { gen_.seed(seed); }

  // Uniform in [0, 1], both ends included.
  float value();
  // Uniform in [min, max], both ends included (the order of min and max is free).
  float Range(float min, float max);
  // Uniform whole number in [min, max); min when max <= min.
  int Range(int min, int max);
  Vector3 insideUnitSphere();
  Vector2 insideUnitCircle();
  Vector3 onUnitSphere();
  Quaternion rotationUniform();

 private:
  uint32_t Next() { return static_cast<uint32_t>(gen_()); }
  std::mt19937 gen_;
};

}  // namespace valdrek
