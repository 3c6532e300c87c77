#pragma once
// Object: the base of everything a Ref can name (scene objects, components, assets).
// Each object carries a life token; Refs watch it, so a reference reads as empty once
// its object is gone.
#include <cstdint>
#include <memory>
#include <string>

namespace valdrek {

class Object {
 public:
  Object();
  explicit Object(std::string name);
  // A copy is a new object: same name, new identity and life token.
  Object(const Object& other);
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  uint64_t instance_id() const { return id_; }
  std::weak_ptr<const void> life() const { return life_; }

 private:
  std::string name_;
  uint64_t id_;
  std::shared_ptr<const void> life_;
};

}  // namespace valdrek
