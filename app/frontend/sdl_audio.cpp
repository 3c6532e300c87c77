/*
 * Indexes the WAV files by name, converts each clip on first use and mixes the playing voices into
 * stereo. The engine's calls and SDL's audio thread meet in voices_, which mutex_ guards. files_
 * and clips_ are used without the lock, by the constructor and Load, so StartVoice calls must not
 * overlap one another. A voice shares ownership of its samples, so they last as long as it plays.
 */
#include "app/frontend/sdl_audio.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/audio_clip.h"
#include "engine/content/content_path.h"

namespace valdrek::frontend {

SdlAudio::SdlAudio(const std::filesystem::path& content_root, bool open_device) {
  // The error-code forms end the scan on a missing or unreadable folder instead of throwing.
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(content_root, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->path().extension() != ".wav") continue;
    // A clip linked to a file outside the content folder is not read.
    const std::string path = it->path().lexically_relative(content_root).string();
    if (!ContentPathProblem(content_root, path, it->path()).empty()) continue;
    // emplace keeps the first file found for a name; a second laser.wav in another folder is
    // ignored.
    files_.emplace(it->path().stem().string(), it->path());
  }
  if (!open_device) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error_ = SDL_GetError();
    return;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudio::Callback;
  want.userdata = this;
  // The final 0 allows no changes to the format, so SDL converts for the hardware and Mix can
  // count on stereo floats at kRate.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    error_ = SDL_GetError();
    // Balances the init above. device_ stays 0, so the destructor does not quit the subsystem a
    // second time.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  // SDL opens devices paused; callbacks start from here.
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
  if (device_ == 0) return;
  // Closing the device ends the callbacks before the voices and the mutex they use are destroyed.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<const SdlAudio::Samples> SdlAudio::Load(const std::string& name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  std::shared_ptr<Samples> out;
  auto file = files_.find(name);
  SDL_AudioSpec spec{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (file != files_.end() && SDL_LoadWAV(file->second.c_str(), &spec, &data, &length) != nullptr) {
    // Every clip is turned into mono floats at the device's rate once.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 1, kRate) >=
        0) {
      // SDL converts in place, so the buffer needs room for growth: 1000 bytes of 16-bit mono at
      // 22050 Hz become 4000 bytes of floats at 44100.
      std::vector<Uint8> buffer(static_cast<size_t>(length) * std::max(1, cvt.len_mult));
      std::memcpy(buffer.data(), data, length);
      cvt.buf = buffer.data();
      cvt.len = static_cast<int>(length);
      if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
        const int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
        out = std::make_shared<Samples>();
        out->mono.resize(static_cast<size_t>(bytes) / sizeof(float));
        std::memcpy(out->mono.data(), buffer.data(), out->mono.size() * sizeof(float));
      }
    }
    SDL_FreeWAV(data);
  }
  // A failed load is stored as null too, so a missing clip is not searched for or read again.
  clips_.emplace(name, out);
  return out;
}

void SdlAudio::StartVoice(int voice, const AudioClip& clip, const AudioVoiceParams& params) {
  // Loading happens before the lock is taken, so reading a file does not hold up the mixer.
  std::shared_ptr<const Samples> samples = Load(clip.name());
  std::lock_guard<std::mutex> lock(mutex_);
  if (!samples || samples->mono.empty()) {
    // A clip without sound still silences whatever this voice number was playing.
    voices_.erase(voice);
    return;
  }
  voices_[voice] = {std::move(samples), 0.0, params};
}

void SdlAudio::UpdateVoice(int voice, const AudioVoiceParams& params) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.params = params;
}

void SdlAudio::StopVoice(int voice) {
  std::lock_guard<std::mutex> lock(mutex_);
  voices_.erase(voice);
}

int SdlAudio::voiceCount() {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(voices_.size());
}

void SdlAudio::Mix(float* out, int frames) {
  std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    const std::vector<float>& s = v.samples->mono;
    // Pitch is the number of samples advanced per output frame; a negative one counts as 0.
    const double step = std::max(0.0f, v.params.pitch);
    const float gain = std::clamp(v.params.volume, 0.0f, 1.0f);
    bool ended = false;
    for (int f = 0; f < frames; ++f) {
      if (v.position >= static_cast<double>(s.size())) {
        if (!v.params.loop) {
          ended = true;
          break;
        }
        // The overshoot is kept so that the loop stays in time: position 10.5 in a clip of 10
        // samples continues at 0.5.
        v.position = std::fmod(v.position, static_cast<double>(s.size()));
      }
      // Linear interpolation between neighbours: pitch is a change of playback speed.
      const size_t i = static_cast<size_t>(v.position);
      const float frac = static_cast<float>(v.position - static_cast<double>(i));
      // After the last sample, a loop blends towards its first one and a single play towards
      // silence.
      const float next = i + 1 < s.size() ? s[i + 1] : (v.params.loop ? s[0] : 0.0f);
      const float sample = (s[i] + (next - s[i]) * frac) * gain;
      out[2 * f] += sample;
      out[2 * f + 1] += sample;
      v.position += step;
      if (step == 0) break;
    }
    it = ended ? voices_.erase(it) : std::next(it);
  }
  // Limited only once all voices are summed: 0.8 + 0.7 = 1.5 becomes 1.
  for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void SdlAudio::Callback(void* self, Uint8* stream, int bytes) {
  // A stereo frame is two floats, or 8 bytes, so 8192 bytes ask for 1024 frames.
  static_cast<SdlAudio*>(self)->Mix(reinterpret_cast<float*>(stream),
                                    bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace valdrek::frontend
