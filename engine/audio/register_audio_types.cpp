/*
 * The first call registers the clip as an asset and the source as a component, naming the fields
 * content may set and two methods.
 */
#include "engine/audio/register_audio_types.h"

#include "engine/audio/audio_source.h"
#include "engine/content/registration.h"

namespace valdrek {

void RegisterAudioTypes() {
  static const bool done = [] {
    // The validator's text is the error message and an empty text means valid: a length of 0
    // passes, -1 is refused.
    RegisterAsset<AudioClip>("AudioClip")
        .Field("length", &AudioClip::length)
        .Validate([](const AudioClip& c) {
          return c.length < 0 ? std::string("length must not be negative") : std::string();
        });
    RegisterComponent<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("pitch", &AudioSource::pitch)
        .Field("volume", &AudioSource::volume)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
    return true;
  }();
  (void)done;
}

}  // namespace valdrek
