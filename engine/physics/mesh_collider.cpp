/*
 * Casts rays against a mesh and builds the shape Bullet collides with. A ray is moved into object
 * space once, then tested through the grid, else the built tree, else each triangle in turn; the
 * three paths share one front-face rule and one ray parameter. Shapes carry stamps of the mesh,
 * its version and the settings, which ShapeOutdated compares, while a change of scale goes through
 * FitShape. Built shapes are cast to MeshShape without a check, so they must come from BuildShape.
 */
#include "engine/physics/mesh_collider.h"

#include <cmath>
#include <limits>
#include <vector>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/content/registration.h"
#include "engine/core/transform.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/grid_mesh_shape.h"

namespace valdrek {

namespace {

struct MeshShape : ColliderShape {
  // What the shape was built from.
  const Mesh* mesh = nullptr;
  uint64_t version = 0;
  uint64_t sets = 0;
  bool convex = false;
  // Bullet reads the triangles from these arrays in place.
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  // Members are destroyed in reverse order, so the scaled wrapper goes before the tree it points
  // to, the tree before these arrays, and the arrays before the vectors they read.
  std::unique_ptr<btTriangleIndexVertexArray> arrays;
  std::unique_ptr<btBvhTriangleMeshShape> tree;  // unscaled: rays use it in object space
  std::unique_ptr<btScaledBvhTriangleMeshShape> scaled;
  std::unique_ptr<btConvexHullShape> hull;
  std::unique_ptr<GridMeshShape> grid;  // instead of the tree, when the mesh came with a grid
  bool usesGrid = false;
  Vector3 scale{0, 0, 0};
};

// The ray in the object's space, with its parameter unchanged, and how to judge a face.
struct LocalRay {
  Vector3 origin, direction;
  Vector3 world_direction;
  glm::mat3 normal_matrix;  // object-space normal to world-space normal
  float winding;            // -1 when the transform mirrors, so fronts swap sides
  float length;             // parameter range tested

  // The unit world normal of a face with object-space normal `n`, when the ray meets
  // its front; zero when it meets the back.
  Vector3 FrontNormal(Vector3 n) const {
    // Under a mirroring transform the normal matrix alone gives the opposite of the normal that
    // the moved corners span in world space; winding turns it round to match them.
    const Vector3 w = math::Normalized(normal_matrix * n) * winding;
    return glm::dot(w, world_direction) < 0 ? w : Vector3(0);
  }
};

bool MakeLocalRay(const Transform& t, const Mesh& mesh, const Ray& ray, float max_distance,
                  LocalRay& out) {
  const Matrix4 m = t.localToWorldMatrix();
  const float det = glm::determinant(glm::mat3(m));
  if (std::abs(det) < 1e-12f) return false;
  const Matrix4 inv = glm::inverse(m);
  out.origin = Vector3(inv * Vector4(ray.origin, 1.0f));
  // Left unnormalised so that t means the same in both spaces: at scale 2 a world direction of
  // length 1 becomes 0.5, and t = 4 is 4 world units or 2 local ones.
  out.direction = Vector3(inv * Vector4(ray.direction, 0.0f));
  out.world_direction = ray.direction;
  out.normal_matrix = glm::transpose(glm::mat3(inv));
  out.winding = det < 0 ? -1.0f : 1.0f;
  const float speed = glm::length(out.direction);
  if (speed == 0) return false;
  // An endless ray only needs to reach past the mesh.
  const Bounds b = mesh.bounds();
  // Dividing local distances by speed turns them into t: 10 to the centre plus a half diagonal of
  // 2 at speed 0.5 gives 24, and 1 is added as margin. The tree's end point needs this finite
  // length.
  const float reach = (glm::length(out.origin - b.center) + glm::length(b.extents)) / speed + 1.0f;
  out.length = std::isfinite(max_distance) ? std::min(max_distance, reach) : reach;
  return true;
}

class NearestFront : public btTriangleRaycastCallback {
 public:
  // Without this flag Bullet would flip the normal toward the ray, and front and back would look
  // alike.
  NearestFront(const LocalRay& ray, const btVector3& from, const btVector3& to)
      : btTriangleRaycastCallback(from, to, kF_KeepUnflippedNormal), ray_(ray) {}
  // Bullet takes the returned fraction as the new limit for later triangles, so returning the old
  // one ignores this hit.
  btScalar reportHit(const btVector3& normal, btScalar fraction, int, int triangle) override {
    const Vector3 n = ray_.FrontNormal(bullet::ToGlm(normal));
    if (n == Vector3(0)) return m_hitFraction;  // the back of a face: look further
    best_normal = n;
    best_triangle = triangle;
    return fraction;
  }
  Vector3 best_normal{0};
  int best_triangle = -1;

