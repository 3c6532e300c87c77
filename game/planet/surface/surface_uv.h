#pragma once
// Spherical texture coordinates of the planet surface, seen from the centroid of its vertices.
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace valdrek {

// The generator's fixed seam settings: u at or below kUvSeamValue moves up by kUvThetaAdd.
inline constexpr float kUvSeamValue = 0.096f;
inline constexpr float kUvThetaAdd = 1.0f;

// u = atan2(n.z, n.x) / 2pi (+ thetaAdd when <= value), v = 1 - acos(n.y) / pi, with n the
// unit direction from the centroid (zero when closer than 0.00001). The centroid sums the
// positions in single precision in list order.
void CalculateUVsZZZ(std::span<const Vector3> vertices, std::vector<Vector2>& uvs,
                     float value = kUvSeamValue, float thetaAdd = kUvThetaAdd);
// The texture coordinates of one vertex seen from `centroid`.
Vector2 SurfaceUv(Vector3 vertex, Vector3 centroid, float value = kUvSeamValue,
                  float thetaAdd = kUvThetaAdd);
std::vector<Vector2> CalculateUVsZZZ(std::span<const Vector3> vertices, float value = kUvSeamValue,
                                     float thetaAdd = kUvThetaAdd);

}  // namespace valdrek
