#pragma once
// Registers the weapons' component types, fields and named methods. Safe to call more than
// once.
namespace valdrek {
void RegisterWeaponsTypes();
}
