/*
 * Binds the picture's colour, fill, sprite and size to the field names reflection knows them by.
 */
#include "engine/ui/image.h"

#include "engine/content/registration.h"

namespace valdrek {

void Image::Reflect(TypeBuilder<Image>& t) {
  t.Field("color", &Image::color)
      .Field("fillAmount", &Image::fillAmount)
      .Field("sprite", &Image::sprite)
      .Field("size", &Image::size);
}

}  // namespace valdrek
