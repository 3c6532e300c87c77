/*
 * Implements the part of a component that depends on the engine: it turns changes of the enabled
 * flag into OnEnable and OnDisable, and hands routines and delayed calls to the current engine
 * with itself as owner. The enable_sent_ flag is shared with the engine's waking and retiring
 * code, which keeps the two hooks paired whichever side sends them.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"

namespace valdrek {

// A copy belongs to no object yet and has not woken; only field values carry over.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform& Component::transform() const {
  // Needs an attached component: the owner pointer is null until then and is not checked here.
  return game_object_->transform();
}

Engine& Component::engine() const {
  return Engine::Current();
}

void Component::set_enabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // RunStarts returns early unless a scene is marked, so without this a component first enabled
  // now could miss its Start.
  if (enabled && game_object_ != nullptr && game_object_->scene() != nullptr)
    game_object_->scene()->MarkStartsPending();
  // While a scene is being populated its objects are not live; only the flag changes, and
  // WakeObjects sends OnEnable later.
  if (game_object_ == nullptr || !Engine::Current().IsLive(*game_object_)) return;
  if (!game_object_->activeInHierarchy()) return;
  if (enabled && !enable_sent_ && awoken_) {
    // Set before the hook runs, so a component that disables itself inside OnEnable still gets its
    // OnDisable.
    enable_sent_ = true;
    OnEnable();
  } else if (!enabled && enable_sent_) {
    enable_sent_ = false;
    OnDisable();
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && game_object_ != nullptr && game_object_->activeInHierarchy();
}

RoutineId Component::StartCoroutine(Routine routine) {
  return Engine::Current().StartRoutine(*this, std::move(routine));
}
void Component::StopCoroutine(RoutineId id) {
  Engine::Current().StopRoutine(id);
}
void Component::StopAllCoroutines() {
  Engine::Current().StopRoutines(*this);
}

void Component::Invoke(const std::string& method, float delay) {
  Engine::Current().AddInvoke(*this, method, delay, -1);
}
void Component::InvokeRepeating(const std::string& method, float delay, float rate) {
  Engine::Current().AddInvoke(*this, method, delay, rate);
}
void Component::CancelInvoke() {
  // A null method name matches every delayed call of this component.
  Engine::Current().CancelInvokes(*this, nullptr);
}
void Component::CancelInvoke(const std::string& method) {
  Engine::Current().CancelInvokes(*this, &method);
}
bool Component::IsInvoking(const std::string& method) const {
  return Engine::Current().HasInvoke(*this, method);
}

const TypeInfo* Component::type_info() const {
  return TypeRegistry::Get().Of(*this);
}

}  // namespace valdrek
