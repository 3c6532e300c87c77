#pragma once
// TemplatePool: one pool of clones of one template (a detached object held by the content
// layer). Spawning reuses a clone waiting in the pool or makes a new one; returning
// (Despawn) deactivates the clone and keeps it, field values and all, for the next spawn.
// Delayed returns are carried out by the PoolService engine module.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace valdrek {

class GameObject;
class PoolService;
class Transform;
template <class T>
class TypeBuilder;

class TemplatePool : public Component {
 public:
  // The template that clones are copied from.
  Ref<GameObject> prefab;
  // Clones made when the pool wakes, waiting inactive for their first spawn.
  int preload = 0;

  TemplatePool() = default;
  // A copy has the same settings and no clones.
  TemplatePool(const TemplatePool& other);
  ~TemplatePool() override;

  // A clone at the world `position` and `rotation` under `parent` (null: scene root), with
  // the template's local scale, active, after OnSpawn reached the components of its own
  // scene object. New clones join the active scene (they wake there first).
  GameObject& Spawn(Vector3 position, Quaternion rotation, Transform* parent = nullptr);

  // Returns `clone` to its pool after `delay` seconds of game time (0 or less: at once):
  // OnDespawn to the components of its own scene object, then it is deactivated. A later
  // call can only bring a pending return forward. An object that is no pooled clone is
  // destroyed (after the delay) with a warning.
  static void Despawn(GameObject& clone, float delay = 0);
  // Every spawned clone of every pool of the current engine returns at once.
  static void DespawnAll();
  // The pool that `clone` belongs to, or null.
  static TemplatePool* PoolOf(const GameObject& clone);

  // Whether `clone` is one of this pool's clones and out of the pool.
  bool IsSpawned(const GameObject& clone) const;
  // Clones out of the pool (spawned and not yet returned).
  int ActiveCount() const;
  // Clones waiting in the pool.
  int InactiveCount() const;

  void Awake() override;
  // A destroyed pool takes its waiting clones with it; spawned ones become plain objects.
  void OnDestroy() override;

  static void Reflect(TypeBuilder<TemplatePool>& t);

 private:
  friend class PoolService;
  struct Clone {
    Ref<GameObject> object;
    uint64_t id = 0;
    bool spawned = false;
    bool returning = false;  // OnDespawn handlers are running
    bool pending = false;
    double due = 0;
  };
  // Clones belong to the pool object they were made by, never to a copy of it.
  struct CloneList {
    std::vector<Clone> items;
    CloneList() = default;
    CloneList(const CloneList&) {}
    CloneList& operator=(const CloneList&) = delete;
  };

  Clone* Find(uint64_t id);
  const Clone* Find(uint64_t id) const;
  // Makes a clone, placed and active (spawn) or inactive at the template's pose (preload).
  GameObject& MakeClone(bool spawned, Vector3 position, Quaternion rotation, Transform* parent);
  void Place(GameObject& clone, Vector3 position, Quaternion rotation, Transform* parent) const;
  void RequestReturn(uint64_t id, float delay, double now);
  void ReturnNow(uint64_t id);
  // Returns the clones whose delayed return is due at game time `now`.
  void ReturnDue(double now);
  void ReturnAllSpawned();
  void Prune();

  CloneList clones_;
  bool closed_ = false;  // destroyed: no longer a pool
};

}  // namespace valdrek
