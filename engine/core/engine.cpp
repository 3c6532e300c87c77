#include "engine/core/engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/type_registry.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/preferences.h"
#include "engine/storage/save_file.h"

namespace valdrek {

namespace {
Engine* g_current = nullptr;
// Live engines, oldest first: when the current one goes, the newest survivor takes over
// (engines need not die in the reverse order of their births).
std::vector<Engine*>& LiveEngines() {
  static std::vector<Engine*> live;
  return live;
}
}  // namespace

struct Engine::RoutineEntry {
  RoutineId id;
  Component* owner_ptr;
  Ref<Component> owner;
  Routine::Handle handle;
  bool stopped = false;
  ~RoutineEntry() {
    if (handle) handle.destroy();
  }
};

struct Engine::InvokeEntry {
  const Component* owner_ptr;
  Ref<Component> owner;
  std::string method;
  double due;
  float rate;  // <= 0: once
  bool cancelled = false;
};

Engine::Engine(EngineConfig config)
    : config_(std::move(config)), clock_(config_.frame_time), random_(config_.seed) {
  log_.SetEcho(config_.echo_log);
  active_scene_ = std::make_unique<Scene>("Untitled", -1);
  persistent_scene_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  LiveEngines().push_back(this);
  g_current = this;
}

Engine::~Engine() {
  Engine* const was_current = g_current;
  MakeCurrent();
  routines_.clear();
  invokes_.clear();
  // Scenes go before modules, so components may still reach modules in destructors.
  active_scene_.reset();
  persistent_scene_.reset();
  modules_.clear();
  auto& live = LiveEngines();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  g_current = was_current != this ? was_current : (live.empty() ? nullptr : live.back());
}

Engine& Engine::Current() {
  assert(g_current != nullptr && "no engine");
  return *g_current;
}
Engine* Engine::TryCurrent() {
  return g_current;
}
void Engine::MakeCurrent() {
  g_current = this;
}

SaveFile& Engine::saveFile() {
  if (!save_file_) save_file_ = std::make_unique<SaveFile>(config_.data_dir / kSaveFileName, log_);
  return *save_file_;
}

Preferences& Engine::preferences() {
  if (!preferences_)
    preferences_ = std::make_unique<Preferences>(config_.data_dir / kPreferencesFileName, log_);
  return *preferences_;
}

// --- Frame -------------------------------------------------------------------------------

bool Engine::IsDue(double due) const {
  // Waits are float seconds (0.1f is 0.1000000015) and game time is a sum of frame times:
  // a time reached to within a hundredth of this frame's step counts as reached.
  const double tolerance = std::max(1e-9, 0.01 * static_cast<double>(clock_.deltaTime()));
  return clock_.timeAsDouble() + tolerance >= due;
}

void Engine::Step() {
  MakeCurrent();
  clock_.Advance();
  TickModules(FramePhase::Input);
  TickModules(FramePhase::Physics);
  RunStarts();
  RunUpdates(false);
  RunRoutines();
  RunInvokes();
  TickModules(FramePhase::Tweens);
  TickModules(FramePhase::Timers);
  RunUpdates(true);
  TickModules(FramePhase::EndOfFrame);
  FlushDestroys();
  ProcessSceneLoads();
}

void Engine::Run(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

void Engine::TickModules(FramePhase phase) {
  // Index loop: a module may create another module while it ticks.
  for (size_t i = 0; i < modules_.size(); ++i)
    if (modules_[i]->TicksIn(phase)) modules_[i]->Tick(phase);
}

void Engine::ForEachObject(const std::function<void(GameObject&)>& fn) {
  for (Scene* s : {active_scene_.get(), persistent_scene_.get()}) {
    // Index loop: fn may add objects; they are visited too.
    for (size_t i = 0; i < s->objects_.size(); ++i) {
      GameObject& go = *s->objects_[i];
      if (!go.destroyed()) fn(go);
    }
  }
}

void Engine::RunStarts() {
  // Components that start may add objects whose Start also runs in this frame.
  for (bool again = true; again;) {
    again = false;
    std::vector<Ref<Component>> due;
    ForEachObject([&](GameObject& go) {
      if (!go.activeInHierarchy()) return;
      for (auto& c : go.components_)
        if (c->awoken_ && !c->started_ && c->enabled_ && !c->destroyed_) due.emplace_back(c.get());
    });
    for (auto& ref : due) {
      Component* c = ref.get();
      if (c == nullptr || c->started_ || !c->isActiveAndEnabled() || c->destroyed_) continue;
      c->started_ = true;
      again = true;
      c->Start();
    }
  }
}

void Engine::RunUpdates(bool late) {
  std::vector<Ref<Component>> list;
  ForEachObject([&](GameObject& go) {
    if (!go.activeInHierarchy()) return;
    for (auto& c : go.components_)
      if (c->started_ && c->enabled_ && !c->destroyed_) list.emplace_back(c.get());
  });
  for (auto& ref : list) {
    Component* c = ref.get();
    if (c == nullptr || !c->isActiveAndEnabled() || c->destroyed_ || c->gameObject().destroyed())
      continue;
    if (late) {
      c->LateUpdate();
    } else {
      c->Update();
    }
  }
}

// --- Routines ----------------------------------------------------------------------------

RoutineId Engine::StartRoutine(Component& owner, Routine routine) {
  if (!routine.valid()) return {};
  // A component on an inactive object cannot run routines.
  if (!owner.gameObject().activeInHierarchy()) return {};
  auto entry = std::make_unique<RoutineEntry>();
  entry->id = RoutineId{next_routine_id_++};
  entry->owner_ptr = &owner;
  entry->owner = Ref<Component>(&owner);
  entry->handle = routine.release();
  RoutineEntry& e = *entry;
  routines_.push_back(std::move(entry));
  const RoutineId id = e.id;
  ResumeRoutine(e);
  return id;
}

void Engine::ResumeRoutine(RoutineEntry& entry) {
  entry.handle.promise().wait = Routine::promise_type::Wait::None;
  entry.handle.resume();
  if (auto err = entry.handle.promise().error) {
    entry.handle.promise().error = nullptr;
    entry.stopped = true;
    try {
      std::rethrow_exception(err);
    } catch (const std::exception& ex) {
      log_.Error(std::string("routine failed: ") + ex.what());
    } catch (...) {
      log_.Error("routine failed");
    }
  }
  if (entry.handle.done()) entry.stopped = true;
}

void Engine::StopRoutine(RoutineId id) {
  for (auto& r : routines_)
    if (r->id == id) r->stopped = true;
}

void Engine::StopRoutines(const Component& owner) {
  for (auto& r : routines_)
    if (r->owner_ptr == &owner) r->stopped = true;
}

int Engine::RunningRoutineCount() const {
  int n = 0;
  for (const auto& r : routines_)
    if (!r->stopped && r->owner) ++n;
  return n;
}

void Engine::RunRoutines() {
  const int64_t frame = clock_.frameCount();
  // Routines started while resuming wait for the next pass.
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineEntry& r = *routines_[i];
    if (r.stopped) continue;
    if (!r.owner) {
      r.stopped = true;
      continue;
    }
    auto& p = r.handle.promise();
    if (p.yield_frame >= frame) continue;
    if (p.wait == Routine::promise_type::Wait::Seconds && !IsDue(p.wake_time)) continue;
    ResumeRoutine(r);
  }
  routines_.erase(
      std::remove_if(routines_.begin(), routines_.end(), [](const auto& r) { return r->stopped; }),
      routines_.end());
}

// --- Delayed calls -----------------------------------------------------------------------

void Engine::AddInvoke(Component& owner, std::string method, float delay, float rate) {
  auto e = std::make_unique<InvokeEntry>();
  e->owner_ptr = &owner;
  e->owner = Ref<Component>(&owner);
  e->method = std::move(method);
  e->due = clock_.timeAsDouble() + std::max(0.0f, delay);
  e->rate = rate;
  invokes_.push_back(std::move(e));
}

void Engine::CancelInvokes(const Component& owner, const std::string* method) {
  for (auto& e : invokes_)
    if (e->owner_ptr == &owner && (method == nullptr || e->method == *method)) e->cancelled = true;
}

bool Engine::HasInvoke(const Component& owner, const std::string& method) const {
  for (const auto& e : invokes_)
    if (!e->cancelled && e->owner_ptr == &owner && e->method == method) return true;
  return false;
}

void Engine::RunInvokes() {
  const size_t count = invokes_.size();
  for (size_t i = 0; i < count; ++i) {
    InvokeEntry& e = *invokes_[i];
    if (e.cancelled) continue;
    Component* c = e.owner.get();
    if (c == nullptr) {
      e.cancelled = true;
      continue;
    }
    if (!IsDue(e.due)) continue;
    if (!c->isActiveAndEnabled()) continue;  // waits while its object is inactive
    const TypeInfo* type = TypeRegistry::Get().Of(*c);
    const MethodInfo* m = type != nullptr ? type->FindMethod(e.method) : nullptr;
    if (e.rate > 0) {
      e.due += e.rate;
    } else {
      e.cancelled = true;
    }
    if (m == nullptr) {
      log_.Error("Trying to Invoke method: " + (type ? type->name : std::string("?")) + "." +
                 e.method + " couldn't be called.");
      e.cancelled = true;
      continue;
    }
    m->call(*c, MethodArg{});
  }
  invokes_.erase(
      std::remove_if(invokes_.begin(), invokes_.end(), [](const auto& e) { return e->cancelled; }),
      invokes_.end());
}

// --- Application events ------------------------------------------------------------------

void Engine::SendToAll(const std::function<void(Component&)>& fn) {
  std::vector<Ref<Component>> list;
  ForEachObject([&](GameObject& go) {
    if (!go.activeInHierarchy()) return;
    for (auto& c : go.components_)
      if (c->awoken_ && !c->destroyed_) list.emplace_back(c.get());
  });
  for (auto& ref : list)
    if (Component* c = ref.get(); c != nullptr && c->isActiveAndEnabled()) fn(*c);
}

void Engine::SendFocus(bool focused) {
  MakeCurrent();
  SendToAll([&](Component& c) { c.OnApplicationFocus(focused); });
}
void Engine::SendPause(bool paused) {
  MakeCurrent();
  SendToAll([&](Component& c) { c.OnApplicationPause(paused); });
}
void Engine::SendQuit() {
  MakeCurrent();
  SendToAll([&](Component& c) { c.OnApplicationQuit(); });
}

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
      auto& list = c->gameObject().components_;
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

// --- Scenes ------------------------------------------------------------------------------

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(int build_index) {
  auto op = std::make_shared<AsyncOperation>();
  pending_loads_.push_back({build_index, std::max(1, config_.scene_load_frames), op});
  return op;
}

void Engine::ProcessSceneLoads() {
  if (pending_loads_.empty()) return;
  PendingLoad& load = pending_loads_.front();
  --load.frames_left;
  const int total = std::max(1, config_.scene_load_frames);
  load.op->progress =
      0.9f * static_cast<float>(total - load.frames_left) / static_cast<float>(total);
  if (load.frames_left > 0) return;
  PendingLoad done = load;
  pending_loads_.erase(pending_loads_.begin());
  SwapToScene(done.build_index);
  done.op->progress = 1.0f;
  done.op->isDone = true;
}

bool Engine::LoadScene(int build_index) {
  MakeCurrent();
  return SwapToScene(build_index);
}

bool Engine::SwapToScene(int build_index) {
  if (scene_source_ == nullptr || build_index < 0 || build_index >= scene_source_->SceneCount()) {
    log_.Error("Scene with build index " + std::to_string(build_index) +
               " couldn't be loaded because it is not in the build list");
    return false;
  }
  // Objects made or moved under a kept object after it was kept belong with their family.
  std::vector<GameObject*> strays;
  for (auto& o : active_scene_->objects_)
    if (o->transform().root()->gameObject().scene_ == persistent_scene_.get())
      strays.push_back(o.get());
  for (GameObject* go : strays) persistent_scene_->Adopt(active_scene_->Release(*go));
  // The old scene goes: every object is disabled and destroyed.
  std::unique_ptr<Scene> old = std::move(active_scene_);
  active_scene_ = std::make_unique<Scene>(scene_source_->SceneName(build_index), build_index);
  for (GameObject* root : old->RootObjects()) Destroy(*root);
  {
    auto batch = std::move(destroy_objects_);
    destroy_objects_.clear();
    for (auto& ref : batch)
      if (GameObject* go = ref.get();
          go != nullptr && go->scene_ == old.get() && go->transform().parent() == nullptr)
        DestroyNow(*go);
    // Requests aimed at other scenes wait for the next flush.
    for (auto& ref : batch)
      if (GameObject* go = ref.get(); go != nullptr && go->scene_ != nullptr)
        destroy_objects_.push_back(ref);
  }
  old.reset();

  populating_ = true;
  const bool ok = scene_source_->Populate(build_index, *active_scene_);
  populating_ = false;
  if (!ok) return false;
  std::vector<GameObject*> all;
  for (auto& o : active_scene_->objects_) all.push_back(o.get());
  WakeObjects(all);
  return true;
}

// --- Class-wide ----------------------------------------------------------------------------

void Destroy(GameObject& object) {
  Engine::Current().Destroy(object);
}
void Destroy(Component& component) {
  Engine::Current().Destroy(component);
}
void DontDestroyOnLoad(GameObject& object) {
  Engine::Current().DontDestroyOnLoad(object);
}

}  // namespace valdrek
