/*
 * Picks, at compile time, how a field is read from JSON and how its references follow a copy. Load
 * checks the value's kind and range, reports problems to the ContentReader and otherwise stores
 * the result; Remap runs later, on a copied object, and swaps pointers through the RefRemapper.
 * Lists hand each element to the codec of the element type, and class types without a codec of
 * their own go through the type registry as records, so nested data is handled by recursion.
 * Reference fields depend on the reader to turn a path into an object.
 */
#pragma once
// FieldCodec<T>: how a field of type T is read from scene data and how its references are
// remapped when a hierarchy is copied. Records (plain structs) are read through their
// registered fields; enums through their registered names or as numbers.
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/content_reader.h"
#include "engine/content/enum_names.h"
#include "engine/content/instantiate.h"
#include "engine/core/bound_event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/numbers/large_number.h"

namespace valdrek {

namespace codec_detail {
// Whether a whole JSON number lies in the range of the integer type T.
template <class T>
bool Fits(const nlohmann::json& j) {
  // Unsigned values are compared as uint64_t first, because one above the int64_t maximum would
  // turn negative in the get<int64_t> below. For int, 3000000000 is refused here against
  // 2147483647.
  if (j.is_number_unsigned()) {
    return j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max());
  }
  const int64_t v = j.get<int64_t>();
  // Eight-byte types skip the upper comparison, since an int64_t cannot exceed their maximum.
  if constexpr (std::is_signed_v<T>) {
    return v >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
           (sizeof(T) >= sizeof(int64_t) ||
            v <= static_cast<int64_t>(std::numeric_limits<T>::max()));
  } else {
    // The sign test must come first: cast to uint64_t, -1 would become a huge number. For uint8_t,
    // -1 fails the first half and 300 the second.
    return v >= 0 && (sizeof(T) >= sizeof(int64_t) ||
                      static_cast<uint64_t>(v) <= std::numeric_limits<T>::max());
  }
}
inline bool FitsInt(const nlohmann::json& j) {
  return Fits<int>(j);
}
// Whether a JSON number converts to a float without overflowing it.
inline bool FitsFloat(const nlohmann::json& j) {
  // Whole numbers need no test: the largest 64-bit value is about 1.8e19, while a float reaches
  // about 3.4e38. A value such as 1e39 is refused below.
  if (!j.is_number_float()) return true;
  const double v = j.get<double>();
  return v >= -static_cast<double>(std::numeric_limits<float>::max()) &&
         v <= static_cast<double>(std::numeric_limits<float>::max());
}

// The record pointer must address an object of exactly the given type, because the registered
// field loaders receive it as a bare void* and cannot check it.
void LoadRecord(const std::type_info& type, void* record, const nlohmann::json& j,
                ContentReader& r);
void RemapRecord(const std::type_info& type, void* record, const RefRemapper& m);
}  // namespace codec_detail

// Any other class type is a record: a plain struct registered with RegisterRecord.
template <class T, class Enable = void>
struct FieldCodec {
  // Numbers, enums and the types specialised below never get here, so a pointer field, for
  // example, stops the build. A class that was not registered does compile, and shows up as an
  // error only when it is loaded.
  static_assert(std::is_class_v<T>, "no codec for this field type");
  // The fields of a record are known only at run time, so it is assumed to hold references, and
  // RemapRecord finds out which fields do.
  static constexpr bool kHasRefs = true;
  static void Load(T& out, const nlohmann::json& j, ContentReader& r) {
    codec_detail::LoadRecord(typeid(T), &out, j, r);
  }
  static void Remap(T& v, const RefRemapper& m) { codec_detail::RemapRecord(typeid(T), &v, m); }
};

// --- Scalars -----------------------------------------------------------------------------

template <>
struct FieldCodec<bool> {
  static constexpr bool kHasRefs = false;
  static void Load(bool& out, const nlohmann::json& j, ContentReader& r) {
    if (!j.is_boolean()) return r.Error("expected true or false");
    out = j.get<bool>();
  }
  static void Remap(bool&, const RefRemapper&) {}
};

// Each check guards the conversion at the end, which would otherwise change the value silently:
// 300 in a uint8_t field would become 44. A whole-number field also refuses 3.0, since JSON stores
// that as a floating-point number.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static constexpr bool kHasRefs = false;
  static void Load(T& out, const nlohmann::json& j, ContentReader& r) {
    if (!j.is_number()) return r.Error("expected a number");
    if constexpr (std::is_integral_v<T>) {
      if (!j.is_number_integer()) return r.Error("expected a whole number");
      if (!codec_detail::Fits<T>(j)) return r.Error("number out of range");
    } else if constexpr (sizeof(T) < sizeof(double)) {
      if (!codec_detail::FitsFloat(j)) return r.Error("number out of range");
    }
    out = j.get<T>();
  }
  static void Remap(T&, const RefRemapper&) {}
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static constexpr bool kHasRefs = false;
  static void Load(T& out, const nlohmann::json& j, ContentReader& r) {
    // Numbers bypass the name table, so an enum without registered names can still be read this
    // way.
    if (j.is_number_integer()) {
      if (!codec_detail::FitsInt(j)) return r.Error("number out of range");
      out = static_cast<T>(j.get<int>());
    } else if (j.is_string()) {
      auto v = EnumNames::Find(typeid(T), j.get<std::string>());
      if (!v) return r.Error("unknown value '" + j.get<std::string>() + "'");
      out = static_cast<T>(*v);
    } else {
      r.Error("expected a name or a number");
    }
  }
  static void Remap(T&, const RefRemapper&) {}
};

