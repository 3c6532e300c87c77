/*
 * Exposes shipIndex to content by name; isActive stays runtime state.
 */
#include "game/weapons/ship.h"

#include "engine/content/registration.h"

namespace valdrek {

void Ship::Reflect(TypeBuilder<Ship>& t) {
  t.Field("shipIndex", &Ship::shipIndex);
}

}  // namespace valdrek
