#pragma once
// ClassInstance<T>: a once-per-scene manager's class-wide reference (`GameManager::Instance`).
// The reference itself is held by the engine that runs the scene, one slot per type, so two
// engines in one process never see each other's managers; the member is a stateless constant
// that reads the current engine's slot. It reads as empty once the object it names is gone.
#include <typeindex>

#include "engine/core/assert.h"
#include "engine/core/engine.h"
#include "engine/core/ref.h"

namespace valdrek {

template <class T>
class ClassInstance {
 public:
  constexpr ClassInstance() = default;

  T* get() const {
    Engine* engine = Engine::TryCurrent();
    if (engine == nullptr) return nullptr;
    return static_cast<T*>(engine->InstanceSlot(typeid(T)).get());
  }
  T* operator->() const {
    T* p = get();
    VALDREK_ASSERT(p != nullptr && "dereferencing an empty class-wide instance");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  operator Ref<T>() const { return Ref<T>(get()); }  // NOLINT(google-explicit-constructor)
  bool operator==(const T* p) const { return get() == p; }

  // The wake step shared by every once-per-scene manager: `self` takes the reference unless a
  // live copy already holds it; a second copy destroys its own scene object. True when `self`
  // holds the reference afterwards.
  bool Claim(T& self) const {
    T* held = get();
    if (held != nullptr && held != &self) {
      Destroy(self.gameObject());
      return false;
    }
    Engine::Current().InstanceSlot(typeid(T)) = Ref<Component>(&self);
    return true;
  }
  // Empties the reference (the object itself stays).
  void Reset() const {
    if (Engine* engine = Engine::TryCurrent()) engine->InstanceSlot(typeid(T)).reset();
  }
};

}  // namespace valdrek
