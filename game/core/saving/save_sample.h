#pragma once
// SaveSample: a template ISaveable whose capture and restore save nothing.
#include "engine/core/component.h"
#include "game/core/saving/i_saveable.h"

namespace valdrek {

class SaveSample : public Component, public ISaveable {
 public:
  std::string ID() override { return SaveableIdOf(*this); }
  void CaptureState() override {}
  void RestoreState() override {}
};

}  // namespace valdrek
