#pragma once
// Texture2D: a picture asset by resource name ("cursor" is the content folder's
// textures/cursor.png) with its size in pixels, for what needs to know the size before
// anything draws it (the cursor's hot spot).
#include <string>

#include "engine/content/asset.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class Texture2D : public Asset {
 public:
  std::string texture;  // resource name of the picture; empty = plain white
  int width = 0;
  int height = 0;

  static void Reflect(TypeBuilder<Texture2D>& t);
};

}  // namespace valdrek
