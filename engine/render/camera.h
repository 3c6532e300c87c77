#pragma once
// Camera: the view through which world points map to screen pixels and back.
// Conventions: left-handed, Y up; the camera looks along its transform's +Z (forward),
// +X is screen right and +Y screen up. Screen points are pixels with the origin at the
// bottom-left corner; their z is the distance in front of the camera along its forward
// axis. The screen is the whole window: engine settings' screenWidth x screenHeight.
// The view uses the camera's world position and rotation; its scale is ignored.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/ray.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees (perspective)
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  bool orthographic = false;
  float orthographicSize = 5;  // half the view height in world units (orthographic)
  float depth = 0;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;  // width / height

  // Screen pixels (x, y) and the distance in front of the camera (z). A point straight
  // ahead lands on the screen centre.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // The inverse: the world point at distance z in front of the camera under pixel (x, y).
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  // The ray from the near plane through pixel (x, y) (z is ignored): from the camera's
  // eye outward in perspective, along the forward axis in orthographic mode.
  Ray ScreenPointToRay(Vector3 screen) const;
  // Viewport points: (0, 0) bottom-left to (1, 1) top-right, z as above.
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Ray ViewportPointToRay(Vector3 viewport) const;

  // The first enabled camera of an active object tagged "MainCamera"; else the first
  // enabled camera of an active object; null when there is none.
  static Camera* main();

  static void Reflect(TypeBuilder<Camera>& t);

 private:
  // Half the view's width and height at distance 1 (perspective) or in world units.
  Vector2 HalfExtents() const;
};

}  // namespace valdrek
