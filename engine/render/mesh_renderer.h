#pragma once
// MeshRenderer: draws the mesh of its object's MeshFilter with its materials.
#include "engine/render/renderer.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class MeshRenderer : public Renderer {
 public:
  // The mesh's bounds carried into the world through the object's transform (the box
  // around the eight transformed corners); a zero box at the object's position when the
  // object has no filter or the filter no mesh.
  Bounds bounds() const override;
  // The mesh's own bounds; a zero box when there is no mesh.
  Bounds localBounds() const;

  static void Reflect(TypeBuilder<MeshRenderer>& t);
};

}  // namespace valdrek
