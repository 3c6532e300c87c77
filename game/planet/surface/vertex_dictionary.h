#pragma once
// Welding dictionary: the vertex index of every exact position already in the mesh.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace valdrek {

// Positions match when all three coordinates compare equal (so 0 and -0 match and a NaN
// coordinate never does). Open addressing over a flat table.
class VertexDictionary {
 public:
  // Empties the dictionary, keeping its table.
  void Clear();
  void Reserve(size_t count);
  size_t size() const { return size_; }

  // The index stored for `position`, or -1.
  int Find(Vector3 position) const;
  // The index stored for `position` and false when present; otherwise stores `index` for it
  // and returns (index, true). A position with a NaN coordinate is never stored.
  std::pair<int, bool> TryEmplace(Vector3 position, int index);

 private:
  struct Slot {
    uint32_t x, y, z;
    int32_t value;  // -1: empty
  };
  static bool KeyOf(Vector3 position, uint32_t& x, uint32_t& y, uint32_t& z);
  size_t SlotOf(uint32_t x, uint32_t y, uint32_t z) const;
  void Grow(size_t capacity);

  std::vector<Slot> slots_;
  size_t size_ = 0;
};

}  // namespace valdrek
