#pragma once
// The two collision layers the hit intake tells apart.
namespace valdrek {
inline constexpr int PlanetPieceLayer = 6;
inline constexpr int PlanetBodyLayer = 8;
}  // namespace valdrek
