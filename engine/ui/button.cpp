/*
 * Lists the button's two fields and its Click method by name with the type builder.
 */
#include "engine/ui/button.h"

#include "engine/content/registration.h"

namespace valdrek {

void Button::Reflect(TypeBuilder<Button>& t) {
  t.Field("interactable", &Button::interactable)
      .Field("onClick", &Button::onClick)
      .Method("Click", &Button::Click);
}

}  // namespace valdrek
