#pragma once
// AudioClip: a sound asset. The engine only needs its length; the frontend finds the
// sound data by the clip's name.
#include <string>

#include "engine/content/asset.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class AudioClip : public Asset {
 public:
  AudioClip() = default;
  AudioClip(std::string name, float length_seconds)
      : Asset(std::move(name)), length(length_seconds) {}

  float length = 0;  // seconds at pitch 1

  static void Reflect(TypeBuilder<AudioClip>& t);
};

}  // namespace valdrek
