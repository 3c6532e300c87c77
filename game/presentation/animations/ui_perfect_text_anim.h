#pragma once
// UI_PerfectTextAnim: a pooled floating text. doMoveUp shows a value, pops it in, floats it up 1
// unit and fades it out; when the rise ends the object goes back to its pool.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace valdrek {

class Text;
template <class T>
class TypeBuilder;

class UI_PerfectTextAnim : public Component {
 public:
  static constexpr float kRise = 1;

  Ref<Text> text;

  void Awake() override;
  void doMoveUp(std::string value);
  // Back to the pool 0.05 s from now.
  void doDespawn();

  static void Reflect(TypeBuilder<UI_PerfectTextAnim>& t);
};

}  // namespace valdrek
