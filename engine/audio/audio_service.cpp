/*
 * Each tick drops sources whose reference no longer holds, then moves the voices of the others
 * forward and tells the backend whether each goes on or has ended. The voices sit in the source's
 * own live_, which AudioSource fills and this code empties as they run out. A source that has
 * fallen silent stays listed and is merely skipped, ready for its next sound.
 */
#include "engine/audio/audio_service.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"

namespace valdrek {

namespace {
// Lengths are floats: sums of frame times land within float rounding of them.
constexpr float kTolerance = 1e-6f;
}  // namespace

void AudioService::Add(AudioSource& source) {
  sources_.emplace_back(&source);
}

void AudioService::Tick(FramePhase /*phase*/) {
  sources_.erase(std::remove_if(sources_.begin(), sources_.end(), [](const auto& s) { return !s; }),
                 sources_.end());
  const float dt = engine().clock().deltaTime();
  const int64_t frame = engine().clock().frameCount();
  for (const auto& ref : sources_) {
    AudioSource& s = *ref;
    auto& live = s.live_;
    if (!live.has_main && live.shots.empty()) continue;
    const float rate = std::fabs(s.pitch);
    // True while the voice goes on.
    auto advance = [&](AudioSource::Voice& v, bool looping) {
      const AudioClip* c = v.clip.get();
      if (c == nullptr) return false;
      if (v.start_frame < frame) v.progress += dt * rate;
      if (looping) {
        // The remainder is kept so a loop holds its beat: with a length of 2, progress 2.1 becomes
        // 0.1, and 4.5 becomes 0.5.
        if (c->length > 0 && v.progress >= c->length) v.progress = std::fmod(v.progress, c->length);
        return true;
      }
      return v.progress + kTolerance < c->length;
    };
    AudioVoiceParams params;
    params.pitch = s.pitch;
    params.position = s.transform().position();
    params.minDistance = s.minDistance;
    if (live.has_main) {
      if (advance(live.main, s.loop)) {
        params.volume = s.volume;
        params.loop = s.loop;
        backend_->UpdateVoice(live.main.id, params);
      } else {
        live.has_main = false;
        backend_->StopVoice(live.main.id);
      }
    }
    auto& shots = live.shots;
    for (size_t i = 0; i < shots.size();) {
      if (advance(shots[i], false)) {
        params.volume = s.volume * shots[i].volume_scale;
        params.loop = false;
        backend_->UpdateVoice(shots[i].id, params);
        ++i;
      } else {
        backend_->StopVoice(shots[i].id);
        // The next shot slides into index i, so i stays put here.
        shots.erase(shots.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
  }
}

}  // namespace valdrek