 private:
  const LocalRay& ray_;
};

// The ray's parameter at triangle (a, b, c) when it meets its front within the ray's
// length, else -1; `normal` is then the world normal facing the ray.
float FrontHit(const LocalRay& ray, Vector3 a, Vector3 b, Vector3 c, Vector3& normal) {
  const Vector3 e1 = b - a, e2 = c - a;
  const Vector3 p = glm::cross(ray.direction, e2);
  const float det = glm::dot(e1, p);
  if (std::abs(det) < 1e-12f) return -1;
  const Vector3 s = ray.origin - a;
  // u and w are the weights of b and c at the hit, which lies inside when both are at least 0 and
  // their sum is at most 1.
  const float u = glm::dot(s, p) / det;
  if (u < 0 || u > 1) return -1;
  const Vector3 q = glm::cross(s, e1);
  const float w = glm::dot(ray.direction, q) / det;
  if (w < 0 || u + w > 1) return -1;
  const float t = glm::dot(e2, q) / det;
  // The negated test refuses a NaN as well.
  if (!(t >= 0) || t > ray.length) return -1;
  normal = ray.FrontNormal(glm::cross(e1, e2));
  if (normal == Vector3(0)) return -1;
  return t;
}

// Without a built shape: every triangle in turn.
bool RaycastTriangles(const Mesh& mesh, const LocalRay& ray, float& t_best, Vector3& n_best,
                      int& tri_best) {
  const auto& v = mesh.vertices();
  const std::vector<uint32_t> idx = mesh.triangles();
  bool found = false;
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    Vector3 n;
    const float t = FrontHit(ray, v[idx[i]], v[idx[i + 1]], v[idx[i + 2]], n);
    if (t < 0 || t >= t_best) continue;
    t_best = t;
    n_best = n;
    tri_best = static_cast<int>(i / 3);
    found = true;
  }
  return found;
}

// Through the mesh's grid: only the triangles of the cells the ray crosses.
bool RaycastGrid(const Mesh& mesh, const TriangleGrid& grid, const LocalRay& ray, float& t_best,
                 Vector3& n_best, int& tri_best) {
  const auto& v = mesh.vertices();
  // Sub-mesh 0 is the whole mesh here, because usesTriangleGrid asks for exactly one sub-mesh; the
  // grid's triangle numbers index this list directly.
  const std::vector<uint32_t>& idx = mesh.GetTriangles(0);
  const float t =
      grid.Walk(ray.origin, ray.direction, ray.length, [&](uint32_t first, uint32_t end) {
        for (uint32_t tri = first; tri < end; ++tri) {
          Vector3 n;
          const float hit =
              FrontHit(ray, v[idx[3 * tri]], v[idx[3 * tri + 1]], v[idx[3 * tri + 2]], n);
          if (hit < 0 || hit >= t_best) continue;
          t_best = hit;
          n_best = n;
          tri_best = static_cast<int>(tri);
        }
        return t_best;
      });
  return tri_best >= 0 && t <= ray.length;
}

}  // namespace

// The copy shares the mesh but starts with no grid, so its rays use the tree or the plain loop
// until a grid is set on it.
MeshCollider::MeshCollider(const MeshCollider& other)
    : Collider(other), convex(other.convex), mesh_(other.mesh_) {}

void MeshCollider::set_sharedMesh(std::shared_ptr<Mesh> mesh) {
  set_sharedMesh(std::move(mesh), nullptr);
}

void MeshCollider::set_sharedMesh(std::shared_ptr<Mesh> mesh,
                                  std::shared_ptr<const TriangleGrid> grid) {
  mesh_ = std::move(mesh);
  grid_ = mesh_ != nullptr ? std::move(grid) : nullptr;
  // An edit to the mesh moves its version away from this one, which ends the use of the grid while
  // grid_ itself stays set.
  gridVersion_ = mesh_ != nullptr ? mesh_->version() : 0;
  ++sets_;
}

bool MeshCollider::usesTriangleGrid() const {
  return grid_ != nullptr && mesh_ != nullptr && mesh_->version() == gridVersion_ &&
         grid_->usable() && mesh_->subMeshCount() == 1 &&
         static_cast<int64_t>(grid_->triangleCount()) == mesh_->triangleCount();
}

Bounds MeshCollider::bounds() const {
  if (mesh_ == nullptr) return Bounds(transform().position(), Vector3(0));
  return mesh_->bounds().Transformed(transform().localToWorldMatrix());
}

