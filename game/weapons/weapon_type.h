#pragma once
// WeaponType: the weapon a ship carries. Content names the values ("Vulcan").
namespace valdrek {

enum class WeaponType : int {
  Vulcan = 0,
  SoloGun = 1,
  Sniper = 2,
  ShotGun = 3,
  Seeker = 4,
  RailGun = 5,
  PlasmaGun = 6,
  PlasmaBeam = 7,
  PlasmaBeamHeavy = 8,
  LightningGun = 9,
  FlameRed = 10,
  LaserImpulse = 11,
};

inline constexpr int kWeaponTypeCount = 12;

// The four types that hold one beam, bolt or flame per socket for a whole burst.
inline constexpr bool IsContinuous(WeaponType t) {
  return t == WeaponType::PlasmaBeam || t == WeaponType::PlasmaBeamHeavy ||
         t == WeaponType::LightningGun || t == WeaponType::FlameRed;
}

}  // namespace valdrek
