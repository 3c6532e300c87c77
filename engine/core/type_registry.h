#pragma once
// Type registry: every component, asset and record type that scene content can name
// registers its name, its fields (for loading and for remapping references on
// Instantiate) and the methods that scene events and delayed calls may call by name.
// Field loading itself is in engine/content (field_codec.h).
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace valdrek {

class Component;
class ContentReader;
class GameObject;
class Object;
class RefRemapper;

// The static argument a scene binding may pass to a method.
using MethodArg = std::variant<std::monostate, int, float, bool, std::string>;

struct FieldInfo {
  std::string name;
  // Reads the field from scene data into the object.
  std::function<void(void* object, const nlohmann::json& value, ContentReader& reader)> load;
  // Points references that name objects inside a copied hierarchy at the copies.
  std::function<void(void* object, const RefRemapper& remap)> remap;
};

struct MethodInfo {
  std::string name;
  std::function<void(Object& target, const MethodArg& arg)> call;
};

enum class TypeKind { Component, Asset, Record };

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  TypeKind kind = TypeKind::Component;
  // Components: adds a default-constructed one to an object.
  std::function<Component&(GameObject&)> add;
  // Components: a copy of the component with the same field values.
  std::function<std::unique_ptr<Component>(const Component&)> clone;
  // Assets and records: a new default instance (records: to a caller-provided pointer).
  std::function<std::unique_ptr<Object>()> create_asset;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  // Checks a loaded object; a non-empty text is the problem, reported by the loader.
  std::function<std::string(const Object&)> validate;

  const FieldInfo* FindField(const std::string& field) const;
  const MethodInfo* FindMethod(const std::string& method) const;
};

class TypeRegistry {
 public:
  // The registry is a process-wide table of static type facts, not engine state.
  static TypeRegistry& Get();

  TypeInfo& Add(TypeInfo info);
  const TypeInfo* Find(const std::string& name) const;
  const TypeInfo* Find(std::type_index type) const;
  // The registered type of a live object (its most derived registered type).
  const TypeInfo* Of(const Object& object) const;

 private:
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, TypeInfo*> by_name_;
  std::unordered_map<std::type_index, TypeInfo*> by_type_;
};

}  // namespace valdrek
