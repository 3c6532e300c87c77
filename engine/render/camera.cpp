/*
 * Converts points between world, viewport and screen space. The projection itself lives in the two
 * viewport methods, and the screen methods only scale by the pixel size before or after them. Both
 * directions share HalfExtents, so a change to the view's shape reaches them together.
 */
#include "engine/render/camera.h"

#include <cmath>

#include "engine/content/registration.h"
#include "engine/core/engine.h"

namespace valdrek {

namespace {
// Keeps a point in the camera's own plane from dividing by zero.
float SafeDepth(float z) {
  // The sign is kept so that a point just behind the camera stays behind it; exactly 0 becomes
  // +1e-7.
  constexpr float kTiny = 1e-7f;
  if (std::abs(z) >= kTiny) return z;
  return z < 0 ? -kTiny : kTiny;
}
}  // namespace

int Camera::pixelWidth() const {
  return Engine::Current().settings().screenWidth;
}
int Camera::pixelHeight() const {
  return Engine::Current().settings().screenHeight;
}

float Camera::aspect() const {
  const int h = pixelHeight();
  // The casts matter: 1920 / 1080 in integers would give 1 instead of about 1.78. Zero height
  // yields a square view.
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Vector2 Camera::HalfExtents() const {
  const float half_h = orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5f);
  return {half_h * aspect(), half_h};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Vector3 local = glm::inverse(transform().rotation()) * (world - transform().position());
  const Vector2 half = HalfExtents();
  // Perspective widens the view with depth, so the extents grow by z; orthographic extents stay
  // fixed. For an orthographic size of 5 and aspect 1, local (2.5, 0, 10) gives nx 0.5 and so
  // viewport (0.75, 0.5, 10).
  const float scale = orthographic ? 1.0f : SafeDepth(local.z);
  const float nx = local.x / (half.x * scale);
  const float ny = local.y / (half.y * scale);
  return {(nx + 1) * 0.5f, (ny + 1) * 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  const Vector2 half = HalfExtents();
  const float scale = orthographic ? 1.0f : viewport.z;
  const Vector3 local((viewport.x * 2 - 1) * half.x * scale, (viewport.y * 2 - 1) * half.y * scale,
                      viewport.z);
  return transform().position() + transform().rotation() * local;
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
  // Depth 0 would not do in perspective: every viewport point would collapse onto the eye and
  // leave the ray no direction.
  const Vector3 on_near = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
  if (orthographic) return Ray(on_near, transform().forward());
  return Ray(on_near, on_near - transform().position());
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector3 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
  // A window without width or height falls back to the view's centre instead of dividing by zero.
  return ViewportToWorldPoint({w > 0 ? screen.x / w : 0.5f, h > 0 ? screen.y / h : 0.5f, screen.z});
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
  const float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
  return ViewportPointToRay({w > 0 ? screen.x / w : 0.5f, h > 0 ? screen.y / h : 0.5f, 0});
}

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : Engine::Current().FindObjectsOfType<Camera>()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->gameObject().tag() == "MainCamera") return c;
    // Remembered only as the fallback; the search goes on, as a tagged camera may come later.
    if (first == nullptr) first = c;
  }
  return first;
}

void Camera::Reflect(TypeBuilder<Camera>& t) {
  t.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("depth", &Camera::depth)
      .Field("backgroundColor", &Camera::backgroundColor);
}

}  // namespace valdrek
