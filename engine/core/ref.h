#pragma once
// Ref<T>: a weak reference to an Object. It reads as empty once the object is destroyed,
// so class-wide instances and designer-set references never dangle.
#include <cstddef>
#include <memory>

#include "engine/core/assert.h"
#include "engine/core/object.h"

namespace valdrek {

template <class T>
class Ref {
 public:
  using element_type = T;
  Ref() = default;
  Ref(std::nullptr_t) {}           // NOLINT(google-explicit-constructor)
  Ref(T* object) { Set(object); }  // NOLINT(google-explicit-constructor)
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {  // NOLINT(google-explicit-constructor)
    Set(other.get());
  }

  T* get() const { return (ptr_ != nullptr && !life_.expired()) ? ptr_ : nullptr; }
  T* operator->() const {
    T* p = get();
    VALDREK_ASSERT(p != nullptr && "dereferencing an empty Ref");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { Set(nullptr); }

  // Compares what the references name now: two empty references are equal. The objects are
  // compared as Objects, so a type with another base in front of Object compares right.
  template <class U>
  bool operator==(const Ref<U>& o) const {
    return static_cast<const Object*>(get()) == static_cast<const Object*>(o.get());
  }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  void Set(T* object) {
    ptr_ = object;
    life_ = object != nullptr ? static_cast<const Object*>(object)->life()
                              : std::weak_ptr<const void>();
  }
  T* ptr_ = nullptr;
  std::weak_ptr<const void> life_;
};

}  // namespace valdrek
