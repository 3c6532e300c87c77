#pragma once
// Mesh fields in content: "primitive:NAME" names a built-in mesh (see primitives.h),
// "assets/meshes/NAME" a mesh asset written by the content tool.
#include <memory>

#include "engine/content/field_codec.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_asset.h"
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
    if (!j.is_string()) {
      return r.Error("expected a mesh such as \"primitive:sphere\" or \"assets/meshes/ship_0\"");
    }
    const std::string name = j.get<std::string>();
    if (name.rfind(prefix, 0) != 0) {
      if (MeshAsset* asset = r.Resolve<MeshAsset>(name)) out = asset->shared();
      return;
    }
    out = PrimitiveMesh(name.substr(prefix.size()));
    if (!out) r.Error("unknown mesh '" + name + "'");
  }
  static void Remap(std::shared_ptr<Mesh>&, const RefRemapper&) {}
};

}  // namespace valdrek