template <>
struct FieldCodec<std::string> {
  static constexpr bool kHasRefs = false;
  static void Load(std::string& out, const nlohmann::json& j, ContentReader& r) {
    if (!j.is_string()) return r.Error("expected a text");
    out = j.get<std::string>();
  }
  static void Remap(std::string&, const RefRemapper&) {}
};

namespace codec_detail {
// The output array must have room for max_count floats and may be partly written when the result
// is false. The declaration has to precede the codecs below: they are full specialisations, so the
// names they call must be known at that point.
bool ReadFloats(const nlohmann::json& j, float* out, size_t min_count, size_t max_count,
                ContentReader& r);
}

template <>
struct FieldCodec<Vector2> {
  static constexpr bool kHasRefs = false;
  static void Load(Vector2& out, const nlohmann::json& j, ContentReader& r) {
    // Values go through a local array so that a failed read leaves the field as it was; the other
    // vector codecs do the same.
    float f[2];
    if (codec_detail::ReadFloats(j, f, 2, 2, r)) out = Vector2(f[0], f[1]);
  }
  static void Remap(Vector2&, const RefRemapper&) {}
};

template <>
struct FieldCodec<Vector3> {
  static constexpr bool kHasRefs = false;
  static void Load(Vector3& out, const nlohmann::json& j, ContentReader& r) {
    float f[3];
    if (codec_detail::ReadFloats(j, f, 3, 3, r)) out = Vector3(f[0], f[1], f[2]);
  }
  static void Remap(Vector3&, const RefRemapper&) {}
};

template <>
struct FieldCodec<Vector4> {
  static constexpr bool kHasRefs = false;
  static void Load(Vector4& out, const nlohmann::json& j, ContentReader& r) {
    float f[4];
    if (codec_detail::ReadFloats(j, f, 4, 4, r)) out = Vector4(f[0], f[1], f[2], f[3]);
  }
  static void Remap(Vector4&, const RefRemapper&) {}
};

// Three numbers are Euler angles in degrees; four are x, y, z, w.
template <>
struct FieldCodec<Quaternion> {
  static constexpr bool kHasRefs = false;
  static void Load(Quaternion& out, const nlohmann::json& j, ContentReader& r) {
    // With three numbers the last slot stays unset, and the size test keeps it from being read.
    // With four, w comes last in the content but first in the constructor, and the result is
    // scaled to unit length: [0, 0, 2, 0] becomes a z of 1 with w 0.
    float f[4];
    if (!codec_detail::ReadFloats(j, f, 3, 4, r)) return;
    out = j.size() == 3 ? math::Euler(f[0], f[1], f[2])
                        : glm::normalize(Quaternion(f[3], f[0], f[1], f[2]));
  }
  static void Remap(Quaternion&, const RefRemapper&) {}
};

// [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
  static constexpr bool kHasRefs = false;
  static void Load(Color& out, const nlohmann::json& j, ContentReader& r);
  static void Remap(Color&, const RefRemapper&) {}
};

// A number, a text such as "4.2e20", or {"mantissa": m, "exponent": e}.
template <>
struct FieldCodec<LargeNumber> {
  static constexpr bool kHasRefs = false;
  static void Load(LargeNumber& out, const nlohmann::json& j, ContentReader& r);
  static void Remap(LargeNumber&, const RefRemapper&) {}
};

// --- References ---------------------------------------------------------------------------

template <class T>
struct FieldCodec<Ref<T>> {
  static constexpr bool kHasRefs = true;
  static void Load(Ref<T>& out, const nlohmann::json& j, ContentReader& r) {
    // An explicit null clears the reference, which lets content undo one that was set before. A
    // path that fails to resolve leaves the old reference in place, with the error recorded by
    // Resolve.
    if (j.is_null()) {
      out.reset();
      return;
    }
    if (!j.is_string()) return r.Error("expected a reference path");
    T* t = r.Resolve<T>(j.get<std::string>());
    if (t != nullptr) out = Ref<T>(t);
  }
  // The downcast holds because a mapped object is a clone of the same type, and an unmapped one
  // comes back unchanged. Null references are skipped.
  static void Remap(Ref<T>& ref, const RefRemapper& m) {
    if (T* p = ref.get()) ref = Ref<T>(static_cast<T*>(m.Map(p)));
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  // Taken from the element type, so a list of lists of references counts as holding references,
  // while a list of numbers skips the loop in Remap.
  static constexpr bool kHasRefs = FieldCodec<T>::kHasRefs;
  static void Load(std::vector<T>& out, const nlohmann::json& j, ContentReader& r) {
    if (!j.is_array()) return r.Error("expected a list");
    // Elements are read into a new list that replaces the old one whole: one entry read over a
    // list of three leaves one. An element that fails keeps its initial value, and its error is
    // left with the reader.
    std::vector<T> items(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      if constexpr (std::is_default_constructible_v<T>) {
        r.Push("[" + std::to_string(i) + "]");
        FieldCodec<T>::Load(items[i], j[i], r);
        r.Pop();
      }
    }
    out = std::move(items);
  }
  static void Remap(std::vector<T>& v, const RefRemapper& m) {
    if constexpr (kHasRefs)
      for (auto& e : v) FieldCodec<T>::Remap(e, m);
  }
};

// A list of {"target": path, "method": name, "arg": value}.
template <>
struct FieldCodec<BoundEvent> {
  static constexpr bool kHasRefs = true;
  static void Load(BoundEvent& out, const nlohmann::json& j, ContentReader& r);
  // Without this, a binding inside a copied hierarchy would go on calling the original's
  // component. Targets outside the copied set stay the same.
  static void Remap(BoundEvent& e, const RefRemapper& m) {
    for (auto& b : e.bindings())
      if (Object* p = b.target.get()) b.target = Ref<Object>(m.Map(p));
  }
};

}  // namespace valdrek
