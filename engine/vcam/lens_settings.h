#pragma once
// LensSettings: the lens of a virtual camera, handed to the drawn Camera every frame.
namespace valdrek {

template <class T>
class TypeBuilder;

struct LensSettings {
  float fieldOfView = 60;  // vertical, degrees

  static void Reflect(TypeBuilder<LensSettings>& t);
};

}  // namespace valdrek
