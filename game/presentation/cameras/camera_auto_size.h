#pragma once
// CameraAutoSize: gives the virtual camera on its object the vertical field of view that
// keeps `horizontalFoV` across the screen's width. Runs at its start step, and every frame
// while `isTesting` is set.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace valdrek {

class VirtualCamera;
template <class T>
class TypeBuilder;

class CameraAutoSize : public Component {
 public:
  bool isTesting = false;
  float horizontalFoV = 90;  // degrees
  Ref<VirtualCamera> vcam;

  void Start() override;
  void Update() override;
  void resizeCam();

  // The vertical field of view (degrees) that shows `horizontal_fov` across a screen of this
  // size.
  static float VerticalFieldOfView(float horizontal_fov, float screen_width, float screen_height);

  static void Reflect(TypeBuilder<CameraAutoSize>& t);
};

}  // namespace valdrek
