#pragma once
// UI_DamageTextWorld: the rising number. Pops in, rises, fades out at 1.49 s and goes back
// to its pool at 2.3 s.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/numbers/large_number.h"
#include "engine/ui/text.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class UI_DamageTextWorld : public Component {
 public:
  Ref<Text> text;

  void doMoveUp(LargeNumber value);

  static void Reflect(TypeBuilder<UI_DamageTextWorld>& t);

 private:
  void doDespawn();
};

}  // namespace valdrek
