#pragma once
namespace valdrek {
// The game core's component, asset and record types.
void RegisterCoreTypes();
}  // namespace valdrek