bool MeshCollider::Raycast(const Ray& ray, float max_distance, RaycastHit& hit) const {
  if (mesh_ == nullptr || glm::length(ray.direction) == 0) return false;
  LocalRay local;
  if (!MakeLocalRay(transform(), *mesh_, ray, max_distance, local)) return false;
  float t = std::numeric_limits<float>::infinity();
  Vector3 normal(0);
  int triangle = -1;
  const auto* built = static_cast<const MeshShape*>(builtShape());
  if (usesTriangleGrid()) {
    if (!RaycastGrid(*mesh_, *grid_, local, t, normal, triangle)) return false;
  } else if (built != nullptr && built->tree != nullptr && built->mesh == mesh_.get() &&
             built->version == mesh_->version()) {
    // The tree is unscaled, so the local ray fits it at any object scale.
    const btVector3 from = bullet::ToBt(local.origin);
    const btVector3 to = bullet::ToBt(local.origin + local.direction * local.length);
    NearestFront cb(local, from, to);
    built->tree->performRaycast(&cb, from, to);
    if (cb.best_triangle < 0) return false;
    // The fraction runs from 0 to 1 over the tested length: 0.2 of length 25 is t = 5.
    t = cb.m_hitFraction * local.length;
    normal = cb.best_normal;
    triangle = cb.best_triangle;
  } else if (!RaycastTriangles(*mesh_, local, t, normal, triangle)) {
    return false;
  }
  if (t > max_distance) return false;
  hit.point = ray.GetPoint(t);
  hit.normal = normal;
  hit.distance = t;
  hit.collider = const_cast<MeshCollider*>(this);
  hit.triangleIndex = triangle;
  return true;
}

// Scale is not compared, because FitShape can apply a new one to the existing shape. The version
// is looked at last, once the mesh is known to exist.
bool MeshCollider::ShapeOutdated(const ColliderShape& built) const {
  const auto& s = static_cast<const MeshShape&>(built);
  return s.mesh != mesh_.get() || s.sets != sets_ || s.convex != convex ||
         s.usesGrid != (usesTriangleGrid() && !convex) ||
         (mesh_ != nullptr && s.version != mesh_->version());
}

std::unique_ptr<ColliderShape> MeshCollider::BuildShape(Vector3 world_scale) const {
  auto s = std::make_unique<MeshShape>();
  // Stamped before the early returns, so a result without a shape also matches the settings and
  // does not count as outdated until one of them changes.
  s->mesh = mesh_.get();
  s->sets = sets_;
  s->convex = convex;
  if (mesh_ == nullptr) return s;
  s->version = mesh_->version();
  if (!convex && usesTriangleGrid() && mesh_->triangleCount() > 0) {
    // The grid already finds a body's triangles: nothing to build.
    s->usesGrid = true;
    s->grid = std::make_unique<GridMeshShape>(mesh_, grid_);
    s->shape = s->grid.get();
    FitShape(*s, world_scale);
    return s;
  }
  const std::vector<uint32_t> idx = mesh_->triangles();
  if (idx.empty() || mesh_->vertexCount() == 0) return s;
  for (const Vector3& v : mesh_->vertices()) s->vertices.insert(s->vertices.end(), {v.x, v.y, v.z});
  s->indices.assign(idx.begin(), idx.end());
  btIndexedMesh part;
  part.m_numTriangles = static_cast<int>(s->indices.size() / 3);
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(s->indices.data());
  part.m_triangleIndexStride = 3 * sizeof(int);
  part.m_numVertices = mesh_->vertexCount();
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(s->vertices.data());
  part.m_vertexStride = 3 * sizeof(btScalar);
  s->arrays = std::make_unique<btTriangleIndexVertexArray>();
  s->arrays->addIndexedMesh(part, PHY_INTEGER);
  // Built for a convex collider as well, since rays meet its triangles and not its hull.
  s->tree = std::make_unique<btBvhTriangleMeshShape>(s->arrays.get(), true);
  if (convex) {
    s->hull = std::make_unique<btConvexHullShape>(s->vertices.data(), mesh_->vertexCount(),
                                                  static_cast<int>(3 * sizeof(btScalar)));
    s->hull->optimizeConvexHull();
    s->shape = s->hull.get();
  } else {
    // The wrapper takes the scale, so the tree below stays in object space and a new scale needs
    // no new tree.
    s->scaled = std::make_unique<btScaledBvhTriangleMeshShape>(s->tree.get(), btVector3(1, 1, 1));
    s->shape = s->scaled.get();
  }
  FitShape(*s, world_scale);
  return s;
}

bool MeshCollider::FitShape(ColliderShape& built, Vector3 world_scale) const {
  auto& s = static_cast<MeshShape&>(built);
  // Compared exactly, so any difference in scale counts as a new size; a result without a shape
  // has nothing to scale.
  if (s.shape == nullptr || world_scale == s.scale) return false;
  s.scale = world_scale;
  s.shape->setLocalScaling(bullet::ToBt(world_scale));
  return true;
}

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& t) {
  t.Field("isTrigger", &MeshCollider::isTrigger).Field("convex", &MeshCollider::convex);
}

}  // namespace valdrek
