/*
 * Makes a list of impacts for a grid of n samples a side, spaced 1 apart from -half to half - 1.
 * Positions mix the sphere's surface, the box's boundary, far points and exact samples, and a few
 * impacts then get a zero or negative power or time. One generator supplies every draw in turn, so
 * adding a draw changes what follows it.
 */
#include "tests/game/planet/surface/impact_storm.h"

#include "engine/core/random_source.h"

namespace valdrek::testing_support {

std::vector<Impact> ImpactStorm(uint32_t seed, int count, int n, float surfaceRadius) {
  RandomSource random(seed);
  std::vector<Impact> impacts;
  const float half = static_cast<float>(n) * 0.5f;
  for (int i = 0; i < count; ++i) {
    const int kind = random.Range(0, 10);
    Vector3 p;
    float power = random.Range(0.5f, 4.0f);
    if (kind < 5) {
      p = random.onUnitSphere() * (surfaceRadius + random.Range(-1.0f, 1.0f));
    } else if (kind == 5) {
      p = random.onUnitSphere() * random.Range(surfaceRadius, 2.0f * half);
    } else if (kind == 6) {
      // On a face, edge or corner of the grid box.
      p = Vector3(random.Range(-half, half - 1), random.Range(-half, half - 1),
                  random.Range(-half, half - 1));
      p[random.Range(0, 3)] = random.Range(0, 2) ? -half : half - 1;
      if (random.Range(0, 2)) p[random.Range(0, 3)] = -half;
    } else if (kind == 7) {
      // Outside the box, whose farthest corner is about 1.73 * half from the origin.
      p = random.onUnitSphere() * random.Range(2.0f * half, 3.0f * half);
      power = random.Range(half, 1.5f * half);
    } else {
      // Right on a sample or a cube-edge midpoint: distances land on exact values.
      p = Vector3(static_cast<float>(random.Range(0, n)) - half,
                  static_cast<float>(random.Range(0, n)) - half,
                  static_cast<float>(random.Range(0, 2 * n)) * 0.5f - half);
      power = static_cast<float>(random.Range(1, 5)) * 0.5f;
    }
    const int odd = random.Range(0, 50);
    if (odd == 0) power = 0;
    if (odd == 1) power = -1;
    // Integer division gives three impacts in a row the same time: 0, 0, 0, 0.25 and so on.
    float time = 0.25f * static_cast<float>(i / 3);
    if (odd == 2) time = 0;
    if (odd == 3) time = -2;
    impacts.emplace_back(p, power, time);
  }
  return impacts;
}

}  // namespace valdrek::testing_support
