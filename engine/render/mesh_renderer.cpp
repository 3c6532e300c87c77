/*
 * Answers bounds queries by looking up the object's MeshFilter on each call, so a swapped mesh or
 * a moved object shows at once.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/content/registration.h"
#include "engine/core/game_object.h"
#include "engine/render/mesh_filter.h"

namespace valdrek {

Bounds MeshRenderer::localBounds() const {
  const MeshFilter* filter = GetComponent<MeshFilter>();
  if (filter == nullptr || filter->sharedMesh == nullptr) return Bounds();
  return filter->sharedMesh->bounds();
}

Bounds MeshRenderer::bounds() const {
  const MeshFilter* filter = GetComponent<MeshFilter>();
  if (filter == nullptr || filter->sharedMesh == nullptr) return Renderer::bounds();
  // A box from -1 to 1 on x, on an unrotated, unscaled object at x = 5, becomes 4 to 6.
  return filter->sharedMesh->bounds().Transformed(transform().localToWorldMatrix());
}

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
  // Content says "materials" for the sharedMaterials slots.
  t.Field("materials", &MeshRenderer::sharedMaterials)
      .Field("shadowCastingMode", &MeshRenderer::shadowCastingMode)
      .Field("receiveShadows", &MeshRenderer::receiveShadows);
}

}  // namespace valdrek
