#pragma once
// WeaponPool: the game scene's pools of shots, muzzle flashes, impacts, beams, bolts and
// flames, one group per weapon type, with the distance along the hit normal at which each
// type's impacts sit and the time between a repeating type's shots. The weapon table says
// which field serves which type.
#include "engine/core/class_instance.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/pool/template_pool.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class WeaponPool : public Component {
 public:
  static constexpr ClassInstance<WeaponPool> Instance{};

  // Vulcan
  Ref<TemplatePool> vulcanProjectile;
  Ref<TemplatePool> vulcanMuzzle;
  Ref<TemplatePool> vulcanImpact;
  float vulcanOffset = 0;
  float VulcanFireRate = 0.07f;
  // SoloGun
  Ref<TemplatePool> soloGunProjectile;
  Ref<TemplatePool> soloGunMuzzle;
  Ref<TemplatePool> soloGunImpact;
  float soloGunOffset = 0;
  float soloGunFireRate = 0;
  // Sniper
  Ref<TemplatePool> sniperBeam;
  Ref<TemplatePool> sniperMuzzle;
  Ref<TemplatePool> sniperImpact;
  float sniperOffset = 0;
  float sniperFireRate = 0;
  // ShotGun
  Ref<TemplatePool> shotGunProjectile;
  Ref<TemplatePool> shotGunMuzzle;
  float shotGunFireRate = 0;
  // Seeker
  Ref<TemplatePool> seekerProjectile;
  Ref<TemplatePool> seekerMuzzle;
  Ref<TemplatePool> seekerImpact;
  float seekerOffset = 0;
  float seekerFireRate = 0;
  // RailGun
  Ref<TemplatePool> railgunBeam;
  Ref<TemplatePool> railgunMuzzle;
  Ref<TemplatePool> railgunImpact;
  float railgunOffset = 0;
  float railgunFireRate = 0;
  // PlasmaGun (its impacts use plasmaOffset, kept with the plasma beam's group)
  Ref<TemplatePool> plasmagunProjectile;
  Ref<TemplatePool> plasmagunMuzzle;
  Ref<TemplatePool> plasmagunImpact;
  float plasmagunFireRate = 0;
  // PlasmaBeam
  Ref<TemplatePool> plasmaBeam;
  float plasmaOffset = 0;
  // PlasmaBeamHeavy
  Ref<TemplatePool> plasmaBeamHeavy;
  // LightningGun
  Ref<TemplatePool> lightningGunBeam;
  // FlameRed
  Ref<TemplatePool> flameRed;
  // LaserImpulse
  Ref<TemplatePool> laserImpulseProjectile;
  Ref<TemplatePool> laserImpulseMuzzle;
  Ref<TemplatePool> laserImpulseImpact;
  float laserImpulseOffset = 0;
  float laserImpulseFireRate = 0;

  static void Reflect(TypeBuilder<WeaponPool>& t);
  void Awake() override { Instance.Claim(*this); }
};

}  // namespace valdrek
