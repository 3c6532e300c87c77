#pragma once
// CamShake: the scene's camera-shake service over the impulse source on its object. One per
// scene; a second copy destroys its own object when it wakes.
#include "engine/core/class_instance.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace valdrek {

class ImpulseSource;
template <class T>
class TypeBuilder;

class CamShake : public Component {
 public:
  static constexpr ClassInstance<CamShake> Instance{};

  // Sustain time of each shake, seconds.
  float duration = 0;
  Ref<ImpulseSource> ShakeImpulseSource;

  void Awake() override;
  void Start() override;
  // One shake of this strength, held for `duration`.
  void shakeCam(float amplitudeGain);

  static void Reflect(TypeBuilder<CamShake>& t);
};

}  // namespace valdrek
