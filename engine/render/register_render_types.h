#pragma once
// Registers the render components, materials and light enums with the TypeRegistry so scene content
// can name them. Safe to call more than once.
namespace valdrek {
void RegisterRenderTypes();
}
