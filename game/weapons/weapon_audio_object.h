#pragma once
// WeaponAudioObject: a pooled weapon sound. It watches its clip and, for a loop, the scene
// object that owns the loop, and returns itself to its pool shortly after either ends.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class AudioSource;
class GameObject;

class WeaponAudioObject : public Component {
 public:
  Ref<AudioSource> audioSource;
  bool isChecking = false;
  Ref<GameObject> loopT;

  static void Reflect(TypeBuilder<WeaponAudioObject>& t);
  void startChecking(GameObject* _loopT);
  void Despawn();
  void LateUpdate() override;
};

}  // namespace valdrek
