#pragma once
// Registers every game component, asset and record type with the TypeRegistry, so scene
// content can name them. Safe to call more than once.
namespace valdrek {
void RegisterGameTypes();
}
