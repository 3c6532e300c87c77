#include "engine/core/engine.h"

#include <algorithm>
#include <bit>

#include "engine/core/assert.h"
#include "engine/core/engine_entries.h"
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
  VALDREK_ASSERT(g_current != nullptr && "no engine");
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

namespace {
// Hooked components start after the transform (see GameObject::kFirstHooked).
constexpr size_t kFirstHooked = GameObject::kFirstHooked;
}  // namespace

// --- Component lists ---------------------------------------------------------------------

// One reused list for one walk; handed back empty, its capacity kept.
class Engine::ListLease {
 public:
  explicit ListLease(Engine& engine) : engine_(engine) {
    if (engine_.component_lists_leased_ == engine_.component_lists_.size())
      engine_.component_lists_.emplace_back();
    list_ = &engine_.component_lists_[engine_.component_lists_leased_++];
  }
  ~ListLease() {
    list_->clear();
    --engine_.component_lists_leased_;
  }
  ListLease(const ListLease&) = delete;
  ListLease& operator=(const ListLease&) = delete;
  std::vector<Ref<Component>>& list() { return *list_; }

 private:
  Engine& engine_;
  std::vector<Ref<Component>>* list_;
};

// --- Frame -------------------------------------------------------------------------------

bool Engine::IsDue(double due) const {
  // Waits are float seconds (0.1f is 0.1000000015) and game time is a sum of frame times:
  // a time reached to within a hundredth of this frame's step counts as reached.
  const double tolerance = std::max(1e-9, 0.01 * static_cast<double>(clock_.deltaTime()));
  return clock_.timeAsDouble() + tolerance >= due;
}

void Engine::Step() {
  MakeCurrent();
  // A paused play mode holds the frame whole; queued input waits for the first frame after.
  if (settings_.editorPaused) return;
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

void Engine::AddModule(std::unique_ptr<EngineModule> module) {
  EngineModule* added = module.get();
  modules_.push_back(std::move(module));
  const FrameSlot slot = added->slot();
  bool ticks = false;
  for (FramePhase phase : {FramePhase::Input, FramePhase::Physics, FramePhase::Tweens,
                           FramePhase::Timers, FramePhase::EndOfFrame})
    ticks = ticks || added->TicksIn(phase);
  VALDREK_ASSERT((slot != FrameSlot::None || !ticks) && "a ticking module names its FrameSlot");
  if (slot == FrameSlot::None) return;
  const auto place =
      std::lower_bound(ticking_.begin(), ticking_.end(), slot,
                       [](const EngineModule* m, FrameSlot s) { return m->slot() < s; });
  VALDREK_ASSERT((place == ticking_.end() || (*place)->slot() != slot) &&
                 "two modules name one FrameSlot");
  ticking_.insert(place, added);
}

std::vector<EngineModule*> Engine::TickOrder(FramePhase phase) const {
  std::vector<EngineModule*> order;
  for (EngineModule* m : ticking_)
    if (m->TicksIn(phase)) order.push_back(m);
  return order;
}

void Engine::TickModules(FramePhase phase) {
  for (size_t i = 0; i < ticking_.size(); ++i) {
    EngineModule* m = ticking_[i];
    if (!m->TicksIn(phase)) continue;
    m->Tick(phase);
    // A module made during the tick may have gone in ahead of this one; one placed later
    // still ticks in this phase.
    while (ticking_[i] != m) ++i;
  }
}

template <class F>
void Engine::WalkObjects(F&& fn) {
  for (Scene* s : {active_scene_.get(), persistent_scene_.get()}) {
    // Index loop: fn may add objects; they are visited too.
    for (size_t i = 0; i < s->objects_.size(); ++i) {
      GameObject& go = *s->objects_[i];
      if (!go.destroyed()) fn(go);
    }
  }
}

template <class F>
void Engine::WalkHooked(F&& fn) {
  for (Scene* s : {active_scene_.get(), persistent_scene_.get()}) {
    s->RefreshHooked();
    const size_t objects = s->objects_.size();
    for (size_t w = 0; w < s->hooked_.size(); ++w) {
      for (uint64_t bits = s->hooked_[w]; bits != 0; bits &= bits - 1) {
        GameObject& go = *s->objects_[w * 64 + static_cast<size_t>(std::countr_zero(bits))];
        if (!go.destroyed()) fn(go);
      }
    }
    // The bits read above must have stayed true for the whole walk.
    VALDREK_ASSERT(!s->hooked_stale_ && s->objects_.size() == objects &&
                   "a hooked walk only collects");
  }
}

void Engine::ForEachObject(const std::function<void(GameObject&)>& fn) {
  WalkObjects(fn);
}

void Engine::RunStarts() {
  if (!active_scene_->starts_pending_ && !persistent_scene_->starts_pending_) return;
  // Components that start may add objects whose Start also runs in this frame.
  ListLease lease(*this);
  std::vector<Ref<Component>>& due = lease.list();
  for (bool again = true; again;) {
    again = false;
    due.clear();
    WalkHooked([&](GameObject& go) {
      if (!go.activeInHierarchy()) return;
      for (size_t i = kFirstHooked; i < go.components_.size(); ++i)
        if (Component* c = go.components_[i].get();
            c->awoken_ && !c->started_ && c->enabled_ && !c->destroyed_)
          due.emplace_back(c);
    });
    for (auto& ref : due) {
      Component* c = ref.get();
      if (c == nullptr || c->started_ || !c->isActiveAndEnabled() || c->destroyed_) continue;
      c->started_ = true;
      again = true;
      c->Start();
    }
  }
  // The last round ran no code and found nothing waiting: until something marks a scene
  // again, no component of either can be waiting.
  active_scene_->starts_pending_ = false;
  persistent_scene_->starts_pending_ = false;
}

void Engine::RunUpdates(bool late) {
  ListLease lease(*this);
  std::vector<Ref<Component>>& list = lease.list();
  WalkHooked([&](GameObject& go) {
    if (!go.activeInHierarchy()) return;
    for (size_t i = kFirstHooked; i < go.components_.size(); ++i)
      if (Component* c = go.components_[i].get(); c->started_ && c->enabled_ && !c->destroyed_)
        list.emplace_back(c);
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

// --- Application events ------------------------------------------------------------------

void Engine::SendToAll(const std::function<void(Component&)>& fn) {
  ListLease lease(*this);
  std::vector<Ref<Component>>& list = lease.list();
  WalkHooked([&](GameObject& go) {
    if (!go.activeInHierarchy()) return;
    for (size_t i = kFirstHooked; i < go.components_.size(); ++i)
      if (Component* c = go.components_[i].get(); c->awoken_ && !c->destroyed_)
        list.emplace_back(c);
  });
  // One destroyed by an earlier hook of this send hears nothing more, as in the frame.
  for (auto& ref : list)
    if (Component* c = ref.get();
        c != nullptr && c->isActiveAndEnabled() && !c->destroyed_ && !c->gameObject().destroyed())
      fn(*c);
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

}  // namespace valdrek
