#pragma once
// VirtualCamera: drives the Camera on its own object. At the end of every frame the
// VirtualCameraService gives that camera the lens's field of view and, when an
// ImpulseListener rides on the same object, moves it by the listener's shake. The shake is
// taken off again at the start of the next frame, before any game code runs, so game code
// always sees the camera where the game put it while the drawn view (the camera's transform
// between frames) shakes.
#include "engine/core/component.h"
#include "engine/vcam/lens_settings.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class VirtualCamera : public Component {
 public:
  LensSettings lens;

  void OnEnable() override;

  static void Reflect(TypeBuilder<VirtualCamera>& t);
};

}  // namespace valdrek
