/*
 * Gives a filter a private mesh on demand.
 */
#include "engine/render/mesh_filter.h"

#include "engine/content/registration.h"
#include "engine/render/mesh_codec.h"  // how content names sharedMesh

namespace valdrek {

Mesh& MeshFilter::mesh() {
  // After sharedMesh is reassigned it no longer matches own_, so the new mesh is copied instead of
  // the old copy being returned.
  if (own_ == nullptr || own_ != sharedMesh) {
    own_ = sharedMesh != nullptr ? std::make_shared<Mesh>(*sharedMesh) : std::make_shared<Mesh>();
    if (sharedMesh != nullptr) own_->set_name(sharedMesh->name() + " Instance");
    sharedMesh = own_;
  }
  return *own_;
}

void MeshFilter::Reflect(TypeBuilder<MeshFilter>& t) {
  t.Field("sharedMesh", &MeshFilter::sharedMesh);
}

}  // namespace valdrek
