/*
 * Derives the vertical field of view from a fixed horizontal one and the screen size, and writes
 * it to the lens of the virtual camera found in Start. An object without such a camera is left
 * alone.
 */
#include "game/presentation/cameras/camera_auto_size.h"

#include <cmath>
#include <numbers>

#include "engine//render/screen.h"
#include "engine/content/registration.h"
#include "engine/core/game_object.h"
#include "engine/vcam/virtual_camera.h"

namespace valdrek {

void CameraAutoSize::Start() {
  vcam = GetComponent<VirtualCamera>();
  resizeCam();
}

void CameraAutoSize::Update() {
  if (isTesting) resizeCam();
}

float CameraAutoSize::VerticalFieldOfView(float horizontal_fov, float screen_width,
                                          float screen_height) {
  constexpr float kDeg2Rad = std::numbers::pi_v<float> / 180;
  constexpr float kRad2Deg = 180 / std::numbers::pi_v<float>;
  const float half = horizontal_fov * 0.5f * kDeg2Rad;
  // The screen ratio scales the tangent of the half angle, not the angle itself. For 90 degrees on
  // 1920 x 1080, tan 45 = 1 becomes 0.5625, whose arctangent is about 29.4, giving about 58.7
  // degrees. The width must not be zero, which resizeCam checks first.
  return 2 * std::atan(std::tan(half) * screen_height / screen_width) * kRad2Deg;
}

void CameraAutoSize::resizeCam() {
  VirtualCamera* camera = vcam.get();
  if (camera == nullptr) return;
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  // No width, no fit: the lens keeps what it had.
  if (w <= 0 || h <= 0) return;
  camera->lens.fieldOfView = VerticalFieldOfView(horizontalFoV, w, h);
}

void CameraAutoSize::Reflect(TypeBuilder<CameraAutoSize>& t) {
  t.Field("isTesting", &CameraAutoSize::isTesting)
      .Field("horizontalFoV", &CameraAutoSize::horizontalFoV)
      .Method("resizeCam", &CameraAutoSize::resizeCam);
}

}  // namespace valdrek
