/*
 * Lists a light's five settings by name for the content layer; no lighting is computed here.
 */
#include "engine/render/light.h"

#include "engine/content/registration.h"

namespace valdrek {

void Light::Reflect(TypeBuilder<Light>& t) {
  t.Field("type", &Light::type)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range)
      .Field("spotAngle", &Light::spotAngle);
}

}  // namespace valdrek
