#pragma once
// SaveableEntity: gives a scene object its fixed text identifier and passes capture and
// restore on to every ISaveable component of that object (not of its children).
#include <string>

#include "engine/core/component.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class SaveableEntity : public Component {
 public:
  std::string id;

  const std::string& ID() const { return id; }
  void CaptureState();
  void RestoreState();
  // Designers' action: a new random identifier, 36 characters in GUID form.
  void GenerateID();
  void Awake() override;

  static void Reflect(TypeBuilder<SaveableEntity>& t);
};

// A new random identifier (version 4) as 8-4-4-4-12 lower-case hexadecimal digits.
std::string NewGuidText();

}  // namespace valdrek
