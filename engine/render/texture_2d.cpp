/*
 * Binds a picture's resource name and pixel size to the content fields that fill them.
 */
#include "engine/render/texture_2d.h"

#include "engine/content/registration.h"

namespace valdrek {

void Texture2D::Reflect(TypeBuilder<Texture2D>& t) {
  t.Field("texture", &Texture2D::texture)
      .Field("width", &Texture2D::width)
      .Field("height", &Texture2D::height);
}

}  // namespace valdrek
