/*
 * Splits a mesh by copying it into a source part, sorting its triangles by side of a plane into
 * two new parts, and turning each part into an object. A part gathers triangles in its private
 * lists, and FillArrays must publish them before MakeObject reads the public ones. The source part
 * skips that step because its public arrays are filled directly. The split object has to live
 * until both pieces are made, since they take their pose and materials from it.
 */
#include "game/testbench/mesh_destroy.h"

#include "engine/content/registration.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace valdrek {

namespace {
constexpr float kExplosionRadius = 5;

// Per-vertex data that a mesh may lack (no normals, no coordinates) reads as zero.
template <class V>
V At(const std::vector<V>& values, int index) {
  // The sign is tested before the cast to size_t, which would turn a negative index into a huge
  // one.
  return index >= 0 && static_cast<size_t>(index) < values.size()
             ? values[static_cast<size_t>(index)]
             : V(0);
}
}  // namespace

void MeshDestroy::PartMesh::AddTriangle(int /*submesh*/, Vector3 vert1, Vector3 vert2,
                                        Vector3 vert3, Vector3 normal1, Vector3 normal2,
                                        Vector3 normal3, Vector2 uv1, Vector2 uv2, Vector2 uv3) {
  // The index of the first new vertex is taken before the insert. The first triangle gets {0, 1,
  // 2} and the second {3, 4, 5}: corners are never shared between triangles, so the three vertex
  // lists grow in step.
  const int k = static_cast<int>(_Vertices.size());
  _Vertices.insert(_Vertices.end(), {vert1, vert2, vert3});
  _Normals.insert(_Normals.end(), {normal1, normal2, normal3});
  _UVs.insert(_UVs.end(), {uv1, uv2, uv3});
  _Triangles.push_back({k, k + 1, k + 2});
}

// Copies the gathered lists over the public arrays; until this runs, a part built with AddTriangle
// looks empty to MakeObject.
void MeshDestroy::PartMesh::FillArrays() {
  Vertices = _Vertices;
  Normals = _Normals;
  UV = _UVs;
  Triangles = _Triangles;
}

void MeshDestroy::PartMesh::MakeObject(const MeshDestroy& original) {
  GameObject& piece = original.engine().CreateGameObject("MeshPart");
  // Kept so that the caller can find the body again and push it once both pieces exist.
  pieceObject = &piece;
  const Transform& from = original.transform();
  // The vertices are copied unchanged from the source mesh, so the piece needs the same position,
  // rotation and scale to appear where the original was.
  piece.transform().set_position(from.position());
  piece.transform().set_rotation(from.rotation());
  piece.transform().set_localScale(from.localScale());

  auto mesh = std::make_shared<Mesh>();
  // Vertices go in before the triangles that index them.
  mesh->SetVertices(Vertices);
  mesh->SetNormals(Normals);
  // One sub-mesh per index array, which for a generated piece means one per triangle.
  mesh->set_subMeshCount(static_cast<int>(Triangles.size()));
  for (size_t i = 0; i < Triangles.size(); ++i)
    mesh->SetTriangles(std::vector<uint32_t>(Triangles[i].begin(), Triangles[i].end()),
                       static_cast<int>(i));
  mesh->SetUVs(UV);
  piece.AddComponent<MeshFilter>().sharedMesh = mesh;
  auto& renderer = piece.AddComponent<MeshRenderer>();
  if (const auto* source = original.GetComponent<MeshRenderer>())
    renderer.sharedMaterials = source->sharedMaterials;
  Bounds = mesh->bounds();
  // Nothing else gives a piece a body, and the push needs one.
  piece.AddComponent<Rigidbody>();
}

MeshDestroy::PartMesh MeshDestroy::SourcePart(const Mesh& mesh) {
  PartMesh part;
  part.Vertices = mesh.vertices();
  part.Normals = mesh.normals();
  part.UV = mesh.uv();
  for (int s = 0; s < mesh.subMeshCount(); ++s) {
    const auto& indices = mesh.GetTriangles(s);
    part.Triangles.emplace_back(indices.begin(), indices.end());
  }
  return part;
}

MeshDestroy::PartMesh MeshDestroy::GenerateMesh(const PartMesh& original, Vector3 normal,
                                                float distance, bool left) const {
  PartMesh part;
  auto positive = [&](int index) {
    // The test is strict, so a vertex exactly on the plane counts as not positive and belongs to
    // the side asked for with left = true.
    return glm::dot(normal, At(original.Vertices, index)) + distance > 0;
  };
  for (size_t s = 0; s < original.Triangles.size(); ++s) {
    const std::vector<int>& indices = original.Triangles[s];
    // Stepping by three with the i + 2 bound ignores an incomplete triple at the end of the list.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
      const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
      // A single corner on the other side drops the triangle. With left = true, corners that test
      // false, false, true are skipped here, and the call with left = false skips them too.
      if (positive(a) != left || positive(b) != left || positive(c) != left) continue;
      part.AddTriangle(static_cast<int>(s), At(original.Vertices, a), At(original.Vertices, b),
                       At(original.Vertices, c), At(original.Normals, a), At(original.Normals, b),
                       At(original.Normals, c), At(original.UV, a), At(original.UV, b),
                       At(original.UV, c));
    }
  }
  return part;
}

void MeshDestroy::do_DestroyMesh() {
  const auto* filter = GetComponent<MeshFilter>();
  if (filter == nullptr || filter->sharedMesh == nullptr)
    return (void)fault_.Report(*this, "MeshDestroy", "no mesh to split");
  const PartMesh source = SourcePart(*filter->sharedMesh);
  const Vector3 position = transform().position();
  const Vector3 normal = math::Normalized(transform().up());
  // The offset that makes dot(normal, p) + distance zero at the object's position: normal (0, 1,
  // 0) and position (0, 2, 0) give -2, so a point at y = 3 yields 1 and one at y = 1 yields -1.
  const float distance = -glm::dot(normal, position);

  PartMesh pieces[2] = {GenerateMesh(source, normal, distance, true),
                        GenerateMesh(source, normal, distance, false)};
  // The loops are kept apart so that both pieces have their objects and bodies before the first
  // push is applied.
  for (PartMesh& piece : pieces) piece.FillArrays();
  for (PartMesh& piece : pieces) piece.MakeObject(*this);
  for (PartMesh& piece : pieces)
    if (auto* body = piece.pieceObject->GetComponent<Rigidbody>())
      body->AddExplosionForce(ExplodeForce, position, kExplosionRadius);
  // Comes last, because MakeObject reads this object's transform and renderer.
  Destroy(gameObject());
}

void MeshDestroy::Reflect(TypeBuilder<MeshDestroy>& t) {
  t.Field("ExplodeForce", &MeshDestroy::ExplodeForce)
      .Method("do_DestroyMesh", &MeshDestroy::do_DestroyMesh);
}

}  // namespace valdrek
