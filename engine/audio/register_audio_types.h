#pragma once
// Registers AudioClip (asset) and AudioSource with the TypeRegistry. Safe to call more
// than once.
namespace valdrek {
void RegisterAudioTypes();
}
