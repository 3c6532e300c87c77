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

  // The mapping behind value(): the top 24 bits of a raw draw over 2^24 - 1, so the largest
  // draw gives exactly 1.
  static float UnitFromBits(uint32_t bits);
  // The mapping behind Range(float): t = 0 gives min and t = 1 gives max exactly, and no t
  // in [0, 1] leaves the range.
  static float RangeAt(float min, float max, float t);

 private:
  uint32_t Next() { return static_cast<uint32_t>(gen_()); }
  std::mt19937 gen_;
};

}  // namespace valdrek
