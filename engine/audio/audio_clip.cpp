/*
 * Exposes a clip's length to content loading and rejects a negative one; zero passes the check.
 */
#include "engine/audio/audio_clip.h"

#include "engine/content/registration.h"

namespace valdrek {

void AudioClip::Reflect(TypeBuilder<AudioClip>& t) {
  t.Field("length", &AudioClip::length).Validate([](const AudioClip& c) {
    return c.length < 0 ? std::string("length must not be negative") : std::string();
  });
}

}  // namespace valdrek
