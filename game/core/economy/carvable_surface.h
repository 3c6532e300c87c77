#pragma once
// CarvableSurface: the deformable planet surface as the weapon progression knows it. The
// surface generator registers itself with the weapon-progression manager at its start step;
// the planet's hit intake reads the registration back as the generator it is.
#include "engine/core/component.h"

namespace valdrek {

class CarvableSurface : public Component {};

}  // namespace valdrek
