/*
 * Looks up material values by property name. The main texture and main colour have two names each
 * and live in their own fields, while other names go to the maps; colours and vectors share one
 * map, so a value stored with SetColor can be read with GetVector.
 */
#include "engine/render/material.h"

#include "engine/content/registration.h"

namespace valdrek {

bool Material::IsMainTexture(const std::string& p) {
  return p == "_BaseMap" || p == "_MainTex";
}
bool Material::IsMainColor(const std::string& p) {
  return p == "_BaseColor" || p == "_Color";
}

void Material::SetTexture(const std::string& property, std::string texture) {
  if (IsMainTexture(property)) {
    mainTexture = std::move(texture);
  } else {
    // Indexing creates a missing slot with scale 1 and offset 0, so texture, scale and offset can
    // be set in any order.
    textures[property].texture = std::move(texture);
  }
}

std::string Material::GetTexture(const std::string& property) const {
  if (IsMainTexture(property)) return mainTexture;
  // Uses find rather than indexing, so a read never adds a slot that HasProperty would then
  // report.
  auto it = textures.find(property);
  return it != textures.end() ? it->second.texture : std::string();
}

void Material::SetTextureScale(const std::string& property, Vector2 scale) {
  if (IsMainTexture(property)) {
    mainTextureScale = scale;
  } else {
    textures[property].scale = scale;
  }
}

Vector2 Material::GetTextureScale(const std::string& property) const {
  if (IsMainTexture(property)) return mainTextureScale;
  auto it = textures.find(property);
  return it != textures.end() ? it->second.scale : Vector2(1, 1);
}

void Material::SetTextureOffset(const std::string& property, Vector2 offset) {
  if (IsMainTexture(property)) {
    mainTextureOffset = offset;
  } else {
    textures[property].offset = offset;
  }
}

Vector2 Material::GetTextureOffset(const std::string& property) const {
  if (IsMainTexture(property)) return mainTextureOffset;
  auto it = textures.find(property);
  return it != textures.end() ? it->second.offset : Vector2(0, 0);
}

float Material::GetFloat(const std::string& property) const {
  auto it = floats.find(property);
  return it != floats.end() ? it->second : 0.0f;
}

Vector4 Material::GetVector(const std::string& property) const {
  // The main colour is answered from its field before the map is searched; GetColor relies on
  // this, as it has no check of its own.
  if (IsMainColor(property)) return {color.r, color.g, color.b, color.a};
  auto it = vectors.find(property);
  return it != vectors.end() ? it->second : Vector4(0);
}

void Material::SetColor(const std::string& property, Color value) {
  if (IsMainColor(property)) {
    color = value;
  } else {
    vectors[property] = {value.r, value.g, value.b, value.a};
  }
}

Color Material::GetColor(const std::string& property) const {
  const Vector4 v = GetVector(property);
  return {v.x, v.y, v.z, v.w};
}

// A slot made by setting just a scale or offset counts too, even though its texture name is still
// empty.
bool Material::HasProperty(const std::string& property) const {
  return IsMainTexture(property) || IsMainColor(property) || floats.count(property) != 0 ||
         vectors.count(property) != 0 || textures.count(property) != 0;
}

// The three maps are not listed here, only the shader name and the main colour and texture
// settings.
void Material::Reflect(TypeBuilder<Material>& t) {
  t.Field("shader", &Material::shader)
      .Field("color", &Material::color)
      .Field("mainTexture", &Material::mainTexture)
      .Field("mainTextureScale", &Material::mainTextureScale)
      .Field("mainTextureOffset", &Material::mainTextureOffset);
}

}  // namespace valdrek
