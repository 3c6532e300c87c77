#pragma once
// Mesh fields in content: "primitive:NAME" names a built-in mesh (see primitives.h).
#include <memory>

#include "engine/content/field_codec.h"
#include "engine/render/mesh.h"
#include "engine/render/primitives.h"

namespace valdrek {

template <>
struct FieldCodec<std::shared_ptr<Mesh>> {
  static constexpr bool kHasRefs = false;
  static void Load(std::shared_ptr<Mesh>& out, const nlohmann::json& j, ContentReader& r) {
    if (j.is_null()) {
      out.reset();
      return;
    }
    const std::string prefix = "primitive:";
    if (!j.is_string() || j.get<std::string>().rfind(prefix, 0) != 0) {
      return r.Error("expected a mesh such as \"primitive:sphere\"");
    }
    out = PrimitiveMesh(j.get<std::string>().substr(prefix.size()));
    if (!out) r.Error("unknown mesh '" + j.get<std::string>() + "'");
  }
  static void Remap(std::shared_ptr<Mesh>&, const RefRemapper&) {}
};

}  // namespace valdrek
