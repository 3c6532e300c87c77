#pragma once
// Image: an interface picture; a filled image shows `fillAmount` (0 to 1) of itself.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class Image : public Component {
 public:
  Color color{1, 1, 1, 1};
  float fillAmount = 1;
  std::string sprite;      // resource name of the picture; empty = plain colour
  Vector2 size{100, 100};  // screen pixels

  float alpha() const { return color.a; }
  void set_alpha(float a) { color.a = a; }

  static void Reflect(TypeBuilder<Image>& t);
};

}  // namespace valdrek
