#pragma once
// WeaponLightning: a pooled lightning bolt, with child bolts that follow its launch, spawn
// and despawn. A launched bolt casts along its forward axis every frame, hands hits on the
// planet to its controller, and flickers on two timers: one steps or shuffles its texture
// frames, one redraws its line as a jagged chain.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/raycast_hit.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class LineRenderer;
class Transform;
class WeaponController;

class WeaponLightning : public Component {
 public:
  int layerMask = 0;
  std::vector<std::string> BeamFrames;  // texture names
  float FrameStep = 0;
  bool RandomizeFrames = false;
  int Points = 0;
  float MaxBeamLength = 0;
  float beamScale = 0;
  bool AnimateUV = false;
  float UVTime = 0;
  bool Oscillate = false;
  float Amplitude = 0;
  float OscillateTime = 0;
  Ref<Transform> rayImpact;
  Ref<Transform> rayMuzzle;
  Ref<LineRenderer> lineRenderer;
  RaycastHit hitPoint;
  int frameNo = 0;
  int FrameTimerID = 0;
  int OscillateTimerID = 0;
  float beamLength = 0;
  float initialBeamOffset = 0;
  Ref<WeaponController> weaponController;
  bool hasLaunched = false;
  std::vector<Ref<WeaponLightning>> weaponLightnings_child;

  static void Reflect(TypeBuilder<WeaponLightning>& t);
  void LaunchProjectile(WeaponController& _weaponController);

  void Awake() override;
  void OnSpawn() override;
  void OnDespawn() override;
  void Update() override;
  void OnFrameStep();
  void OnOscillate();

 private:
  void Animate();
  void Raycast();
  float GetRandomNoise();
};

}  // namespace valdrek
