#pragma once
// SublminalFlash: colours the text on its object and, while `flash` is set, shows it in one
// late frame and hides it in the next. Cleared, the text stays as the last blink left it.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace valdrek {

class Text;
template <class T>
class TypeBuilder;

class SublminalFlash : public Component {
 public:
  Ref<Text> mytext;
  bool flashBool = false;
  Color txtColor{1, 1, 1, 1};
  bool flash = false;

  void Start() override;
  void LateUpdate() override;
  // One blink: inverts flashBool and shows the text when it is set.
  void flashGO();

  static void Reflect(TypeBuilder<SublminalFlash>& t);
};

}  // namespace valdrek
