#pragma once
// Text: a line of on-screen text with a face colour; its alpha is what fades.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class Text : public Component {
 public:
  std::string text;
  Color color{1, 1, 1, 1};
  float fontSize = 36;

  float alpha() const { return color.a; }
  void set_alpha(float a) { color.a = a; }

  static void Reflect(TypeBuilder<Text>& t);
};

}  // namespace valdrek
