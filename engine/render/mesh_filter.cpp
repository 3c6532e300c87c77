/*
 * Gives a filter a mesh of its own, copying again whenever sharedMesh has been pointed elsewhere
 * since.
 */
#include "engine/render/mesh_filter.h"

namespace valdrek {

Mesh& MeshFilter::mesh() {
  if (own_ == nullptr || own_ != sharedMesh) {
    own_ = sharedMesh != nullptr ? std::make_shared<Mesh>(*sharedMesh) : std::make_shared<Mesh>();
    if (sharedMesh != nullptr) own_->set_name(sharedMesh->name() + " Instance");
    sharedMesh = own_;
  }
  return *own_;
}

}  // namespace valdrek
