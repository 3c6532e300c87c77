/*
 * Builds an object around its transform and carries changes of its active state down the
 * hierarchy. SetActive works in two passes: RefreshActiveInHierarchy settles the kept flags of the
 * affected subtree, then PropagateActivation sends the component hooks, so a handler reading
 * activeInHierarchy sees the new state. Hooks run only for objects the current engine reports as
 * live. Both AddComponent forms end in Attach, which takes ownership and tells the engine.
 */
#include "engine/core/game_object.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace valdrek {

GameObject::GameObject(std::string name) : Object(std::move(name)) {
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  t->game_object_ = this;
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  // Components die before the transform's links are read by anyone.
  for (auto it = components_.rbegin(); it != components_.rend(); ++it) it->reset();
}

void GameObject::RefreshActiveInHierarchy() {
  // Iterative: hierarchies may be deep. A subtree whose root keeps its state keeps it too.
  std::vector<GameObject*> todo{this};
  while (!todo.empty()) {
    GameObject* g = todo.back();
    todo.pop_back();
    const Transform* p = g->transform_->parent();
    const bool now = g->active_self_ && (p == nullptr || p->gameObject().active_in_hierarchy_);
    if (now == g->active_in_hierarchy_ && g != this) continue;
    // Written before the children are queued, since each of them reads its parent's kept flag when
    // popped.
    g->active_in_hierarchy_ = now;
    if (now && g->scene_ != nullptr) g->scene_->MarkStartsPending();
    for (Transform* child : g->transform_->children()) todo.push_back(&child->gameObject());
  }
}

void GameObject::SetActive(bool active) {
  if (active_self_ == active) return;
  const bool was = activeInHierarchy();
  active_self_ = active;
  RefreshActiveInHierarchy();
  const bool now = activeInHierarchy();
  // Under an inactive parent both are false, so flipping the own flag sends no hooks.
  if (was != now) PropagateActivation(now);
}

void GameObject::PropagateActivation(bool now_active) {
  Engine* engine = Engine::TryCurrent();
  const bool live = engine != nullptr && engine->IsLive(*this);
  if (live) {
    if (now_active) {
      // Indexed, with the size read on each pass, because a hook may add components and reallocate
      // the vector.
      for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (!c->awoken_) {
          // Set before the call, so a SetActive made inside Awake cannot wake this component a
          // second time.
          c->awoken_ = true;
          scene_->MarkStartsPending();
          c->Awake();
        }
        // Awake may deactivate the object again.
        if (!activeInHierarchy()) return;
        if (c->enabled_ && !c->enable_sent_) {
          c->enable_sent_ = true;
          c->OnEnable();
        }
      }
    } else {
      for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->enable_sent_) {
          c->enable_sent_ = false;
          c->OnDisable();
        }
        engine->StopRoutines(*c);
      }
    }
  }
  // Children whose own flag is off do not change state with us.
  const std::vector<Transform*> kids = transform_->children();
  for (Transform* child : kids) {
    GameObject& g = child->gameObject();
    // Rechecks this object's state per child, because a hook run for an earlier one may have
    // flipped it back.
    if (g.active_self_ && activeInHierarchy() == now_active) g.PropagateActivation(now_active);
  }
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component& ref = *component;
  Attach(std::move(component));
  return ref;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  component->game_object_ = this;
  Component* c = component.get();
  components_.push_back(std::move(component));
  if (scene_ != nullptr) scene_->MarkHookedStale();
  if (Engine* e = Engine::TryCurrent()) e->OnComponentAttached(*c);
}

}  // namespace valdrek
