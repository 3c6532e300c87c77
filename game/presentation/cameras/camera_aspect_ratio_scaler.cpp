/*
 * Offsets the camera from its starting position by an amount that depends on the screen's aspect
 * ratio. Start records that position and fits once; LateUpdate repeats the fit while testing.
 */
#include "game/presentation/cameras/camera_aspect_ratio_scaler.h"

#include "engine/content/registration.h"
#include "engine/core/transform.h"
#include "engine/render/screen.h"

namespace valdrek {

void CameraAspectRatioScaler::Start() {
  // Must be read before Fit moves the object, as every fit is measured from it.
  OriginPosition = transform().position();
  if (Fit()) {
    if (Transform* store = storePos.get()) store->set_position(transform().position());
  }
}

void CameraAspectRatioScaler::LateUpdate() {
  if (testing) Fit();
}

float CameraAspectRatioScaler::AspectDifference(float screen_width, float screen_height) const {
  // With a reference of 1080 x 1920 (0.5625) and a screen of 1080 x 2400 (0.45), k = 1 - 1.25 =
  // -0.25; a ZoomFactor.z of 4 then moves the camera back by 1.
  return 1 - (ReferenceResolution.x / ReferenceResolution.y) / (screen_width / screen_height);
}

bool CameraAspectRatioScaler::Fit() {
  if (ReferenceResolution.y == 0 || ReferenceResolution.x == 0) return false;
  // A screen without size (a window minimised to nothing) has no aspect; the camera stays.
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  if (w <= 0 || h <= 0) return false;
  const float k = AspectDifference(w, h);
  Transform& t = transform();
  // Starting from OriginPosition rather than the current position keeps repeated fits from adding
  // up.
  t.set_position(OriginPosition + t.forward() * (k * ZoomFactor.z) +
                 t.right() * (k * ZoomFactor.x) + t.up() * (k * ZoomFactor.y));
  return true;
}

void CameraAspectRatioScaler::Reflect(TypeBuilder<CameraAspectRatioScaler>& t) {
  t.Field("ReferenceResolution", &CameraAspectRatioScaler::ReferenceResolution)
      .Field("ZoomFactor", &CameraAspectRatioScaler::ZoomFactor)
      .Field("testing", &CameraAspectRatioScaler::testing)
      .Field("storePos", &CameraAspectRatioScaler::storePos);
}

}  // namespace valdrek
