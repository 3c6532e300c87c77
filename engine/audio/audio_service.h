#pragma once
// AudioService: advances the playback of every audio source at the start of each frame
// (Input phase) by the frame's scaled time and mirrors it to the audio backend.
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/ref.h"

namespace valdrek {

class AudioSource;

class AudioService : public EngineModule {
 public:
  explicit AudioService(Engine& engine) : EngineModule(engine) {}

  bool TicksIn(FramePhase phase) const override { return phase == FramePhase::Input; }
  void Tick(FramePhase phase) override;
  FrameSlot slot() const override { return FrameSlot::Audio; }

  // The backend that hears the sounds (not owned); null restores the silent one.
  void SetBackend(AudioBackend* backend) { backend_ = backend != nullptr ? backend : &null_; }
  AudioBackend& backend() const { return *backend_; }

  // Used by sources.
  void Add(AudioSource& source);
  int NextVoiceId() { return next_voice_++; }

 private:
  std::vector<Ref<AudioSource>> sources_;
  NullAudioBackend null_;
  AudioBackend* backend_ = &null_;
  int next_voice_ = 1;
};

}  // namespace valdrek
