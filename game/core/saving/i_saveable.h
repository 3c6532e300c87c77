#pragma once
// ISaveable: a component whose fields go into the save file, each under its entity's
// identifier followed directly by the field's key name.
#include <string>

namespace valdrek {

class Component;

class ISaveable {
 public:
  virtual ~ISaveable() = default;
  // The identifier of the SaveableEntity on the same scene object.
  virtual std::string ID() = 0;
  virtual void CaptureState() = 0;
  // Loads each saved field whose key exists; a field whose key is absent keeps its value.
  virtual void RestoreState() = 0;
};

// The identifier of the SaveableEntity on the component's object ("" when there is none).
std::string SaveableIdOf(const Component& component);

}  // namespace valdrek
