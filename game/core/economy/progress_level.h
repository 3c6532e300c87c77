#pragma once
// The highest purchase, power and weapon level the game counts to. A million purchases lie
// far beyond any play; a saved level above it is a damaged value.
namespace valdrek {

inline constexpr int kMaxProgressLevel = 1'000'000;

// One level up, stopping at the highest.
constexpr int LevelUp(int level) {
  return level < kMaxProgressLevel ? level + 1 : level;
}

}  // namespace valdrek
