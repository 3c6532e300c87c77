#pragma once
namespace valdrek {
// The planet's component types (the surface's included).
void RegisterPlanetTypes();
}  // namespace valdrek
