#pragma once
// GameObject: a named scene object with a layer, an own active flag, a Transform and
// components. Scenes own their objects; the Transform links parents and children.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace valdrek {

class Scene;

class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;
  GameObject(const GameObject&) = delete;

  Transform& transform() const { return *transform_; }
  int layer() const { return layer_; }
  void set_layer(int layer) { layer_ = layer; }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }

  bool activeSelf() const { return active_self_; }
  // Kept up to date by SetActive and re-parenting, so reading it costs nothing.
  bool activeInHierarchy() const { return active_in_hierarchy_; }
  // Deactivating sends OnDisable and stops the routines of every component that was
  // active; activating wakes components that never woke and sends OnEnable.
  void SetActive(bool active);

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  // Adds an already built component (used by content loading and cloning).
  Component& AddComponent(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroyed_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroyed_) out.push_back(t);
    return out;
  }
  // Depth first, this object first. Inactive objects are skipped unless asked for.
  template <class T>
  T* GetComponentInChildren(bool include_inactive = false) const {
    auto all = GetComponentsInChildren<T>(include_inactive);
    return all.empty() ? nullptr : all.front();
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, include_inactive);
    return out;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Every object's first component is its transform, which has none of the frame and
  // application hooks: the frame's walks start after it.
  static constexpr size_t kFirstHooked = 1;
  Scene* scene() const { return scene_; }
  bool destroyed() const { return destroyed_; }
  // Set on templates (prefabs) and other objects outside any scene: they never wake.
  bool is_template() const { return scene_ == nullptr; }

 private:
  friend class Scene;
  friend class Engine;
  friend class Transform;
  void Attach(std::unique_ptr<Component> component);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool include_inactive) const {
    if (!include_inactive && !activeInHierarchy() && !is_template()) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_->children())
      child->gameObject().CollectInChildren<T>(out, include_inactive);
  }
  // Hierarchy activation walk: called when this object's activeInHierarchy changes.
  void PropagateActivation(bool now_active);
  // Recomputes the kept activeInHierarchy of this object and, where it changes, of its
  // descendants (after a change of the own flag or of the parent).
  void RefreshActiveInHierarchy();

  // What every frame walk reads comes first, to share a cache line.
  bool active_self_ = true;
  bool active_in_hierarchy_ = true;
  bool destroyed_ = false;
  std::vector<std::unique_ptr<Component>> components_;
  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;
  int layer_ = 0;
  std::string tag_;
};

// Calls fn on each of the object's own components (not its children's) from a snapshot:
// a handler may add or remove components of the object, and a removed one is skipped.
template <class Fn>
void SendToOwnComponents(GameObject& object, Fn fn) {
  std::vector<Ref<Component>> list;
  for (Component* c : object.GetComponents<Component>()) list.emplace_back(c);
  for (auto& ref : list)
    if (Component* c = ref.get()) fn(*c);
}

template <class T>
T* Component::GetComponent() const {
  return game_object_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return game_object_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool include_inactive) const {
  return game_object_->GetComponentInChildren<T>(include_inactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool include_inactive) const {
  return game_object_->GetComponentsInChildren<T>(include_inactive);
}

}  // namespace valdrek
