#pragma once
namespace valdrek {
// The fleet's component types.
void RegisterFleetTypes();
}  // namespace valdrek
