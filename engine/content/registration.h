#pragma once
// Registration of component, asset and record types, their fields and their methods.
// A type declares what content may set on it beside the type itself, in its own source file:
//
//   void GameManager::Reflect(TypeBuilder<GameManager>& t) {
//     t.Field("maxLevelNumber", &GameManager::maxLevelNumber)
//         .Method("NextLevel", &GameManager::NextLevel);
//   }
//
// and the subsystem's register file only names it: RegisterComponent<GameManager>("GameManager").
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/content/field_codec.h"
#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"

namespace valdrek {

// Holds just a reference to the entry. Each call has changed the entry by the time it returns, so
// there is no closing build step.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class M, class C>
  TypeBuilder& Field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    // The first registration of a name wins. A type that redefines an inherited field must
    // therefore call Field before Inherit, or its own version is dropped.
    if (info_.FindField(name) != nullptr) return *this;
    FieldInfo f;
    f.name = std::move(name);
    // The void pointer must have been made from a T pointer. One made from a base pointer could
    // hold a different address, and the cast cannot notice.
    f.load = [member](void* obj, const nlohmann::json& j, ContentReader& r) {
      FieldCodec<M>::Load(static_cast<T*>(obj)->*member, j, r);
    };
    // Without references in the field, remap stays empty, so callers test it before calling.
    if constexpr (FieldCodec<M>::kHasRefs) {
      f.remap = [member](void* obj, const RefRemapper& m) {
        FieldCodec<M>::Remap(static_cast<T*>(obj)->*member, m);
      };
    }
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A method that scene events and delayed calls may run: void(), or void(A) with A one
  // of int, float, bool, std::string (the binding's static argument).
  template <class C>
  TypeBuilder& Method(std::string name, void (C::*fn)()) {
    static_assert(std::is_base_of_v<C, T>);
    // The cast is unchecked: the caller must pick the method through the object's own type, as
    // BoundEvent::Invoke does.
    return Add(std::move(name), [fn](Object& o, const MethodArg&) { (static_cast<T&>(o).*fn)(); });
  }
  template <class C, class A>
  TypeBuilder& Method(std::string name, void (C::*fn)(A)) {
    static_assert(std::is_base_of_v<C, T>);
    using Arg = std::decay_t<A>;
    static_assert(std::is_same_v<Arg, int> || std::is_same_v<Arg, float> ||
                      std::is_same_v<Arg, bool> || std::is_same_v<Arg, std::string>,
                  "a bound method takes int, float, bool or std::string");
    // An argument of another type leaves the value at its default: 2.5 bound to an int method
    // passes 0. The exception is int to float, where 3 arrives as 3.0.
    return Add(std::move(name), [fn](Object& o, const MethodArg& arg) {
      Arg value{};
      if (const Arg* p = std::get_if<Arg>(&arg)) {
        value = *p;
      } else if constexpr (std::is_same_v<Arg, float>) {
        // Content writes 3 for 3.0; a whole number is a fine float argument.
        if (const int* i = std::get_if<int>(&arg)) value = static_cast<float>(*i);
      }
      (static_cast<T&>(o).*fn)(value);
    });
  }
  // Any callable on the object, for methods with results or other shapes.
  TypeBuilder& Method(std::string name, std::function<void(T&)> fn) {
    // A void std::function discards the callable's result, which lets methods that return
    // something fit.
    return Add(std::move(name), [fn](Object& o, const MethodArg&) { fn(static_cast<T&>(o)); });
  }

  // Takes over the fields and methods of a registered base type.
  template <class Base>
  TypeBuilder& Inherit() {
    static_assert(std::is_base_of_v<Base, T>);
    const TypeInfo* base = TypeRegistry::Get().Find(typeid(Base));
    if (base == nullptr) return *this;
    for (const FieldInfo& f : base->fields) {
      if (info_.FindField(f.name) != nullptr) continue;
      FieldInfo copy = f;
      // Base fields take a Base*; our objects are T*.
      auto load = f.load;
      // The base loader casts its void pointer straight to Base. If Base sat 16 bytes into T,
      // passing the T address unchanged would write 16 bytes too early.
      copy.load = [load](void* obj, const nlohmann::json& j, ContentReader& r) {
        load(static_cast<Base*>(static_cast<T*>(obj)), j, r);
      };
      if (f.remap) {
        auto remap = f.remap;
        copy.remap = [remap](void* obj, const RefRemapper& m) {
          remap(static_cast<Base*>(static_cast<T*>(obj)), m);
        };
      }
      info_.fields.push_back(std::move(copy));
    }
    // Methods need no wrapper, because they take an Object reference and the cast from it adjusts
    // the address. The base's validate check is not carried over.
    for (const MethodInfo& m : base->methods)
      if (info_.FindMethod(m.name) == nullptr) info_.methods.push_back(m);
    return *this;
  }

  // A check run after the object's fields are loaded; return the problem or "".
  TypeBuilder& Validate(std::function<std::string(const T&)> check) {
    // Unlike Field and Method, a second call replaces the first.
    info_.validate = [check](const Object& o) { return check(static_cast<const T&>(o)); };
    return *this;
  }

  TypeInfo& info() { return info_; }

 private:
  TypeBuilder& Add(std::string name, std::function<void(Object&, const MethodArg&)> call) {
    if (info_.FindMethod(name) == nullptr)
      info_.methods.push_back({std::move(name), std::move(call)});
    return *this;
  }
  TypeInfo& info_;
};

// True when T declares its own `static void Reflect(TypeBuilder<T>&)`; a base class's
// Reflect takes another builder and does not count.
template <class T>
concept SelfReflecting = requires(TypeBuilder<T>& builder) {
  T::Reflect(builder);
};

template <class T>
TypeBuilder<T> Reflected(TypeInfo& info) {
  TypeBuilder<T> builder(info);
  if constexpr (SelfReflecting<T>) T::Reflect(builder);
  return builder;
}

template <class T>
TypeBuilder<T> RegisterComponent(std::string name) {
  static_assert(std::is_base_of_v<Component, T>);
  TypeInfo info;
  info.name = std::move(name);
  info.type = typeid(T);
  info.kind = TypeKind::Component;
  if constexpr (std::is_default_constructible_v<T>) {
    info.add = [](GameObject& go) -> Component& { return go.AddComponent<T>(); };
  }
  if constexpr (std::is_copy_constructible_v<T>) {
    info.clone = [](const Component& c) -> std::unique_ptr<Component> {
      return std::make_unique<T>(static_cast<const T&>(c));
    };
  }
  return Reflected<T>(TypeRegistry::Get().Add(std::move(info)));
}

template <class T>
TypeBuilder<T> RegisterAsset(std::string name) {
  static_assert(std::is_base_of_v<Asset, T>, "asset types derive from Asset");
  TypeInfo info;
  info.name = std::move(name);
  info.type = typeid(T);
  info.kind = TypeKind::Asset;
  info.create_asset = []() -> std::unique_ptr<Object> { return std::make_unique<T>(); };
  return Reflected<T>(TypeRegistry::Get().Add(std::move(info)));
}

template <class T>
TypeBuilder<T> RegisterRecord(std::string name) {
  TypeInfo info;
  info.name = std::move(name);
  info.type = typeid(T);
  info.kind = TypeKind::Record;
  return Reflected<T>(TypeRegistry::Get().Add(std::move(info)));
}

template <class E>
void RegisterEnum(std::vector<std::pair<std::string, int>> names) {
  EnumNames::Register(typeid(E), std::move(names));
}

}  // namespace valdrek
