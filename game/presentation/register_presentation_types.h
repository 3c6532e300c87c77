#pragma once
namespace valdrek {
// The presentation's component types: offers, counters, interface animations, camera fitting
// and shake, and the level-lost stamp.
void RegisterPresentationTypes();
}  // namespace valdrek
