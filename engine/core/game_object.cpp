#include "engine/core/game_object.h"

#include "engine/core/engine.h"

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

bool GameObject::activeInHierarchy() const {
  for (const GameObject* g = this; g != nullptr;) {
    if (!g->active_self_) return false;
    Transform* p = g->transform_->parent();
    g = p != nullptr ? &p->gameObject() : nullptr;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (active_self_ == active) return;
  const bool was = activeInHierarchy();
  active_self_ = active;
  const bool now = activeInHierarchy();
  if (was != now) PropagateActivation(now);
}

void GameObject::PropagateActivation(bool now_active) {
  Engine* engine = Engine::TryCurrent();
  const bool live = engine != nullptr && engine->IsLive(*this);
  if (live) {
    if (now_active) {
      for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (!c->awoken_) {
          c->awoken_ = true;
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
  if (Engine* e = Engine::TryCurrent()) e->OnComponentAttached(*c);
}

}  // namespace valdrek
