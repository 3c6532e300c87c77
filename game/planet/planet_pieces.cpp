/*
 * Maps pieces to their indices and back, and swaps the outer material on a prepared list of
 * renderers. The two list builders are meant to run in order: addToList gathers the pieces, then
 * meshRendererList picks from them the renderers that use outerMat, which replaceOuterMat later
 * works on.
 */
#include "game/planet/planet_pieces.h"

#include "engine/content/registration.h"
#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/planet/planet_layers.h"

namespace valdrek {

// An entry inside the list can also be null if its reference is empty.
Transform* PlanetPieces::getPiece(int pieceIndex) const {
  if (pieceIndex < 0 || pieceIndex >= static_cast<int>(planetPieces.size())) return nullptr;
  return planetPieces[static_cast<size_t>(pieceIndex)].get();
}

// A linear search in which the first match wins, so a piece listed at 2 and 9 has index 2.
int PlanetPieces::getPieceIndex(const Transform& piece) const {
  for (size_t i = 0; i < planetPieces.size(); ++i)
    if (planetPieces[i].get() == &piece) return static_cast<int>(i);
  return -1;
}

void PlanetPieces::replaceOuterMat(Material* newOuterMat) {
  for (auto& r : meshRenderersWithOuterMat) {
    if (!r) continue;
    // The slots are edited in a copy and assigned back whole. outerMat itself stays the same, so a
    // second call with another material finds no slot left to replace in these renderers.
    std::vector<Ref<Material>> slots = r->sharedMaterials;
    for (auto& slot : slots)
      if (slot.get() == outerMat.get()) slot = Ref<Material>(newOuterMat);
    r->sharedMaterials = slots;
  }
}

void PlanetPieces::addToList() {
  Engine::Current().ForEachObject([&](GameObject& go) {
    // Pieces that are inactive, or under an inactive parent, are not collected.
    if (go.activeInHierarchy() && go.layer() == PlanetPieceLayer)
      planetPieces.emplace_back(&go.transform());
  });
}

void PlanetPieces::meshRendererList() {
  for (auto& piece : planetPieces) {
    if (!piece) continue;
    auto* r = piece->GetComponent<MeshRenderer>();
    if (r != nullptr && r->sharedMaterial() == outerMat.get())
      meshRenderersWithOuterMat.emplace_back(r);
  }
}

void PlanetPieces::Reflect(TypeBuilder<PlanetPieces>& t) {
  // The method registered as replaceOuterMat is the variant without arguments, which applies the
  // test material.
  t.Field("planetPieces", &PlanetPieces::planetPieces)
      .Field("meshRenderersWithOuterMat", &PlanetPieces::meshRenderersWithOuterMat)
      .Field("outerMat", &PlanetPieces::outerMat)
      .Field("test", &PlanetPieces::test)
      .Method("addToList", &PlanetPieces::addToList)
      .Method("meshRendererList", &PlanetPieces::meshRendererList)
      .Method("replaceOuterMat", &PlanetPieces::replaceOuterMatWithTest);
}

}  // namespace valdrek
