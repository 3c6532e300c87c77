#pragma once
// Engine: all engine state in one object (scenes, time, random, log, routines, modules).
// A test creates a fresh Engine; class-wide calls (Time, Random, Debug, pools, timers,
// tweens) forward to the current one, and so do the game's class-wide manager references
// (ClassInstance<T>, one slot per type here). There is no other engine state; what is process-wide
// is static facts (the type registry, built-in meshes) and the device's number format.
//
// The frame (Step), in this order — game code relies on it:
//   1. advance time (scaled by the time scale; 0 freezes game time, every wait and tween)
//   2. modules of phase Input: debug lines cleared, service callbacks, camera shake off,
//      mouse and keys, finger updates and taps, button clicks, audio voices
//   3. modules of phase Physics: bodies, trigger and collision events, then particles
//   4. Start of every component that has not started (objects added meanwhile included),
//      then Update of every enabled component of an active object
//   5. routines whose wait is over, then delayed calls that are due
//   6. modules of phase Tweens: tweens advance, completions run
//   7. modules of phase Timers: effect timers fire
//   8. LateUpdate
//   9. modules of phase EndOfFrame (camera shake on, delayed pool returns, particle stop
//      callbacks), deferred destroys, and a
//      finished scene load swaps scenes: the new scene's Awake calls, then OnEnable calls;
//      their Start calls come before the first Update of the next frame.
// Modules of one phase tick in the order of their FrameSlot (below), never of their making.
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/random_source.h"
#include "engine/core/runtime_platform.h"
#include "engine/core/scene.h"
#include "engine/log/log.h"

namespace valdrek {

class Preferences;
class SaveFile;

enum class FramePhase { Input, Physics, Tweens, Timers, EndOfFrame };

// A ticking module's place in the frame: in each phase, the modules that tick in it go in
// the order of their places here, whatever order they were made in. One module type to a
// place; a module with two phases keeps its place in both.
enum class FrameSlot {
  None,              // ticks in no phase
  DebugLines,        // Input: last frame's lines go, before anything draws new ones
  ServiceCallbacks,  // Input: answers of the outside services
  Cameras,           // Input: the drawn shake comes off; EndOfFrame: this frame's goes on
  InputState,        // Input: mouse and keys
  Fingers,           // Input: finger updates and taps
  ButtonClicks,      // Input: queued clicks
  Audio,             // Input: voices advance
  Pools,             // EndOfFrame: delayed returns to the pools
  Physics,           // Physics: bodies, trigger and collision events
  Particles,         // Physics: particles advance; EndOfFrame: stop callbacks
  Tweens,            // Tweens
  Timers,            // Timers
};

// A piece of the engine with per-frame work (tweens, timers, physics, ...). Modules are
// created on first use through Engine::Get<M>() and ticked in the phases they name, at
// the place they name.
class EngineModule {
 public:
  explicit EngineModule(Engine& engine) : engine_(engine) {}
  virtual ~EngineModule() = default;
  virtual void Tick(FramePhase /*phase*/) {}
  virtual bool TicksIn(FramePhase /*phase*/) const { return false; }
  // Every module that ticks names its place; no two module types share one.
  virtual FrameSlot slot() const { return FrameSlot::None; }
  Engine& engine() const { return engine_; }

 private:
  Engine& engine_;
};

// Progress of an asynchronous scene load: 0 to 0.9 while loading, done when swapped.
struct AsyncOperation {
  float progress = 0;
  bool isDone = false;
};

// Builds a scene's objects from its content file (implemented by engine/content).
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  // Fills `scene` from the scene with this build index; false (and an error line) when
  // the scene cannot be loaded.
  virtual bool Populate(int build_index, Scene& scene) = 0;
  virtual std::string SceneName(int build_index) const = 0;
  virtual int SceneCount() const = 0;
};

struct EngineSettings {
  int targetFrameRate = -1;
  bool multiTouchEnabled = true;
  bool screenNeverSleeps = false;
  int screenWidth = 1080;
  int screenHeight = 1920;
  RuntimePlatform platform = RuntimePlatform::Desktop;
  // The play mode's pause (see editor_application.h): Step does nothing while it is set.
  bool editorPaused = false;
};

