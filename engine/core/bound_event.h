#pragma once
// BoundEvent: an event whose listeners are set in scene data (a target object and the
// name of a registered method, with an optional static argument) and in code.
// Invoke calls the scene-bound listeners in their order, then the code listeners.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

namespace valdrek {

class BoundEvent {
 public:
  struct Binding {
    Ref<Object> target;
    std::string method;
    MethodArg arg;
  };

  // Returns an id for RemoveListener.
  int AddListener(std::function<void()> listener);
  void RemoveListener(int id);
  void RemoveAllListeners() { listeners_.clear(); }
  // Adds a scene-bound listener: `method` must be registered on the target's type.
  void AddBinding(Object& target, std::string method, MethodArg arg = {});
  void Invoke();

  std::vector<Binding>& bindings() { return bindings_; }
  const std::vector<Binding>& bindings() const { return bindings_; }
  int listenerCount() const { return static_cast<int>(listeners_.size() + bindings_.size()); }

 private:
  struct Listener {
    int id;
    std::function<void()> fn;
  };
  std::vector<Binding> bindings_;
  std::vector<Listener> listeners_;
  int next_id_ = 1;
};

}  // namespace valdrek
