#pragma once
// ContentReader: what field loading needs from the loader — references resolved by path
// and errors that name the file and the place in it.
#include <string>
#include <typeinfo>

#include "engine/content/asset.h"
#include "engine/core/game_object.h"

namespace valdrek {

class ContentReader {
 public:
  virtual ~ContentReader() = default;

  // A reference in content is a path:
  //   "/Canvas/HealthText"      an object of the same file, by names from its root
  //   "prefabs/ship_1"          a template (prefab) file, relative to the content folder
  //   "assets/curves/health"    an asset file
  // Returns the object (a scene object, a template root, or an asset) or null with an
  // error recorded.
  virtual GameObject* ResolveObject(const std::string& path) = 0;
  virtual Asset* ResolveAsset(const std::string& path) = 0;
  // Records an error at the current place; loading fails once any error is recorded.
  virtual void Error(const std::string& message) = 0;
  // Place tracking for error messages ("objects[2].components[0].fields.speed").
  virtual void Push(const std::string& segment) = 0;
  virtual void Pop() = 0;

  template <class T>
  T* Resolve(const std::string& path);
};

template <class T>
T* ContentReader::Resolve(const std::string& path) {
  if constexpr (std::is_base_of_v<Asset, T>) {
    Asset* a = ResolveAsset(path);
    if (a == nullptr) return nullptr;
    auto* t = dynamic_cast<T*>(a);
    if (t == nullptr) Error("'" + path + "' is not an asset of the expected type");
    return t;
  } else {
    GameObject* go = ResolveObject(path);
    if (go == nullptr) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
      return go;
    } else if constexpr (std::is_same_v<T, Transform>) {
      return &go->transform();
    } else {
      T* c = go->GetComponent<T>();
      if (c == nullptr) Error("'" + path + "' has no component of the expected type");
      return c;
    }
  }
}

}  // namespace valdrek
