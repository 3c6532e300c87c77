/*
 * Turns the level-lost event into tweens and a coroutine that run side by side, all timed from one
 * call of dead. With the default delay of 1.1 seconds the fade runs from 1.1 to 1.4, its
 * completion raises restartEvent, and the sound is due at 1.6. The sound is not chained to the
 * fade; they keep step only because both are counted from delayFailStamp.
 */
#include "game/presentation/stamp/fail_stamp.h"

#include "engine/audio/audio_source.h"
#include "engine/content/registration.h"
#include "engine/core/class_instance.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "game/core/level/game_play_manager.h"

namespace valdrek {

void FailStamp::Start() {
  GamePlayManager* gpm = GamePlayManager::Instance.get();
  if (gpm == nullptr) {
    Debug::LogError("FailStamp on '" + gameObject().name() +
                    "': no GamePlayManager in the scene; the level-lost stamp never plays");
    return;
  }
  // The listener holds a Ref instead of a bare this, so an event that comes after the component is
  // gone finds it empty and does nothing.
  Ref<FailStamp> self(this);
  listener_id_ = gpm->levelLostEvent.AddListener([self] {
    if (self) self->dead();
  });
  listening_to_ = gpm;
}

void FailStamp::OnDisable() {
  if (GamePlayManager* gpm = listening_to_.get()) gpm->levelLostEvent.RemoveListener(listener_id_);
  // Emptied so that a later disable does not try to remove the same listener again.
  listening_to_.reset();
}

void FailStamp::dead() {
  // Reflect also exposes this method by name, so it can be called more than once; the flag keeps a
  // repeat from raising restartEvent again.
  if (stampActive) return;
  stampActive = true;
  if (Camera* c = cam.get()) DOShakePosition(c->transform(), 0.5f, 0.3f, 10, 90, true);
  StartCoroutine(PlayFailAudio(delayFailStamp + 0.5f));
  Ref<FailStamp> self(this);
  auto restart = [self] {
    if (self) self->restartEvent.Invoke();
  };
  Image* stamp = failStamp.get();
  if (stamp == nullptr) {
    // Without its image the loss must still lead to the restart, at the same moment.
    Debug::LogError("FailStamp on '" + gameObject().name() +
                    "': no failStamp image set; the level restarts without the stamp");
    // The 0.3 equals the length of the fade below, so the two must change together.
    DODelay(delayFailStamp + 0.3f).SetTarget(this).OnComplete(restart);
    return;
  }
  stamp->gameObject().SetActive(true);
  DOShakeRotation(stamp->transform(), 1.5f, 90.0f, 10, 90, true);
  DOFade(*stamp, 1, 0.3f).SetDelay(delayFailStamp).OnComplete(restart);
}

Routine FailStamp::PlayFailAudio(float delay) {
  co_await WaitForSeconds{delay};
  if (AudioSource* audio = failAudio.get()) audio->Play();
}

void FailStamp::Reflect(TypeBuilder<FailStamp>& t) {
  t.Field("failStamp", &FailStamp::failStamp)
      .Field("BlackBG", &FailStamp::BlackBG)
      .Field("restartEvent", &FailStamp::restartEvent)
      .Field("cam", &FailStamp::cam)
      .Field("delayFailStamp", &FailStamp::delayFailStamp)
      .Field("failAudio", &FailStamp::failAudio)
      .Method("dead", &FailStamp::dead);
}

}  // namespace valdrek
