#pragma once
// PlanetPieces: the planet's detachable pieces; a piece's index here is its identity in
// the save.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace valdrek {

class Material;
class MeshRenderer;
template <class T>
class TypeBuilder;

class PlanetPieces : public Component {
 public:
  std::vector<Ref<Transform>> planetPieces;
  std::vector<Ref<MeshRenderer>> meshRenderersWithOuterMat;
  Ref<Material> outerMat;
  Ref<Material> test;

  // Null for an index outside the list.
  Transform* getPiece(int pieceIndex) const;
  int getPieceIndex(const Transform& piece) const;
  void replaceOuterMat(Material* newOuterMat);

  // Designers' tools; neither clears its list first.
  void addToList();
  void meshRendererList();
  void replaceOuterMatWithTest() { replaceOuterMat(test.get()); }

  static void Reflect(TypeBuilder<PlanetPieces>& t);
};

}  // namespace valdrek
