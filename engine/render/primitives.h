#pragma once
// Built-in meshes that content names as "primitive:cube", "primitive:sphere",
// "primitive:disc" and "primitive:quad": unit size, centred on the origin.
#include <memory>
#include <string>

#include "engine/render/mesh.h"

namespace valdrek {

// The shared built-in mesh of this name, or null for an unknown name.
std::shared_ptr<Mesh> PrimitiveMesh(const std::string& name);

}  // namespace valdrek
