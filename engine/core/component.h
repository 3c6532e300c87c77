#pragma once
// Component: behaviour attached to a scene object and driven by engine callbacks.
// Every hook is empty by default; the frame order that calls them is in engine.h.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace valdrek {

class Collider;
class Engine;
class GameObject;
class Transform;
struct Collision;
struct TypeInfo;

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);
  ~Component() override;

  GameObject& gameObject() const { return *game_object_; }
  Transform& transform() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  // Enabled, and its scene object is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  // Pool notices: sent to the components of a pooled clone's own scene object.
  virtual void OnSpawn() {}
  virtual void OnDespawn() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnParticleCollision(GameObject& /*other*/) {}
  virtual void OnParticleSystemStopped() {}

  // Routines. StartCoroutine runs the routine up to its first wait before it returns.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  // Delayed calls of a registered method by name (see TypeRegistry). A negative or zero
  // rate on InvokeRepeating calls once.
  void Invoke(const std::string& method, float delay);
  void InvokeRepeating(const std::string& method, float delay, float rate);
  void CancelInvoke();
  void CancelInvoke(const std::string& method);
  bool IsInvoking(const std::string& method) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool include_inactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const;

  // The registered type of this component, or null for unregistered types.
  const TypeInfo* type_info() const;

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* game_object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enable_sent_ = false;  // OnEnable delivered and not yet matched by OnDisable
  bool destroyed_ = false;
};

}  // namespace valdrek
