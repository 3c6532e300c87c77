/*
 * Exposes the entity list and assignRandomNames; running it replaces existing ids, so values saved
 * under them no longer load.
 */
#include "game/core/lists/group_assisgn_random_name.h"

#include "engine/content/registration.h"

namespace valdrek {

void GroupAssisgnRandomName::Reflect(TypeBuilder<GroupAssisgnRandomName>& t) {
  t.Field("saveableEntities", &GroupAssisgnRandomName::saveableEntities)
      .Method("assignRandomNames", &GroupAssisgnRandomName::assignRandomNames);
}

}  // namespace valdrek
