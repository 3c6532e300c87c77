// Engine: objects joining the scene, waking, and deferred destruction.
#include <algorithm>
#include <functional>

#include "engine/core/engine.h"

namespace valdrek {

// --- Objects -----------------------------------------------------------------------------

bool Engine::IsLive(const GameObject& object) const {
  if (object.scene_ == nullptr) return false;
  if (populating_ && object.scene_ == active_scene_.get()) return false;
  return true;
}

void Engine::OnComponentAttached(Component& c) {
  GameObject& go = c.gameObject();
  if (!IsLive(go) || !go.activeInHierarchy()) return;
  c.awoken_ = true;
  go.scene_->MarkStartsPending();
  c.Awake();
  if (c.enabled_ && !c.enable_sent_ && go.activeInHierarchy() && !c.destroyed_) {
    c.enable_sent_ = true;
    c.OnEnable();
  }
}

GameObject& Engine::CreateGameObject(std::string name, Transform* parent) {
  auto go = std::make_unique<GameObject>(std::move(name));
  if (parent != nullptr) go->transform().SetParent(parent, false);
  return AddToScene(std::move(go));
}

GameObject& Engine::AddToScene(std::unique_ptr<GameObject> object) {
  GameObject& ref = active_scene_->Adopt(std::move(object));
  if (IsLive(ref)) WakeObjects({&ref});
  return ref;
}

GameObject& Engine::AdoptFamily(std::unique_ptr<GameObject> root,
                                std::vector<std::unique_ptr<GameObject>> descendants) {
  std::vector<GameObject*> all;
  all.push_back(&active_scene_->Adopt(std::move(root)));
  for (auto& d : descendants) all.push_back(&active_scene_->Adopt(std::move(d)));
  if (IsLive(*all.front())) WakeObjects(all);
  return *all.front();
}

void Engine::WakeObjects(const std::vector<GameObject*>& objects) {
  // Every Awake first, then every OnEnable; inactive objects wake when activated.
  std::vector<Ref<Component>> woken;
  for (GameObject* go : objects) {
    if (go->destroyed() || !go->activeInHierarchy()) continue;
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component* c = go->components_[i].get();
      if (c->awoken_ || c->destroyed_) continue;
      c->awoken_ = true;
      go->scene_->MarkStartsPending();
      woken.emplace_back(c);
      c->Awake();
    }
  }
  for (auto& ref : woken) {
    Component* c = ref.get();
    if (c == nullptr || c->destroyed_ || !c->isActiveAndEnabled() || c->enable_sent_) continue;
    c->enable_sent_ = true;
    c->OnEnable();
  }
}

void Engine::Destroy(GameObject& object) {
  if (object.destroyed_) return;
  object.destroyed_ = true;
  for (Transform* child : object.transform().children()) Destroy(child->gameObject());
  destroy_objects_.emplace_back(&object);
}

void Engine::Destroy(Component& component) {
  if (component.destroyed_ || dynamic_cast<Transform*>(&component) != nullptr) return;
  component.destroyed_ = true;
  destroy_components_.emplace_back(&component);
}

void Engine::Retire(Component& c) {
  if (c.enable_sent_) {
    c.enable_sent_ = false;
    c.OnDisable();
  }
  if (c.awoken_) c.OnDestroy();
  StopRoutines(c);
  CancelInvokes(c, nullptr);
}

void Engine::DestroyNow(GameObject& object) {
  // Children first, so each one's OnDisable/OnDestroy sees its parent still there.
  const std::vector<Transform*> kids = object.transform().children();
  for (Transform* child : kids) DestroyNow(child->gameObject());
  // Index loop: a handler may add a component.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Retire(*object.components_[i]);
  }
  // No SetParent here: under an inactive parent that would activate, and so wake, the
  // dying object. Its transform unlinks itself when it is freed.
  Scene* scene = object.scene_;
  if (scene != nullptr) {
    auto owned = scene->Release(object);
    owned.reset();
  }
}

void Engine::FlushDestroys() {
  // Destroys requested by OnDisable/OnDestroy handlers run in the same flush, so the
  // lists are taken in batches until both stay empty.
  while (!destroy_components_.empty() || !destroy_objects_.empty()) {
    auto components = std::move(destroy_components_);
    destroy_components_.clear();
    for (auto& ref : components) {
      Component* c = ref.get();
      if (c == nullptr) continue;
      Retire(*c);
      GameObject& owner = c->gameObject();
      auto& list = owner.components_;
      // A set bit may outlive its component; a rebuild makes it exact again.
      if (owner.scene_ != nullptr) owner.scene_->MarkHookedStale();
      list.erase(
          std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; }),
          list.end());
    }
    auto objects = std::move(destroy_objects_);
    destroy_objects_.clear();
    for (auto& ref : objects) {
      GameObject* go = ref.get();
      if (go == nullptr) continue;
      // Only roots of the destroyed set are walked; their children go with them.
      Transform* p = go->transform().parent();
      if (p != nullptr && p->gameObject().destroyed()) continue;
      DestroyNow(*go);
    }
  }
}

void Engine::DontDestroyOnLoad(GameObject& object) {
  Transform* root = object.transform().root();
  GameObject& top = root->gameObject();
  if (top.scene_ != active_scene_.get()) return;
  std::vector<GameObject*> family;
  std::function<void(GameObject&)> collect = [&](GameObject& g) {
    family.push_back(&g);
    for (Transform* c : g.transform().children()) collect(c->gameObject());
  };
  collect(top);
  for (GameObject* g : family)
    if (g->scene_ == active_scene_.get()) persistent_scene_->Adopt(active_scene_->Release(*g));
}

}  // namespace valdrek
