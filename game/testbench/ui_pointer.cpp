/*
 * Moves the object to the mouse position at the start and on each frame, and swaps and scales the
 * cursor picture when updateSprite is called.
 */
#include "game/testbench/ui_pointer.h"

#include "engine/content/registration.h"
#include "engine/input/input.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"

namespace valdrek {

void UI_Pointer::FollowMouse() {
  transform().set_position(Input::mousePosition());
}

void UI_Pointer::updateSprite(bool down) {
  if (!image) return (void)fault_.Report(*this, "UI_Pointer", "no image; no sprite swap");
  image->sprite = down ? cursorDown : cursorUp;
  // The scales are fixed targets, not factors on the current scale: a press heads for 0.95 and a
  // release for 1, over 0.05 seconds.
  DOScale(image->transform(), down ? 0.95f : 1.0f, 0.05f).SetEase(TweenEase::Linear);
}

void UI_Pointer::Reflect(TypeBuilder<UI_Pointer>& t) {
  t.Field("image", &UI_Pointer::image)
      .Field("cursorUp", &UI_Pointer::cursorUp)
      .Field("cursorDown", &UI_Pointer::cursorDown)
      .Method("updateSprite", &UI_Pointer::updateSprite);
}

}  // namespace valdrek
