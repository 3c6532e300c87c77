#pragma once
// MeshDestroyDrelm: a placeholder component kept in the prototype scenes; it does nothing.
#include "engine/core/component.h"

namespace valdrek {

class MeshDestroyDrelm : public Component {};

}  // namespace valdrek
