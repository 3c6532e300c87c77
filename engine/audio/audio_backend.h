#pragma once
// AudioBackend: where the sounds that sources play are heard. Playback timing belongs to
// the engine (AudioService), so a run sounds and behaves the same with any backend; the
// backend only mirrors it. The null backend hears nothing (headless runs and tests).
#include "engine/core/math.h"

namespace valdrek {

class AudioClip;

// How one voice sounds right now.
struct AudioVoiceParams {
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  Vector3 position{0, 0, 0};
  float minDistance = 1;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // A voice starts `clip` from its beginning.
  virtual void StartVoice(int voice, const AudioClip& clip, const AudioVoiceParams& params) = 0;
  // Sent every frame for every playing voice.
  virtual void UpdateVoice(int voice, const AudioVoiceParams& params) = 0;
  // The voice ended or was stopped.
  virtual void StopVoice(int voice) = 0;
};

class NullAudioBackend final : public AudioBackend {
 public:
  void StartVoice(int, const AudioClip&, const AudioVoiceParams&) override {}
  void UpdateVoice(int, const AudioVoiceParams&) override {}
  void StopVoice(int) override {}
};

}  // namespace valdrek
