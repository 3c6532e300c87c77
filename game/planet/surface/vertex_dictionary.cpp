/*
 * Maps exact positions to vertex indices by hashing the bits of the three coordinates and probing
 * forward from the resulting slot. The table size is a power of two, so a mask wraps the probe,
 * and TryEmplace keeps it at most half full, so a probe always reaches an empty slot. Single
 * entries are never removed, so that empty slot proves a position absent.
 */
#include "game/planet/surface/vertex_dictionary.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/assert.h"

namespace valdrek {

void VertexDictionary::Clear() {
  // Keeps the table: the next rebuild needs about as many slots.
  std::fill(slots_.begin(), slots_.end(), Slot{0, 0, 0, -1});
  size_ = 0;
}

void VertexDictionary::Reserve(size_t count) {
  // Twice the count keeps the table half full at most: 100 positions need 200 slots, rounded up to
  // 256.
  size_t capacity = 16;
  while (capacity < count * 2) capacity *= 2;
  if (capacity > slots_.size()) Grow(capacity);
}

bool VertexDictionary::KeyOf(Vector3 position, uint32_t& x, uint32_t& y, uint32_t& z) {
  if (std::isnan(position.x) || std::isnan(position.y) || std::isnan(position.z)) return false;
  // Adding +0 turns -0 into +0, so equal coordinates have equal bits.
  x = std::bit_cast<uint32_t>(position.x + 0.0f);
  y = std::bit_cast<uint32_t>(position.y + 0.0f);
  z = std::bit_cast<uint32_t>(position.z + 0.0f);
  return true;
}

size_t VertexDictionary::SlotOf(uint32_t x, uint32_t y, uint32_t z) const {
  uint64_t h = (uint64_t{x} << 32 | y) * 0x9E3779B97F4A7C15ull;
  h ^= uint64_t{z} * 0xC2B2AE3D27D4EB4Full;
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 32;
  return static_cast<size_t>(h) & (slots_.size() - 1);
}

void VertexDictionary::Grow(size_t capacity) {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(capacity, Slot{0, 0, 0, -1});
  for (const Slot& s : old) {
    if (s.value < 0) continue;
    // The mask depends on the table size, so each entry is hashed again; size_ stays, as no entry
    // is added or lost.
    size_t i = SlotOf(s.x, s.y, s.z);
    while (slots_[i].value >= 0) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = s;
  }
}

int VertexDictionary::Find(Vector3 position) const {
  uint32_t x, y, z;
  if (slots_.empty() || !KeyOf(position, x, y, z)) return -1;
  for (size_t i = SlotOf(x, y, z);; i = (i + 1) & (slots_.size() - 1)) {
    const Slot& s = slots_[i];
    if (s.value < 0) return -1;
    if (s.x == x && s.y == y && s.z == z) return s.value;
  }
}

std::pair<int, bool> VertexDictionary::TryEmplace(Vector3 position, int index) {
  // A negative value marks an empty slot.
  VALDREK_ASSERT(index >= 0);
  uint32_t x, y, z;
  if (!KeyOf(position, x, y, z)) return {index, true};
  // Growing comes before SlotOf because it moves the slots. With 16 slots, the ninth new position
  // makes 18 > 16 and doubles the table to 32.
  if ((size_ + 1) * 2 > slots_.size()) Grow(slots_.empty() ? 16 : slots_.size() * 2);
  size_t i = SlotOf(x, y, z);
  for (;; i = (i + 1) & (slots_.size() - 1)) {
    const Slot& s = slots_[i];
    if (s.value < 0) break;
    if (s.x == x && s.y == y && s.z == z) return {s.value, false};
  }
  slots_[i] = Slot{x, y, z, index};
  ++size_;
  return {index, true};
}

}  // namespace valdrek
