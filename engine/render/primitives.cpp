/*
 * Generates the built-in meshes from formulas and hands them out by name. Each builder fills local
 * lists and passes them through one helper that loads them into a Mesh, and the lookup keeps the
 * result for the next caller. Every caller of a name gets the same object, so an edit through one
 * pointer shows everywhere; MeshFilter::mesh() makes a separate copy for that.
 */
#include "engine/render/primitives.h"

#include <cmath>
#include <map>
#include <mutex>

namespace valdrek {

namespace {

constexpr float kPi = 3.14159265f;

// Sets vertices before the rest, since normals and coordinates must match their count and indices
// must lie below it. SetTriangles also computes the bounds by its default argument.
std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> m, std::vector<Vector3> v,
                             std::vector<Vector3> n, std::vector<Vector2> uv,
                             std::vector<uint32_t> tri) {
  m->SetVertices(std::move(v));
  m->SetNormals(std::move(n));
  m->SetUVs(std::move(uv));
  m->SetTriangles(std::move(tri));
  return m;
}

std::shared_ptr<Mesh> Cube() {
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv;
  std::vector<uint32_t> tri;
  const Vector3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vector3& f : axes) {
    // Two axes spanning the face, ordered so triangles face outward.
    const Vector3 a = std::abs(f.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
    // The y faces take x as their first axis and the others take y, so f and a are perpendicular
    // and b has unit length.
    const Vector3 b = glm::cross(f, a);
    // Each face adds its own four vertices, 24 in all, because corners shared between faces could
    // not hold a separate flat normal for each.
    const auto base = static_cast<uint32_t>(v.size());
    for (int i = 0; i < 4; ++i) {
      const float s = (i == 1 || i == 2) ? 0.5f : -0.5f, t = i >= 2 ? 0.5f : -0.5f;
      v.push_back(f * 0.5f + a * s + b * t);
      n.push_back(f);
      uv.emplace_back(s + 0.5f, t + 0.5f);
    }
    for (uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) tri.push_back(base + i);
  }
  return Finish(std::make_shared<Mesh>("cube"), v, n, uv, tri);
}

std::shared_ptr<Mesh> Sphere() {
  const int rings = 16, segments = 24;
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv;
  std::vector<uint32_t> tri;
  for (int r = 0; r <= rings; ++r) {
    const float phi = kPi * static_cast<float>(r) / rings;
    // Runs to s == segments inclusive: the last column repeats the first one's position with u = 1
    // instead of 0, so the texture does not run backwards across the seam.
    for (int s = 0; s <= segments; ++s) {
      const float theta = 2 * kPi * static_cast<float>(s) / segments;
      const Vector3 d(std::sin(phi) * std::cos(theta), std::cos(phi),
                      std::sin(phi) * std::sin(theta));
      // d has unit length, so it serves as the normal while half of it gives the 0.5 radius.
      v.push_back(d * 0.5f);
      n.push_back(d);
      uv.emplace_back(static_cast<float>(s) / segments, 1.0f - static_cast<float>(r) / rings);
    }
  }
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // A row holds 25 vertices. For r = 1, s = 2, a is 27 and b, directly below it, is 52, giving
      // triangles 27, 28, 52 and 28, 53, 52.
      const auto a = static_cast<uint32_t>(r * (segments + 1) + s), b = a + segments + 1;
      for (uint32_t i : {a, a + 1, b, a + 1, b + 1, b}) tri.push_back(i);
    }
  return Finish(std::make_shared<Mesh>("sphere"), v, n, uv, tri);
}

std::shared_ptr<Mesh> Disc() {
  const int segments = 48;
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv;
  std::vector<uint32_t> tri;
  // A flat ring in the x-z plane, inner radius 0.35, outer 0.5, both sides.
  for (int s = 0; s <= segments; ++s) {
    const float t = 2 * kPi * static_cast<float>(s) / segments;
    const Vector3 d(std::cos(t), 0, std::sin(t));
    v.push_back(d * 0.35f);
    v.push_back(d * 0.5f);
    n.emplace_back(0, 1, 0);
    n.emplace_back(0, 1, 0);
    uv.emplace_back(static_cast<float>(s) / segments, 0);
    uv.emplace_back(static_cast<float>(s) / segments, 1);
  }
  for (int s = 0; s < segments; ++s) {
    const auto a = static_cast<uint32_t>(2 * s);
    // Even indices are inner, odd ones outer. The first six face +y; the last six repeat those two
    // triangles in reverse order for the underside, which shares the upward normals.
    for (uint32_t i : {a, a + 2, a + 1, a + 1, a + 2, a + 3, a, a + 1, a + 2, a + 1, a + 3, a + 2})
      tri.push_back(i);
  }
  return Finish(std::make_shared<Mesh>("disc"), v, n, uv, tri);
}

std::shared_ptr<Mesh> Quad() {
  std::vector<Vector3> v = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
  std::vector<Vector3> n(4, Vector3(0, 0, -1));
  std::vector<Vector2> uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  return Finish(std::make_shared<Mesh>("quad"), v, n, uv, {0, 2, 1, 0, 3, 2});
}

}  // namespace

std::shared_ptr<Mesh> PrimitiveMesh(const std::string& name) {
  // Built once per process and shared: the data never changes.
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<Mesh>> cache;
  // Held while building too, so threads asking for the same name at once still get one mesh.
  std::lock_guard<std::mutex> lock(mutex);
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::shared_ptr<Mesh> m;
  if (name == "cube")
    m = Cube();
  else if (name == "sphere")
    m = Sphere();
  else if (name == "disc")
    m = Disc();
  else if (name == "quad")
    m = Quad();
  // Unknown names are not stored, so bad content cannot fill the cache with null entries.
  if (m) cache[name] = m;
  return m;
}

}  // namespace valdrek
