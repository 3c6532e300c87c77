/*
 * Other code reaches the planet through Instance and reports hits by DamagePlanet and
 * RemovePlanetPiece; the private steps keep the UI, the win and the hidden pieces in line with the
 * state. Awake has to run before Start, which relies on the pieces it sets up.
 */
#pragma once
// PlanetHealth: the planet's full and current health and the record of pieces knocked
// off. When the health reaches zero the level is won.
#include <vector>

#include "engine/core/class_instance.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/numbers/large_number.h"
#include "game/core/saving/i_saveable.h"

namespace valdrek {

class Image;
class Material;
class PlanetPieces;
class Text;
class XPData;
template <class T>
class TypeBuilder;

class PlanetHealth : public Component, public ISaveable {
 public:
  static constexpr ClassInstance<PlanetHealth> Instance{};

  LargeNumber maxHealth = 0;
  LargeNumber currentHealth = 0;
  Ref<GameObject> PlanetTemplate;
  // Indices into PlanetPieces::planetPieces, in order of removal; reordering that list makes an
  // existing save hide different pieces.
  std::vector<int> saveRemovedPieces;
  Ref<XPData> planetData;
  int planetLevel = 1;
  // Once true, DamagePlanet ignores further hits; nothing in this class clears it.
  bool hasWon = false;
  Ref<Text> healthText;
  Ref<PlanetPieces> planetPieces;
  Ref<GameObject> nuclearExplosion;
  Ref<Material> newPlanetMat;
  bool replaceMat = false;
  Ref<Image> progressBar;
  Ref<Transform> planetPiecesT;

  void Awake() override;
  void Start() override;

  void DamagePlanet(LargeNumber damageAmount);
  void RemovePlanetPiece(Transform& piece);

  std::string ID() override { return SaveableIdOf(*this); }
  void CaptureState() override;
  void RestoreState() override;

  static void Reflect(TypeBuilder<PlanetHealth>& t);

 private:
  void DoWin();
  void updateUI();
  void removeSavedPieces();
};

}  // namespace valdrek
