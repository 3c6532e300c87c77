#pragma once
// FingerEvent: a list of listeners told about a finger. A listener added with an owner is
// dropped once its owner is destroyed, so a forgotten removal never calls a dead component.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/input/touch_finger.h"

namespace valdrek {

class FingerEvent {
 public:
  using Listener = std::function<void(const TouchFinger&)>;

  // Returns an id (from 1) for Remove.
  int Add(Listener listener, const Component* owner = nullptr);
  void Remove(int id);
  // Removes every listener added with this owner.
  void RemoveAll(const Component& owner);
  // Calls the listeners in the order they were added; ones added meanwhile wait.
  void Invoke(const TouchFinger& finger);
  int listenerCount() const;

 private:
  struct Entry {
    int id;
    Listener fn;
    const Component* owner_ptr;
    Ref<const Component> owner;
    bool removed = false;
  };
  void Compact();

  std::vector<std::unique_ptr<Entry>> entries_;
  int next_id_ = 1;
  int depth_ = 0;
};

}  // namespace valdrek
