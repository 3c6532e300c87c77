/*
 * Stores each registered type's description once and finds it again by name or by C++ type. Add
 * fills one owning list and two lookup maps that point into it; both Find overloads and Of read
 * those maps and return null when there is no entry.
 */
#include "engine/core/type_registry.h"

#include "engine/core/assert.h"
#include "engine/core/object.h"

namespace valdrek {

const FieldInfo* TypeInfo::FindField(const std::string& field) const {
  for (const auto& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& method) const {
  for (const auto& m : methods)
    if (m.name == method) return &m;
  return nullptr;
}

TypeRegistry& TypeRegistry::Get() {
  static TypeRegistry registry;
  return registry;
}

TypeInfo& TypeRegistry::Add(TypeInfo info) {
  // Registering twice (several test fixtures) keeps the first registration.
  if (auto it = by_type_.find(info.type); it != by_type_.end()) return *it->second;
  VALDREK_ASSERT(by_name_.count(info.name) == 0 && "two types registered under one name");
  // Each TypeInfo has its own heap allocation, so the pointers in both maps stay valid when the
  // vector grows.
  types_.push_back(std::make_unique<TypeInfo>(std::move(info)));
  TypeInfo* t = types_.back().get();
  by_name_[t->name] = t;
  by_type_.emplace(t->type, t);
  return *t;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
  auto it = by_name_.find(name);
  return it == by_name_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = by_type_.find(type);
  return it == by_type_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Of(const Object& object) const {
  return Find(typeid(object));
}

}  // namespace valdrek
