#include "engine/core/bound_event.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace valdrek {

int BoundEvent::AddListener(std::function<void()> listener) {
  listeners_.push_back({next_id_, std::move(listener)});
  return next_id_++;
}

void BoundEvent::RemoveListener(int id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                  [&](const Listener& l) { return l.id == id; }),
                   listeners_.end());
}

void BoundEvent::AddBinding(Object& target, std::string method, MethodArg arg) {
  bindings_.push_back({Ref<Object>(&target), std::move(method), std::move(arg)});
}

void BoundEvent::Invoke() {
  // Copies, both taken first: a listener may change the event while it runs, and a bound
  // method may even free the event's owner (a button whose click loads another scene).
  const std::vector<Binding> bindings = bindings_;
  const std::vector<Listener> listeners = listeners_;
  for (const Binding& b : bindings) {
    Object* target = b.target.get();
    if (target == nullptr) continue;  // its object was destroyed
    const TypeInfo* type = TypeRegistry::Get().Of(*target);
    const MethodInfo* m = type != nullptr ? type->FindMethod(b.method) : nullptr;
    if (m == nullptr) {
      if (Engine* e = Engine::TryCurrent())
        e->log().Error("event binding names an unknown method " + b.method + " on " +
                       target->name());
      continue;
    }
    m->call(*target, b.arg);
  }
  for (const Listener& l : listeners) l.fn();
}

}  // namespace valdrek
