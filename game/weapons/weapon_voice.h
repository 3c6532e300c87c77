#pragma once
// WeaponVoice: how one kind of weapon sound is played: its pitch and its volume, each drawn
// uniformly between a lower bound and 1, and the audio source's minimum distance. The
// defaults are the audio source's own.
namespace valdrek {

template <class T>
class TypeBuilder;

struct WeaponVoice {
  float pitchFrom = 1;
  float volumeFrom = 1;
  float minDistance = 1;

  static void Reflect(TypeBuilder<WeaponVoice>& t);
};

}  // namespace valdrek
