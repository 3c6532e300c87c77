/*
 * Describes every weapon type in one constant row, so that shared code can fire, sound and strike
 * for any of them without a branch per type. A row does not hold pools or clips but pointers to
 * members, which the reader applies to a WeaponPool or WeaponAudioManager instance. KindOf finds a
 * row by using the type's value as the index, which works only while rows follow the enumeration.
 * The compile-time checks below guard that order, the number of rows and the fields each kind of
 * firing needs, so a new type needs its row in the matching place.
 */
#include "game/weapons/weapon_table.h"

#include <iterator>

#include "game/weapons/weapon_audio_manager.h"
#include "game/weapons/weapon_pool.h"

namespace valdrek {

namespace {

using A = WeaponAudioManager;
using P = WeaponPool;

// Rows in the order of the enumeration.
constexpr WeaponKind kKinds[] = {
    {.type = WeaponType::Vulcan,
     .name = "Vulcan",
     .firing = Firing::Projectile,
     .ahead = true,
     .shot = &P::vulcanProjectile,
     .muzzle = &P::vulcanMuzzle,
     .impact = &P::vulcanImpact,
     .offset = &P::vulcanOffset,
     .fireRate = &P::VulcanFireRate,
     .shotClip = &A::vulcanShot,
     .shotDelay = &A::vulcanDelay,
     .shotVoice = &A::vulcanShotVoice,
     .hitClips = &A::vulcanHit,
     .hitDelay = &A::vulcanHitDelay,
     .hitVoice = &A::vulcanHitVoice},
    {.type = WeaponType::SoloGun,
     .name = "SoloGun",
     .firing = Firing::Projectile,
     .ahead = true,
     .shot = &P::soloGunProjectile,
     .muzzle = &P::soloGunMuzzle,
     .impact = &P::soloGunImpact,
     .offset = &P::soloGunOffset,
     .fireRate = &P::soloGunFireRate,
     .shotClip = &A::soloGunShot,
     .shotDelay = &A::soloGunDelay,
     .shotVoice = &A::soloGunShotVoice,
     .hitClips = &A::soloGunHit,
     .hitDelay = &A::soloGunHitDelay,
     .hitVoice = &A::soloGunHitVoice},
    {.type = WeaponType::Sniper,
     .name = "Sniper",
     .firing = Firing::Beam,
     .shot = &P::sniperBeam,
     .muzzle = &P::sniperMuzzle,
     .impact = &P::sniperImpact,
     .offset = &P::sniperOffset,
     .fireRate = &P::sniperFireRate,
     .shotClip = &A::sniperShot,
     .shotDelay = &A::sniperDelay,
     .shotVoice = &A::sniperShotVoice,
     .hitClips = &A::sniperHit,
     .hitDelay = &A::sniperHitDelay,
     .hitVoice = &A::sniperHitVoice},
    // The burst plays its own hit sounds; no impact handler.
    {.type = WeaponType::ShotGun,
     .name = "ShotGun",
     .firing = Firing::ShotGun,
     .shot = &P::shotGunProjectile,
     .muzzle = &P::shotGunMuzzle,
     .fireRate = &P::shotGunFireRate,
     .shotClip = &A::shotGunShot,
     .shotDelay = &A::shotGunDelay,
     .shotVoice = &A::shotGunShotVoice,
     .hitClips = &A::shotGunHit,
     .hitDelay = &A::shotGunHitDelay,
     .hitVoice = &A::shotGunHitVoice},
    {.type = WeaponType::Seeker,
     .name = "Seeker",
     .firing = Firing::Projectile,
     .shot = &P::seekerProjectile,
     .muzzle = &P::seekerMuzzle,
     .impact = &P::seekerImpact,
     .offset = &P::seekerOffset,
     .fireRate = &P::seekerFireRate,
     .shotClip = &A::seekerShot,
     .shotDelay = &A::seekerDelay,
     .shotVoice = &A::seekerShotVoice,
     .hitClips = &A::seekerHit,
     .hitDelay = &A::seekerHitDelay,
     .hitVoice = &A::seekerHitVoice},
    {.type = WeaponType::RailGun,
     .name = "RailGun",
     .firing = Firing::Beam,
     .shot = &P::railgunBeam,
     .muzzle = &P::railgunMuzzle,
     .impact = &P::railgunImpact,
     .offset = &P::railgunOffset,
     .fireRate = &P::railgunFireRate,
     .shotClip = &A::railgunShot,
     .shotDelay = &A::railgunDelay,
     .shotVoice = &A::railgunShotVoice,
     .hitClips = &A::railgunHit,
     .hitDelay = &A::railgunHitDelay,
     .hitVoice = &A::railgunHitVoice},
    // The plasma gun's group has no offset of its own; it takes the plasma beam's.
    {.type = WeaponType::PlasmaGun,
     .name = "PlasmaGun",
     .firing = Firing::Projectile,
     .shot = &P::plasmagunProjectile,
     .muzzle = &P::plasmagunMuzzle,
     .impact = &P::plasmagunImpact,
     .offset = &P::plasmaOffset,
     .fireRate = &P::plasmagunFireRate,
     .shotClip = &A::plasmagunShot,
     .shotDelay = &A::plasmagunDelay,
     .shotVoice = &A::plasmagunShotVoice,
     .hitClips = &A::plasmagunHit,
     .hitDelay = &A::plasmagunHitDelay,
     .hitVoice = &A::plasmagunHitVoice},
    {.type = WeaponType::PlasmaBeam,
     .name = "PlasmaBeam",
     .firing = Firing::Continuous,
     .loopUnderParent = true,
     .shot = &P::plasmaBeam,
     .openClip = &A::plasmabeamOpen,
     .loopClip = &A::plasmabeamLoop,
     .closeClip = &A::plasmabeamClose},
    {.type = WeaponType::PlasmaBeamHeavy,
     .name = "PlasmaBeamHeavy",
     .firing = Firing::Continuous,
     .loopUnderParent = true,
     .shot = &P::plasmaBeamHeavy,
     .openClip = &A::plasmabeamHeavyOpen,
     .loopClip = &A::plasmabeamHeavyLoop,
     .closeClip = &A::plasmabeamHeavyClose},
    {.type = WeaponType::LightningGun,
     .name = "LightningGun",
     .firing = Firing::Continuous,
     .shot = &P::lightningGunBeam,
     .openClip = &A::lightningGunOpen,
     .loopClip = &A::lightningGunLoop,
     .closeClip = &A::lightningGunClose},
    {.type = WeaponType::FlameRed,
     .name = "FlameRed",
     .firing = Firing::Continuous,
     .shot = &P::flameRed,
     .openClip = &A::flameGunOpen,
     .loopClip = &A::flameGunLoop,
     .closeClip = &A::flameGunClose},
    {.type = WeaponType::LaserImpulse,
     .name = "LaserImpulse",
     .firing = Firing::Projectile,
     .shot = &P::laserImpulseProjectile,
     .muzzle = &P::laserImpulseMuzzle,
     .impact = &P::laserImpulseImpact,
     .offset = &P::laserImpulseOffset,
     .fireRate = &P::laserImpulseFireRate,
     .shotClip = &A::laserImpulseShot,
     .shotDelay = &A::laserImpulseDelay,
     .shotVoice = &A::laserImpulseShotVoice,
     .hitClips = &A::laserImpulseHit,
     .hitDelay = &A::laserImpulseHitDelay,
     .hitVoice = &A::laserImpulseHitVoice},
};

// Compares each row's own type with its position. If the Sniper and ShotGun rows changed places,
// index 2 would hold type 3, this would return false and the build would stop, where KindOf would
// otherwise hand out the wrong weapon.
constexpr bool RowsInOrder() {
  for (int i = 0; i < kWeaponTypeCount; ++i)
    if (static_cast<int>(kKinds[i].type) != i) return false;
  return true;
}
// The array takes its length from its rows, so this is what catches a row too many: RowsInOrder
// looks no further than kWeaponTypeCount.
static_assert(std::size(kKinds) == kWeaponTypeCount, "one row per weapon type");
static_assert(RowsInOrder(), "row i is the type of value i");

// Every type either repeats (a shot, a muzzle, a rate, shot and hit sounds) or holds one
// clone per socket with its opening, loop and closing sounds.
constexpr bool RowsComplete() {
  for (const WeaponKind& k : kKinds) {
    // The shot pool is the one field both groups need, so it is tested before they part.
    if (k.shot == nullptr) return false;
    const bool repeats = k.firing != Firing::Continuous;
    // Between two booleans, "not equal" fails the row when exactly one side holds. ShotGun repeats
    // and has all eight fields, so it passes; drop its hitVoice and true meets false, which fails.
    // A continuous row fails only if it has all eight. Neither impact nor offset is tested,
    // because the ShotGun row rightly has neither.
    if (repeats != (k.muzzle != nullptr && k.fireRate != nullptr && k.shotClip != nullptr &&
                    k.shotDelay != nullptr && k.shotVoice != nullptr && k.hitClips != nullptr &&
                    k.hitDelay != nullptr && k.hitVoice != nullptr))
      return false;
    // The same test turned round for the three held sounds. FlameRed does not repeat and has all
    // three, so false meets true and it passes; without its closeClip both sides are false and it
    // fails. A repeating row fails if it carries all three.
    if (repeats == (k.openClip != nullptr && k.loopClip != nullptr && k.closeClip != nullptr))
      return false;
  }
  return true;
}
// The message does not say which row failed, as the check stops at the first one and returns only
// false.
static_assert(RowsComplete(), "a row lacks a field its kind of firing needs");

}  // namespace

// Gives null for a value outside the enumeration, which a cast from a plain integer can produce,
// so callers with a type from data must test the result, as WeaponProjectile::Update does. The row
// is static and constant: the pointer stays valid for the whole run and nobody frees it.
const WeaponKind* KindOf(WeaponType type) {
  const int i = static_cast<int>(type);
  if (i < 0 || i >= kWeaponTypeCount) return nullptr;
  return &kKinds[i];
}

// Pairs each name with its enumeration value, in table order from Vulcan at 0 to LaserImpulse at
// 11. The names are copied into a new list on every call, so the caller may change its list
// without touching the table.
std::vector<std::pair<std::string, int>> WeaponTypeNames() {
  std::vector<std::pair<std::string, int>> names;
  for (const WeaponKind& k : kKinds) names.emplace_back(k.name, static_cast<int>(k.type));
  return names;
}

}  // namespace valdrek
