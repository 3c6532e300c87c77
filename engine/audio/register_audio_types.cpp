/*
 * Registers the clip as an asset and the source as a component, once, inside a static local's
 * initialiser.
 */
#include "engine/audio/register_audio_types.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registration.h"

namespace valdrek {

void RegisterAudioTypes() {
  static const bool done = [] {
    RegisterAsset<AudioClip>("AudioClip");
    RegisterComponent<AudioSource>("AudioSource");
    return true;
  }();
  (void)done;
}

}  // namespace valdrek
