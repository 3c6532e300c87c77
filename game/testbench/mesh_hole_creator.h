#pragma once
// MeshHoleCreator: a placeholder component kept in the prototype scenes; it does nothing.
#include "engine/core/component.h"

namespace valdrek {

class MeshHoleCreator : public Component {};

}  // namespace valdrek
