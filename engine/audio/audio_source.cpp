/*
 * Starts and stops voices on the audio service's backend and records them in live_: one main voice
 * for Play and a list of one-shots. StartVoice is the shared path for both; it takes a fresh id,
 * tells the backend and returns the record. Stop, also run on disabling, silences them all.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_service.h"
#include "engine/content/registration.h"
#include "engine/core/game_object.h"

namespace valdrek {

bool AudioSource::CanPlay() const {
  return !gameObject().is_template() && isActiveAndEnabled();
}

AudioSource::Voice AudioSource::StartVoice(AudioClip& sound, bool looping, float volume_scale) {
  AudioService& service = engine().Get<AudioService>();
  // The source joins the service with its first sound; the flag keeps later voices from adding it
  // again.
  if (!live_.registered) {
    live_.registered = true;
    service.Add(*this);
  }
  Voice v;
  v.id = service.NextVoiceId();
  v.clip = Ref<AudioClip>(&sound);
  v.volume_scale = volume_scale;
  v.start_frame = engine().clock().frameCount();
  AudioVoiceParams params;
  // A source at volume 0.5 playing a shot at scale 0.5 is sent as 0.25.
  params.volume = volume * volume_scale;
  params.pitch = pitch;
  params.loop = looping;
  params.position = transform().position();
  params.minDistance = minDistance;
  service.backend().StartVoice(v.id, sound, params);
  return v;
}

void AudioSource::Play() {
  if (!CanPlay() || !clip) return;
  // The id is about to be overwritten, after which nothing here could stop the old voice.
  if (live_.has_main) engine().Get<AudioService>().backend().StopVoice(live_.main.id);
  live_.main = StartVoice(*clip, loop, 1);
  live_.has_main = true;
}

void AudioSource::PlayOneShot(AudioClip* shot, float volumeScale) {
  if (!CanPlay() || shot == nullptr) return;
  live_.shots.push_back(StartVoice(*shot, false, volumeScale));
}

void AudioSource::Stop() {
  // Returns before the service is asked for, so disabling a silent source does not touch it.
  if (!live_.has_main && live_.shots.empty()) return;
  AudioBackend& backend = engine().Get<AudioService>().backend();
  if (live_.has_main) backend.StopVoice(live_.main.id);
  for (const Voice& v : live_.shots) backend.StopVoice(v.id);
  live_.has_main = false;
  live_.shots.clear();
}

bool AudioSource::isPlaying() const {
  return live_.has_main || !live_.shots.empty();
}

float AudioSource::time() const {
  return live_.has_main ? live_.main.progress : 0.0f;
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip)
      .Field("pitch", &AudioSource::pitch)
      .Field("volume", &AudioSource::volume)
      .Field("minDistance", &AudioSource::minDistance)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop);
}

}  // namespace valdrek
