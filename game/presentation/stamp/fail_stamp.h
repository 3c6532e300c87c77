#pragma once
// FailStamp: plays the level-lost sequence when the gameplay manager's level-lost event comes:
// the camera shakes, the stamp shakes into view and fades in, then restartEvent is raised; the
// sound follows half a second after the fade began. Once per scene: stampActive is never
// cleared. It listens from its start step until it is first disabled.
#include "engine/core/bound_event.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace valdrek {

class AudioSource;
class Camera;
class GamePlayManager;
class Image;
template <class T>
class TypeBuilder;

class FailStamp : public Component {
 public:
  Ref<Image> failStamp;
  Ref<Image> BlackBG;  // not used
  BoundEvent restartEvent;
  Ref<Camera> cam;  // optional
  float delayFailStamp = 1.1f;
  Ref<AudioSource> failAudio;
  bool stampActive = false;

  void Start() override;
  void OnDisable() override;
  void dead();

  static void Reflect(TypeBuilder<FailStamp>& t);

 private:
  Routine PlayFailAudio(float delay);

  Ref<GamePlayManager> listening_to_;
  int listener_id_ = 0;
};

}  // namespace valdrek
