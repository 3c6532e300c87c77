#pragma once
// AudioSource: plays clips at its object's position. A clip plays for its length divided
// by the absolute pitch, in scaled game time (a time scale of 0 holds every sound), and a
// looping clip plays until stopped; the AudioService advances playback at the start of
// each frame (Input phase), never counting the frame a sound started in. A pitch of 0
// holds the sound where it is. Disabling the source or deactivating its object stops it.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace valdrek {

class AudioService;
template <class T>
class TypeBuilder;

class AudioSource : public Component {
 public:
  Ref<AudioClip> clip;
  float pitch = 1;
  float volume = 1;
  float minDistance = 1;
  bool loop = false;
  bool playOnAwake = false;  // plays `clip` whenever the source is enabled

  AudioSource() = default;
  // A copy has the same settings and plays nothing.
  AudioSource(const AudioSource& other) = default;

  // Plays `clip` from its beginning, ending what `clip` played before (one-shots go on).
  // Nothing plays without a clip or while the source is not active and enabled.
  void Play();
  // Ends every sound of this source.
  void Stop();
  // Plays `shot` once beside whatever plays (never looping); null plays nothing.
  void PlayOneShot(AudioClip* shot, float volumeScale = 1);
  // Whether any sound of this source is playing.
  bool isPlaying() const;
  // Seconds into the clip that Play started (0 when it is not playing).
  float time() const;

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<AudioSource>& t);

 private:
  friend class AudioService;
  struct Voice {
    int id = 0;
    Ref<AudioClip> clip;
    float progress = 0;  // seconds of the clip played
    float volume_scale = 1;
    int64_t start_frame = 0;
  };
  // Sounds belong to one source object: copies start silent.
  struct Live {
    bool has_main = false;
    Voice main;
    std::vector<Voice> shots;
    bool registered = false;
    Live() = default;
    Live(const Live&) {}
    Live& operator=(const Live&) = delete;
  };

  bool CanPlay() const;
  Voice StartVoice(AudioClip& sound, bool looping, float volume_scale);

  Live live_;
};

}  // namespace valdrek
