#pragma once
namespace valdrek {
// The service glue's component types.
void RegisterServicesTypes();
}  // namespace valdrek
