#pragma once
// SdlAudio: the audio backend that plays the engine's voices through an SDL audio device,
// mixing every playing voice with its volume, pitch (by resampling) and loop. Clips are
// WAV files found in the content folder by the clip's name ("laser" is any laser.wav under
// it). The engine keeps the timing; this only sounds it.
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/audio/audio_backend.h"

namespace valdrek::frontend {

class SdlAudio final : public AudioBackend {
 public:
  static constexpr int kRate = 44100;

  // Opens the default audio device unless `open_device` is false (then Mix is driven by
  // the caller alone).
  explicit SdlAudio(const std::filesystem::path& content_root, bool open_device = true);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // False when no device could be opened (the game then plays silent).
  bool ok() const { return device_ != 0; }
  const std::string& error() const { return error_; }

  void StartVoice(int voice, const AudioClip& clip, const AudioVoiceParams& params) override;
  void UpdateVoice(int voice, const AudioVoiceParams& params) override;
  void StopVoice(int voice) override;

  // Mixes `frames` stereo frames of every voice into `out` (the device's callback; tests).
  void Mix(float* out, int frames);
  int voiceCount();

 private:
  struct Samples {
    std::vector<float> mono;  // at kRate
  };
  struct Voice {
    std::shared_ptr<const Samples> samples;
    double position = 0;  // in samples
    AudioVoiceParams params;
  };
  std::shared_ptr<const Samples> Load(const std::string& name);
  static void Callback(void* self, Uint8* stream, int bytes);

  std::map<std::string, std::filesystem::path> files_;
  std::map<std::string, std::shared_ptr<const Samples>> clips_;
  std::mutex mutex_;
  std::map<int, Voice> voices_;
  SDL_AudioDeviceID device_ = 0;
  std::string error_;
};

}  // namespace valdrek::frontend