struct EngineConfig {
  double frame_time = 1.0 / 60.0;
  uint32_t seed = 1;
  std::filesystem::path data_dir;  // empty: storage unavailable until set
  bool echo_log = false;
  // Frames an asynchronous scene load takes before it swaps (at least 1).
  int scene_load_frames = 3;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that class-wide calls forward to: the most recently created live one.
  static Engine& Current();
  static Engine* TryCurrent();
  void MakeCurrent();

  Clock& clock() { return clock_; }
  RandomSource& random() { return random_; }
  Log& log() { return log_; }
  EngineSettings& settings() { return settings_; }
  const EngineConfig& config() const { return config_; }

  SaveFile& saveFile();
  Preferences& preferences();
  std::filesystem::path dataDir() const { return config_.data_dir; }

  template <class M>
  M& Get() {
    auto it = modules_by_type_.find(typeid(M));
    if (it != modules_by_type_.end()) return static_cast<M&>(*it->second);
    auto module = std::make_unique<M>(*this);
    M& ref = *module;
    modules_by_type_[typeid(M)] = module.get();
    AddModule(std::move(module));
    return ref;
  }
  template <class M>
  M* Find() {
    auto it = modules_by_type_.find(typeid(M));
    return it == modules_by_type_.end() ? nullptr : static_cast<M*>(it->second);
  }

  // The modules that tick in `phase`, in the order they tick.
  std::vector<EngineModule*> TickOrder(FramePhase phase) const;

  // The slot behind a class-wide manager reference (ClassInstance<T>), one per type.
  Ref<Component>& InstanceSlot(std::type_index type) { return instances_[type]; }

  // --- Frames -------------------------------------------------------------------------
  void Step();
  void Run(int frames);

  // --- Application events, sent to every component of active objects ----------------
  void SendFocus(bool focused);
  void SendPause(bool paused);
  void SendQuit();

  // --- Scenes ---------------------------------------------------------------------------
  void SetSceneSource(SceneSource* source) { scene_source_ = source; }
  SceneSource* sceneSource() const { return scene_source_; }
  Scene& activeScene() { return *active_scene_; }
  // Loads a scene now (used at program start and by tests): replaces every open scene,
  // wakes and enables the new scene's objects. False when the scene could not load.
  bool LoadScene(int build_index);
  // Scene loads, immediate or asynchronous, that failed since the engine was made.
  int failedSceneLoads() const { return failed_scene_loads_; }
  // Single-mode asynchronous load; swaps at the end of a later frame.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int build_index);
  // Moves a root object (and its children) into the scene that survives loads.
  void DontDestroyOnLoad(GameObject& object);

  // --- Objects --------------------------------------------------------------------------
  // A new object in the active scene (under `parent` when given); it wakes at once.
  GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
  // Takes ownership of an object built outside (content loading, Instantiate), puts it in
  // the active scene and, unless the scene is being populated, wakes it.
  GameObject& AddToScene(std::unique_ptr<GameObject> object);
  // The same for a built hierarchy: the root and its descendants join, then all wake.
  GameObject& AdoptFamily(std::unique_ptr<GameObject> root,
                          std::vector<std::unique_ptr<GameObject>> descendants);
  // Deferred to the end of the frame; children go with their parent.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // Every component of type T on objects of the open scenes, in find order.
  template <class T>
  std::vector<T*> FindObjectsOfType(bool include_inactive = false) {
    std::vector<T*> out;
    ForEachObject([&](GameObject& go) {
      if (!include_inactive && !go.activeInHierarchy()) return;
      for (auto* c : go.GetComponents<T>()) out.push_back(c);
    });
    return out;
  }
  void ForEachObject(const std::function<void(GameObject&)>& fn);

  // --- Routines and delayed calls (used by Component) ----------------------------------
  RoutineId StartRoutine(Component& owner, Routine routine);
  void StopRoutine(RoutineId id);
  void StopRoutines(const Component& owner);
  void AddInvoke(Component& owner, std::string method, float delay, float rate);
  void CancelInvokes(const Component& owner, const std::string* method);
  bool HasInvoke(const Component& owner, const std::string& method) const;
  int RunningRoutineCount() const;

  // Called by GameObject when a component joins a live object.
  void OnComponentAttached(Component& component);
  bool IsLive(const GameObject& object) const;

