/*
 * Runs the planet from wake-up to win. Awake settles which PlanetPieces is in use, and Start loads
 * the save, resets the health, takes the UI references and hides the pieces recorded as removed.
 * After that DamagePlanet lowers the health and triggers the win once, while RemovePlanetPiece
 * hides pieces and extends the record that CaptureState saves.
 */
#include "game/planet/planet_health.h"

#include <algorithm>
#include <cmath>

#include "engine/content/instantiate.h"
#include "engine/content/registration.h"
#include "engine/core/class_instance.h"
#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "engine/storage/save_file.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/economy/xp_data.h"
#include "game/core/level/game_play_manager.h"
#include "game/core/level/win_reset.h"
#include "game/core/lists/extension_methods.h"
#include "game/core/saving/saving_loading_test.h"
#include "game/planet/planet_pieces.h"

namespace valdrek {

void PlanetHealth::Awake() {
  Instance.Claim(*this);  // a second copy still finishes its wake step
  // The template is instantiated only when no pieces were assigned, so a planet already placed in
  // the scene is not doubled.
  if (!planetPieces && PlanetTemplate) {
    GameObject& planet = Instantiate(*PlanetTemplate);
    planetPieces = planet.GetComponent<PlanetPieces>();
  }
  // Must follow the instantiation, since the pieces may only exist from that point on.
  if (replaceMat && planetPieces) planetPieces->replaceOuterMat(newPlanetMat.get());
  if (planetPieces) planetPiecesT = &planetPieces->transform();
}

void PlanetHealth::Start() {
  // Loading comes first: a restored record has to be in place for removeSavedPieces, and a
  // restored currentHealth is meant to be overwritten below.
  if (SavingLoadingTest::Instance) SavingLoadingTest::Instance->LoadData();
  maxHealth = planetData ? planetData->GetXP(planetLevel) : LargeNumber(0);
  // Every scene load starts the planet at full health, whatever the save holds.
  currentHealth = maxHealth;
  if (GamePlayManager* gpm = GamePlayManager::Instance.get()) {
    healthText = gpm->healthText;
    progressBar = gpm->planetHealthBar;
  }
  updateUI();
  removeSavedPieces();
}

void PlanetHealth::DamagePlanet(LargeNumber damageAmount) {
  if (hasWon) return;
  currentHealth = currentHealth - damageAmount;
  if (currentHealth <= LargeNumber(0)) {
    // Set before DoWin, so damage arriving during or after the win returns at the top and the win
    // runs once. With 30 health left, a hit of 50 ends at 0, not below, and the UI shows 0.
    hasWon = true;
    currentHealth = 0;
    DoWin();
  }
  updateUI();
}

void PlanetHealth::DoWin() {
  if (GamePlayManager* gpm = GamePlayManager::Instance.get()) {
    gpm->levelWon();
    if (gpm->shipManager) gpm->shipManager->winReset();
  }
  // Hides the object holding PlanetPieces together with its children; the explosion is created
  // separately, at the zero position, and so is not hidden with it.
  if (planetPieces) planetPieces->gameObject().SetActive(false);
  if (nuclearExplosion) Instantiate(*nuclearExplosion, math::kZero, math::Identity());
}

void PlanetHealth::updateUI() {
  if (progressBar) {
    const float current = static_cast<float>(currentHealth.ToDouble());
    const float max = static_cast<float>(maxHealth.ToDouble());
    float fill = current / max;
    // Beyond single precision (or a zero maximum) the quotient is taken in full range.
    if (!std::isfinite(current) || !std::isfinite(max) || !std::isfinite(fill)) {
      // For example, 1e40 of 4e40 overflows a float on both sides and gives no usable quotient,
      // but dividing as LargeNumber gives 0.25. A zero maximum shows an empty bar.
      fill = maxHealth.IsZero() ? 0.0f : static_cast<float>((currentHealth / maxHealth).ToDouble());
      fill = std::clamp(std::isfinite(fill) ? fill : 0.0f, 0.0f, 1.0f);
    }
    progressBar->fillAmount = fill;
  }
  if (healthText) healthText->text = ExtensionMethods::Score2dec(currentHealth);
}

void PlanetHealth::RemovePlanetPiece(Transform& piece) {
  GameObject& go = piece.gameObject();
  if (!go.activeSelf()) return;  // a piece is recorded once
  // Without a PlanetPieces the index is -1, so the piece is hidden but leaves no record.
  const int index = planetPieces ? planetPieces->getPieceIndex(piece) : -1;
  // An object that is not in the list (the generated surface) is hidden but not recorded:
  // its index would name nothing at the next load.
  if (index >= 0) saveRemovedPieces.push_back(index);
  go.SetActive(false);
  if (planetPiecesT) piece.SetParent(planetPiecesT.get(), true);
}

// Repeats the hiding without going through RemovePlanetPiece, which would append every index to
// the record a second time.
void PlanetHealth::removeSavedPieces() {
  // A copy, so the loop stays valid even if hiding a piece changes saveRemovedPieces.
  const std::vector<int> record = saveRemovedPieces;
  for (int index : record) {
    Transform* piece = planetPieces ? planetPieces->getPiece(index) : nullptr;
    if (piece == nullptr) continue;  // an entry from another piece list
    piece->gameObject().SetActive(false);
    if (planetPiecesT) piece->SetParent(planetPiecesT.get(), true);
  }
}

void PlanetHealth::CaptureState() {
  SaveFile& f = Engine::Current().saveFile();
  f.SaveLargeNumber(ID() + "currentHealth", currentHealth);
  f.SaveIntList(ID() + "saveRemovedPieces", saveRemovedPieces);
}

void PlanetHealth::RestoreState() {
  SaveFile& f = Engine::Current().saveFile();
  // A value absent from the save leaves its field unchanged.
  if (auto v = f.LoadLargeNumber(ID() + "currentHealth")) currentHealth = *v;
  if (auto v = f.LoadIntList(ID() + "saveRemovedPieces")) saveRemovedPieces = *v;
}

// Run-time state such as hasWon, the health values and the UI references is not registered here.
void PlanetHealth::Reflect(TypeBuilder<PlanetHealth>& t) {
  t.Field("PlanetTemplate", &PlanetHealth::PlanetTemplate)
      .Field("saveRemovedPieces", &PlanetHealth::saveRemovedPieces)
      .Field("planetData", &PlanetHealth::planetData)
      .Field("planetLevel", &PlanetHealth::planetLevel)
      .Field("planetPieces", &PlanetHealth::planetPieces)
      .Field("nuclearExplosion", &PlanetHealth::nuclearExplosion)
      .Field("newPlanetMat", &PlanetHealth::newPlanetMat)
      .Field("replaceMat", &PlanetHealth::replaceMat);
}

}  // namespace valdrek
