#pragma once
// TutorialTween: an endless pulse of its object's scale while it is enabled, for tutorial
// hints. Re-enabling starts a fresh pulse.
#include "engine/core/component.h"

namespace valdrek {

class TutorialTween : public Component {
 public:
  void OnEnable() override;
  // Stops the pulse where it stands, without completing it.
  void OnDisable() override;
};

}  // namespace valdrek
