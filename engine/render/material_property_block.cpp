/*
 * Looks named values up in two maps, one for floats and one for vectors and colours. Reads use
 * find, so asking for an unset name never makes the block non-empty.
 */
#include "engine/render/material_property_block.h"

namespace valdrek {

float MaterialPropertyBlock::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it != floats_.end() ? it->second : 0.0f;
}

Vector4 MaterialPropertyBlock::GetVector(const std::string& name) const {
  auto it = vectors_.find(name);
  return it != vectors_.end() ? it->second : Vector4(0);
}

// An unset name gives alpha 0 as well.
Color MaterialPropertyBlock::GetColor(const std::string& name) const {
  const Vector4 v = GetVector(name);
  return {v.x, v.y, v.z, v.w};
}

void MaterialPropertyBlock::Clear() {
  floats_.clear();
  vectors_.clear();
}

}  // namespace valdrek
