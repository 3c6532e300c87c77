#pragma once
// Registers the engine's own component, asset and record types with the TypeRegistry so
// scene content can name them. Safe to call more than once.
namespace valdrek {
void RegisterEngineTypes();
}
