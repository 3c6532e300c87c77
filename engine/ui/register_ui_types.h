#pragma once
// Registers the interface components (texts, images, buttons, canvases) with the TypeRegistry so
// scene content can name them. Safe to call more than once.
namespace valdrek {
void RegisterUiTypes();
}
