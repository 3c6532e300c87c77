#pragma once
// GroupAssisgnRandomName: designers' tool that gives each listed entity a new identifier.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/saving/saveable_entity.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class GroupAssisgnRandomName : public Component {
 public:
  std::vector<Ref<SaveableEntity>> saveableEntities;

  void assignRandomNames() {
    for (auto& e : saveableEntities)
      if (e) e->GenerateID();
  }

  static void Reflect(TypeBuilder<GroupAssisgnRandomName>& t);
};

}  // namespace valdrek
