#include "game/testbench/camera_ctrl.h"

#include <algorithm>

#include "engine/content/registration.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace valdrek {

void CameraCtrl::Start() {
  cameraRotation = math::LookRotation(-transform().position(), math::kUp);
}

float CameraCtrl::OrbitSpeed(float distance) {
  return std::min((distance - 100.0f) / 100.0f * 1.2f, 2.0f);
}

void CameraCtrl::Update() {
  const float scroll = Input::GetAxis("Mouse ScrollWheel");
  if (scroll > 0) dist *= 0.87f;
  if (scroll < 0) dist *= 1.15f;
  dist = std::clamp(dist, MIN_DIST, MAX_DIST);

  const float x = Input::GetAxis("Mouse X");
  const float y = Input::GetAxis("Mouse Y");
  if (Input::GetButton("Fire1")) {
    if (x != 0 || y != 0) {
      const float k = OrbitSpeed(dist);
      // Multiplied on the right: the turns are about the camera's own up and left axes.
      cameraRotation = cameraRotation * math::AngleAxis(x * k, Vector3(0, 1, 0)) *
                       math::AngleAxis(y * k, Vector3(-1, 0, 0));
    }
  } else if (Input::GetButton("Fire2")) {
    if (light) light->set_rotation(light->rotation() * math::AngleAxis(-2.0f * x, math::kUp));
  } else if (Input::GetButton("Fire3")) {
    Pan(Vector2(x, y));
  }

  Transform& t = transform();
  t.set_rotation(cameraRotation);
  t.set_position(cameraRotation * Vector3(0, 0, -dist) + t.right() * offCenter.x +
                 t.up() * offCenter.y);
}

void CameraCtrl::Pan(Vector2 axes) {
  targetOffCenter += axes * -10.0f;
  const EngineSettings& screen = engine().settings();
  const float width = static_cast<float>(screen.screenWidth);
  const float height = static_cast<float>(screen.screenHeight);
  // The field-of-view term is the vertical field of view in degrees of the camera on this
  // object (the camera's default when there is none).
  const Camera* cam = GetComponent<Camera>();
  const float fov = cam != nullptr ? cam->fieldOfView : Camera().fieldOfView;
  const float scale = (width * 0.5625f / height) * fov * dist / height / 2.5f;
  offCenter = targetOffCenter * scale;
}

void CameraCtrl::Reflect(TypeBuilder<CameraCtrl>& t) {
  t.Field("light", &CameraCtrl::light);
}

}  // namespace valdrek
