#pragma once
// TextColor: gives the text on its object the designers' face colour at its start step.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace valdrek {

class Text;
template <class T>
class TypeBuilder;

class TextColor : public Component {
 public:
  Ref<Text> mytext;
  Color txtColor{1, 1, 1, 1};

  void Start() override;

  static void Reflect(TypeBuilder<TextColor>& t);
};

}  // namespace valdrek
