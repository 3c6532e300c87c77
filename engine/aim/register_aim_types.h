#pragma once
// Registers AimTurret with the TypeRegistry. Safe to call more than once.
namespace valdrek {
void RegisterAimTypes();
}
