#pragma once
// LifecycleRecorder: a test component that writes "label:Hook" into a shared trace for every
// engine callback it receives, and runs an optional action after some of them.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace valdrek::core_test {

using Trace = std::vector<std::string>;

class LifecycleRecorder : public Component {
 public:
  using Action = std::function<void(LifecycleRecorder&)>;

  LifecycleRecorder(Trace* trace, std::string label) : trace_(trace), label_(std::move(label)) {}

  void Awake() override { Note("Awake", on_awake); }
  void OnEnable() override { Note("OnEnable", on_enable); }
  void Start() override { Note("Start", on_start); }
  void Update() override { Note("Update", on_update); }
  void LateUpdate() override { Note("LateUpdate", on_late_update); }
  void OnDisable() override { Note("OnDisable", on_disable); }
  void OnDestroy() override { Note("OnDestroy", on_destroy); }
  void OnApplicationFocus(bool focused) override {
    Note(focused ? "Focus(1)" : "Focus(0)", on_focus);
  }
  void OnApplicationPause(bool paused) override {
    Note(paused ? "Pause(1)" : "Pause(0)", on_pause);
  }
  void OnApplicationQuit() override { Note("Quit"); }
  // Registered as the method "Ping" (see RegisterRecorderType).
  void Ping() { Note("Ping", on_ping); }

  void Note(const std::string& what, const Action& then = {}) {
    trace_->push_back(label_ + ":" + what);
    if (then) then(*this);
  }
  const std::string& label() const { return label_; }

  Action on_awake, on_enable, on_start, on_update, on_late_update, on_disable, on_destroy, on_ping;
  Action on_focus, on_pause;

 private:
  Trace* trace_;
  std::string label_;
};

// Registers LifecycleRecorder (name "CoreTestRecorder", a copying clone, method "Ping").
inline void RegisterRecorderType() {
  TypeInfo info;
  info.name = "CoreTestRecorder";
  info.type = typeid(LifecycleRecorder);
  info.clone = [](const Component& c) -> std::unique_ptr<Component> {
    return std::make_unique<LifecycleRecorder>(static_cast<const LifecycleRecorder&>(c));
  };
  info.methods.push_back(
      {"Ping", [](Object& o, const MethodArg&) { static_cast<LifecycleRecorder&>(o).Ping(); }});
  TypeRegistry::Get().Add(std::move(info));
}

// The entries of `trace` whose hook (the text after ':') is one of `hooks`.
inline Trace Only(const Trace& trace, std::initializer_list<std::string> hooks) {
  Trace out;
  for (const std::string& e : trace) {
    const std::string hook = e.substr(e.find(':') + 1);
    for (const std::string& h : hooks)
      if (hook == h) out.push_back(e);
  }
  return out;
}

}  // namespace valdrek::core_test
