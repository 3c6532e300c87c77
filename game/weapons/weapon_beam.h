#pragma once
// WeaponBeam: a pooled ray beam. It casts along its forward axis (once at launch for the
// one-shot Sniper and RailGun beams, every frame for the continuous plasma beams), stretches
// its line to the hit, moves its markers, hands hits to its controller by its weapon type,
// and animates its texture: frames played once, a scrolling offset, a tiling that follows
// its length.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/raycast_hit.h"
#include "game/weapons/weapon_type.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class LineRenderer;
class Transform;
class WeaponController;

class WeaponBeam : public Component {
 public:
  int layerMask = 0;
  WeaponType fxType = WeaponType::Vulcan;
  bool OneShot = false;
  std::vector<std::string> BeamFrames;  // texture names
  float FrameStep = 0;
  float beamScale = 0;
  float MaxBeamLength = 0;
  bool AnimateUV = false;
  float UVTime = 0;
  Ref<Transform> rayImpact;
  Ref<Transform> rayMuzzle;
  Ref<LineRenderer> lineRenderer;
  RaycastHit hitPoint;
  int frameNo = 0;
  int FrameTimerID = 0;
  float beamLength = 0;
  float initialBeamOffset = 0;
  float fxOffset = 0;
  Ref<WeaponController> weaponController;
  bool hasLaunched = false;
  float animateUVTime = 0;

  static void Reflect(TypeBuilder<WeaponBeam>& t);
  void LaunchProjectile(WeaponController& _weaponController);
  void SetOffset(float offset) { fxOffset = offset; }

  void Awake() override;
  void Update() override;
  void OnDespawn() override;
  void OnFrameStep();

 private:
  void OnSpawned();
  void Animate();
  void Raycast();
  void ShowFrame(int index);
  void SetTiling(float tiling);
};

}  // namespace valdrek
