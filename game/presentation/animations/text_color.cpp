/*
 * Applies txtColor to the text once, at start; changing the field later does not recolour the
 * text.
 */
#include "game/presentation/animations/text_color.h"

#include "engine//ui/text.h"
#include "engine/content/registration.h"
#include "engine/core/game_object.h"

namespace valdrek {

void TextColor::Start() {
  mytext = GetComponent<Text>();
  if (Text* t = mytext.get()) t->color = txtColor;
}

void TextColor::Reflect(TypeBuilder<TextColor>& t) {
  t.Field("txtColor", &TextColor::txtColor);
}

}  // namespace valdrek
