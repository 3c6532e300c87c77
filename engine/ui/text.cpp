/*
 * Binds the text's string, colour and font size to their reflected names.
 */
#include "engine/ui/text.h"

#include "engine/content/registration.h"

namespace valdrek {

void Text::Reflect(TypeBuilder<Text>& t) {
  t.Field("text", &Text::text).Field("color", &Text::color).Field("fontSize", &Text::fontSize);
}

}  // namespace valdrek
