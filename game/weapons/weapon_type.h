#pragma once
// WeaponType: the weapon a ship carries. Content names the values ("Vulcan"); the weapon
// table (weapon_table.h) holds what each one does.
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

}  // namespace valdrek
