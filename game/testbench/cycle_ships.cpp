#include "game/testbench/cycle_ships.h"

#include <algorithm>

#include "engine/content/registration.h"
#include "engine/core/transform.h"

namespace valdrek {

void CycleShips::ActivateNextModel() {
  if (ships.empty())
    return (void)fault_.Report(*this, "CycleShips", "no ships listed; nothing to show");
  const int count = static_cast<int>(ships.size());
  // A list shortened since the last call starts over.
  if (currentIndex >= count) currentIndex = 0;
  if (GameObject* shown = ships[static_cast<size_t>(currentIndex)].get()) shown->SetActive(false);
  currentIndex = (currentIndex + 1) % count;
  if (GameObject* next = ships[static_cast<size_t>(currentIndex)].get()) next->SetActive(true);
}

void CycleShips::addChildren() {
  // A copy: hiding changes nothing in the child list, but the list is ours to walk safely.
  const std::vector<Transform*> children = transform().children();
  for (Transform* child : children) {
    GameObject& go = child->gameObject();
    const bool listed = std::any_of(ships.begin(), ships.end(),
                                    [&](const Ref<GameObject>& s) { return s.get() == &go; });
    if (!listed) ships.emplace_back(&go);
    go.SetActive(false);
  }
}

void CycleShips::Reflect(TypeBuilder<CycleShips>& t) {
  t.Field("ships", &CycleShips::ships)
      .Method("ActivateNextModel", &CycleShips::ActivateNextModel)
      .Method("addChildren", &CycleShips::addChildren);
}

}  // namespace valdrek
