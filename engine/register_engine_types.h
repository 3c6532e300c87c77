#pragma once
// Registers the types of every engine module with the TypeRegistry so scene content can
// name them. Each module registers its own; this only calls them all. Safe to call more
// than once.
namespace valdrek {
void RegisterEngineTypes();
}
