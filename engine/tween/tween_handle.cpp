/*
 * Passes each chained call on to the tween if it has not ended, and otherwise does nothing. The
 * calls reach the tween through get(), and the setters return a copy of the handle, so a chain
 * runs on even after the tween is gone.
 */
#include "engine/tween/tween_handle.h"

#include "engine/core/assert.h"
#include "engine/tween/path_tween.h"
#include "engine/tween/tween_manager.h"

namespace valdrek {

Tween* TweenHandle::get() const {
  auto t = tween_.lock();
  // The lock is released on return, so the manager's list, not this handle, keeps the pointer
  // alive: use it at once and do not store it.
  return t != nullptr && t->active() ? t.get() : nullptr;
}

bool TweenHandle::IsActive() const {
  Tween* t = get();
  // A destroyed target leaves the tween unmarked until the next tick, so get() can still return it
  // here.
  return t != nullptr && t->TargetsAlive();
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
  if (Tween* t = get()) t->set_delay(seconds);
  return *this;
}

TweenHandle TweenHandle::SetLoops(int count, TweenLoopType type) const {
  if (Tween* t = get()) t->set_loops(count, type);
  return *this;
}

TweenHandle TweenHandle::SetRelative(bool relative) const {
  if (Tween* t = get()) t->set_relative(relative);
  return *this;
}

TweenHandle TweenHandle::SetEase(TweenEase ease) const {
  if (Tween* t = get()) t->set_ease(ease);
  return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> fn) const {
  if (Tween* t = get()) t->set_onComplete(std::move(fn));
  return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> fn) const {
  if (Tween* t = get()) t->set_onUpdate(std::move(fn));
  return *this;
}

TweenHandle TweenHandle::SetTarget(Object* target) const {
  if (Tween* t = get()) t->set_target(target);
  return *this;
}

TweenHandle TweenHandle::SetLookAt(float look_ahead) const {
  if (Tween* t = get()) {
    auto* path = dynamic_cast<PathTween*>(t);
    VALDREK_ASSERT(path != nullptr && "SetLookAt is for path tweens");
    if (path != nullptr) path->set_lookAhead(look_ahead);
  }
  return *this;
}

void TweenHandle::Kill(bool complete) const {
  if (Tween* t = get()) t->manager_->Kill(*t, complete);
}

}  // namespace valdrek
