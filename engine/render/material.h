#pragma once
// Material: what a renderer draws with — a shader name, a colour, textures with their
// tiling (scale) and offset, and named float and vector values. Data only.
//
// The main texture is the texture property "_BaseMap" (also reachable as "_MainTex");
// the colour is the colour property "_BaseColor" (also "_Color").
#include <map>
#include <string>

#include "engine/content/asset.h"
#include "engine/core/math.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class Material : public Asset {
 public:
  // A texture property: the texture's resource name with its tiling and offset.
  struct TextureSlot {
    std::string texture;
    Vector2 scale{1, 1};
    Vector2 offset{0, 0};
  };

  Material() = default;
  explicit Material(std::string name) : Asset(std::move(name)) {}
  // A copy is a new material with the same values.
  Material(const Material& other) = default;

  std::string shader;
  Color color{1, 1, 1, 1};
  std::string mainTexture;  // resource name; empty = none
  Vector2 mainTextureScale{1, 1};
  Vector2 mainTextureOffset{0, 0};
  std::map<std::string, float> floats;
  std::map<std::string, Vector4> vectors;
  std::map<std::string, TextureSlot> textures;  // texture properties other than the main one

  // Texture properties by name; unknown names read as no texture, scale 1, offset 0.
  void SetTexture(const std::string& property, std::string texture);
  std::string GetTexture(const std::string& property) const;
  void SetTextureScale(const std::string& property, Vector2 scale);
  Vector2 GetTextureScale(const std::string& property) const;
  void SetTextureOffset(const std::string& property, Vector2 offset);
  Vector2 GetTextureOffset(const std::string& property) const;

  // Named values; unknown names read as 0.
  void SetFloat(const std::string& property, float value) { floats[property] = value; }
  float GetFloat(const std::string& property) const;
  void SetVector(const std::string& property, Vector4 value) { vectors[property] = value; }
  Vector4 GetVector(const std::string& property) const;
  void SetColor(const std::string& property, Color value);
  Color GetColor(const std::string& property) const;
  // True for a float, vector, colour or texture property that has been set, and for the
  // main texture and colour properties.
  bool HasProperty(const std::string& property) const;

  static bool IsMainTexture(const std::string& property);
  static bool IsMainColor(const std::string& property);

  static void Reflect(TypeBuilder<Material>& t);
};

}  // namespace valdrek
