#pragma once
// The sampled scalar field: one potential and one impacted flag per sample, by linear index.
// A sample's position is implicit in its index: gridSize x its grid coordinates.
#include <cstdint>
#include <vector>

#include "game/planet/surface/sample_grid.h"
#include "game/planet/surface/scalar_field_point.h"

namespace valdrek {

struct ScalarField {
  SampleGrid grid;
  float gridSize = 1;
  std::vector<float> potentials;
  std::vector<uint8_t> impacted;  // 1 within the reach of at least one impact

  size_t size() const { return potentials.size(); }
  bool empty() const { return potentials.empty(); }
  // Every sample's storage for `grid`; the values are left as they were.
  void Resize(SampleGrid g, float spacing) {
    grid = g;
    gridSize = spacing;
    potentials.resize(static_cast<size_t>(g.SampleCount()));
    impacted.resize(potentials.size());
  }
  void clear() {
    potentials.clear();
    impacted.clear();
  }
  // The grid-space position of sample i.
  Vector3 PositionOf(int i) const {
    const glm::ivec3 c = grid.GetCoordsFromLinear(i);
    return Vector3(gridSize * static_cast<float>(c.x), gridSize * static_cast<float>(c.y),
                   gridSize * static_cast<float>(c.z));
  }
  ScalarFieldPoint operator[](size_t i) const {
    return ScalarFieldPoint{PositionOf(static_cast<int>(i)), potentials[i], impacted[i] != 0};
  }
  // Bytes held.
  size_t Bytes() const { return potentials.capacity() * sizeof(float) + impacted.capacity(); }

  // Walks the samples as ScalarFieldPoint values.
  class Iterator {
   public:
    Iterator(const ScalarField* field, size_t i) : field_(field), i_(i) {}
    ScalarFieldPoint operator*() const { return (*field_)[i_]; }
    Iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator!=(const Iterator& o) const { return i_ != o.i_; }

   private:
    const ScalarField* field_;
    size_t i_;
  };
  Iterator begin() const { return Iterator(this, 0); }
  Iterator end() const { return Iterator(this, size()); }
};

}  // namespace valdrek