 private:
  // ForEachObject without the call through std::function.
  template <class F>
  void WalkObjects(F&& fn);
  // The frame's collecting walks: only the objects whose scene bit says they may have a
  // hooked component, in object order. fn must not change objects or components.
  template <class F>
  void WalkHooked(F&& fn);

  struct RoutineEntry;
  struct InvokeEntry;
  class ListLease;

  void RunStarts();
  void RunUpdates(bool late);
  void RunRoutines();
  void RunInvokes();
  void AddModule(std::unique_ptr<EngineModule> module);
  void TickModules(FramePhase phase);
  void FlushDestroys();
  void ProcessSceneLoads();
  bool SwapToScene(int build_index);
  void WakeObjects(const std::vector<GameObject*>& objects);
  void DestroyNow(GameObject& object);
  // A component's last calls: OnDisable, OnDestroy, and its routines and delayed calls end.
  void Retire(Component& component);
  void SendToAll(const std::function<void(Component&)>& fn);
  void ResumeRoutine(RoutineEntry& entry);
  // Whether game time has reached `due` (seconds), allowing for float wait lengths.
  bool IsDue(double due) const;

  EngineConfig config_;
  Clock clock_;
  RandomSource random_;
  Log log_;
  EngineSettings settings_;
  std::unique_ptr<SaveFile> save_file_;
  std::unique_ptr<Preferences> preferences_;
  std::vector<std::unique_ptr<EngineModule>> modules_;
  std::vector<EngineModule*> ticking_;  // by FrameSlot
  std::unordered_map<std::type_index, EngineModule*> modules_by_type_;
  std::unordered_map<std::type_index, Ref<Component>> instances_;

  SceneSource* scene_source_ = nullptr;
  std::unique_ptr<Scene> active_scene_;
  std::unique_ptr<Scene> persistent_scene_;
  bool populating_ = false;
  int failed_scene_loads_ = 0;

  struct PendingLoad {
    int build_index;
    int frames_left;
    std::shared_ptr<AsyncOperation> op;
  };
  std::vector<PendingLoad> pending_loads_;
  std::vector<Ref<GameObject>> destroy_objects_;
  std::vector<Ref<Component>> destroy_components_;

  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::vector<std::unique_ptr<InvokeEntry>> invokes_;
  uint64_t next_routine_id_ = 1;

  // The component lists that frame steps and sends walk, kept so their memory is reused
  // frame after frame (a fresh list of 10,000 is fresh pages every frame). A hook may
  // send to all while a list is walked, so each nesting level leases its own list; a
  // deque keeps the outer lists in place while it grows.
  std::deque<std::vector<Ref<Component>>> component_lists_;
  size_t component_lists_leased_ = 0;
};

// Class-wide access to the current engine's time, as game code reads it.
struct Time {
  static float deltaTime() { return Engine::Current().clock().deltaTime(); }
  static float time() { return Engine::Current().clock().time(); }
  static float unscaledTime() { return Engine::Current().clock().unscaledTime(); }
  static float timeScale() { return Engine::Current().clock().timeScale(); }
  static void set_timeScale(float s) { Engine::Current().clock().set_timeScale(s); }
  static int64_t frameCount() { return Engine::Current().clock().frameCount(); }
};

// Class-wide access to the current engine's random generator.
struct Random {
  static float value() { return Engine::Current().random().value(); }
  static float Range(float min, float max) { return Engine::Current().random().Range(min, max); }
  static int Range(int min, int max) { return Engine::Current().random().Range(min, max); }
  static Vector3 insideUnitSphere() { return Engine::Current().random().insideUnitSphere(); }
  static Vector2 insideUnitCircle() { return Engine::Current().random().insideUnitCircle(); }
  static Vector3 onUnitSphere() { return Engine::Current().random().onUnitSphere(); }
  static Quaternion rotationUniform() { return Engine::Current().random().rotationUniform(); }
};

// Class-wide access to the current engine's log.
struct Debug {
  static void Log(std::string m) { Engine::Current().log().Info(std::move(m)); }
  static void LogWarning(std::string m) { Engine::Current().log().Warning(std::move(m)); }
  static void LogError(std::string m) { Engine::Current().log().Error(std::move(m)); }
};

// Class-wide object operations.
void Destroy(GameObject& object);
void Destroy(Component& component);
void DontDestroyOnLoad(GameObject& object);

}  // namespace valdrek
