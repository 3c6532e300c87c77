#pragma once
// The weapon table: one row per WeaponType saying how the type fires and which fields of the
// scene's WeaponPool and WeaponAudioManager hold its pools, impact offset, fire rate, clips,
// sound cooldowns and voices. The values are the designers' (content); a row only names the
// fields, so what is set on the components is what the next shot reads.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "game/weapons/weapon_type.h"

namespace valdrek {

class AudioClip;
class TemplatePool;
class WeaponAudioManager;
class WeaponPool;
struct WeaponVoice;

// What a weapon type spawns.
enum class Firing {
  Projectile,  // a flying shot per repeat (WeaponProjectile)
  Beam,        // a one-shot beam per repeat (WeaponBeam)
  ShotGun,     // a pellet burst per repeat (WeaponShotGun)
  Continuous,  // one beam, bolt or flame per socket for the whole burst
};

struct WeaponKind {
  WeaponType type = WeaponType::Vulcan;  // the row's own type: the table is indexed by it
  const char* name = "";                 // as content names the type
  Firing firing = Firing::Projectile;
  bool ahead = false;            // the shot starts one unit in front of its socket
  bool loopUnderParent = false;  // the loop sound's parent is the controller's parent

  // WeaponPool fields; null where the type has none.
  Ref<TemplatePool> WeaponPool::*shot = nullptr;  // the shot, or the continuous clone
  Ref<TemplatePool> WeaponPool::*muzzle = nullptr;
  Ref<TemplatePool> WeaponPool::*impact = nullptr;
  float WeaponPool::*offset = nullptr;    // along the hit normal, handed to each shot
  float WeaponPool::*fireRate = nullptr;  // seconds between repeats

  // WeaponAudioManager fields of the shot and hit sounds (repeating types).
  Ref<AudioClip> WeaponAudioManager::*shotClip = nullptr;
  float WeaponAudioManager::*shotDelay = nullptr;
  WeaponVoice WeaponAudioManager::*shotVoice = nullptr;
  std::vector<Ref<AudioClip>> WeaponAudioManager::*hitClips = nullptr;
  float WeaponAudioManager::*hitDelay = nullptr;
  WeaponVoice WeaponAudioManager::*hitVoice = nullptr;
  // ... and of the opening, loop and closing sounds (continuous types).
  Ref<AudioClip> WeaponAudioManager::*openClip = nullptr;
  Ref<AudioClip> WeaponAudioManager::*loopClip = nullptr;
  Ref<AudioClip> WeaponAudioManager::*closeClip = nullptr;
};

// The row of `type`; null for a value outside the enumeration (content may name one).
const WeaponKind* KindOf(WeaponType type);

// The types' names and values, for content.
std::vector<std::pair<std::string, int>> WeaponTypeNames();

}  // namespace valdrek
