/*
 * Keeps listeners in the order they were added. Removal only marks an entry; Compact erases marked
 * and ownerless-by-destruction entries once no Invoke is running, so listeners may add or remove
 * from inside a call.
 */
#include "engine/input/finger_event.h"

#include <algorithm>

namespace valdrek {

int FingerEvent::Add(Listener listener, const Component* owner) {
  auto e = std::make_unique<Entry>();
  e->id = next_id_++;
  e->fn = std::move(listener);
  // The raw pointer tells "never had an owner" from "owner destroyed", as the Ref is empty in both
  // cases. It is only compared, not dereferenced.
  e->owner_ptr = owner;
  e->owner = Ref<const Component>(owner);
  const int id = e->id;
  entries_.push_back(std::move(e));
  return id;
}

void FingerEvent::Remove(int id) {
  for (auto& e : entries_)
    if (e->id == id) e->removed = true;
  Compact();
}

void FingerEvent::RemoveAll(const Component& owner) {
  for (auto& e : entries_)
    if (e->owner_ptr == &owner) e->removed = true;
  Compact();
}

int FingerEvent::listenerCount() const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) {
    return !e->removed && (e->owner_ptr == nullptr || e->owner);
  }));
}

void FingerEvent::Compact() {
  // Entries stay in place while listeners run.
  if (depth_ > 0) return;
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [](const auto& e) {
                                  return e->removed || (e->owner_ptr != nullptr && !e->owner);
                                }),
                 entries_.end());
}

void FingerEvent::Invoke(const TouchFinger& finger) {
  ++depth_;
  // Entries added by a listener land past count. Growing entries_ moves only the unique_ptrs, so
  // the Entry in use stays put.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    if (e.removed || (e.owner_ptr != nullptr && !e.owner)) continue;
    e.fn(finger);
  }
  --depth_;
  Compact();
}

}  // namespace valdrek
