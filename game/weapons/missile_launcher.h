#pragma once
// MissileLauncher: a tap on the planet drops a target marker where the tap's ray meets it and
// launches a pooled homing missile from a random point of a sphere around the planet; an
// offer can switch on automatic taps at a fixed rate. It also starts the level.
#include "engine/core/bound_event.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class Camera;
class GameObject;
class TemplatePool;
class Transform;
struct TouchFinger;

class MissileLauncher : public Component {
 public:
  int targetLayer = 0;
  Ref<TemplatePool> hitRefPool;
  Ref<TemplatePool> missilesPool;
  BoundEvent tapEvent;
  Ref<Transform> centreOfPlanet;
  float spawnDistance = 0;
  float autoTapSphereDistance = 0;
  int weaponLevel = 0;  // nothing reads it
  bool isAutoFire = false;
  float autoFireRate = 0;
  Ref<GameObject> autoFireButton;
  Ref<GameObject> tutorialObject;
  bool debug = false;  // editor aid: draw the two spheres
  Ref<Camera> cam;

  static void Reflect(TypeBuilder<MissileLauncher>& t);
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void OnFingerTap(const TouchFinger& finger);
  // The automatic-tap offer's reward: automatic taps from now on.
  void ActivateAutoFire();
  void checkAutoFire();
  void autoTapFire();
  Vector3 RandomOnSphere(Vector3 center, float radius);

 private:
  Routine doAutoFire();
  // Spawns a missile at `start` aimed at `marker` and raises the tap event.
  void Launch(Vector3 start, Transform& marker);
  Vector3 Centre() const;

  int tap_listener_ = 0;
  RoutineId auto_fire_;
};

}  // namespace valdrek
