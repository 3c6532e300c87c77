#pragma once
// MeshDestroy: a mesh prototype that splits its object's mesh in two by the plane through
// the object along its up axis. Each piece becomes an object of its own with the triangles
// wholly on its side (triangles that the plane crosses go into neither), a rigid body, and
// a push away from the split object, which is destroyed.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/bounds.h"
#include "game/testbench/bench_fault.h"

namespace valdrek {

class Mesh;
template <class T>
class TypeBuilder;

class MeshDestroy : public Component {
 public:
  // One piece of a split mesh.
  class PartMesh {
   public:
    std::vector<Vector3> Vertices;
    std::vector<Vector3> Normals;
    std::vector<std::vector<int>> Triangles;
    std::vector<Vector2> UV;
    // The object made for the piece.
    Ref<GameObject> pieceObject;
    valdrek::Bounds Bounds;

    // The sub-mesh number is not used: every added triangle is a sub-mesh of its own.
    void AddTriangle(int submesh, Vector3 vert1, Vector3 vert2, Vector3 vert3, Vector3 normal1,
                     Vector3 normal2, Vector3 normal3, Vector2 uv1, Vector2 uv2, Vector2 uv3);
    void FillArrays();
    // An object named "MeshPart" at the split object's pose, with the piece's mesh, the
    // split object's materials and a rigid body for the push.
    void MakeObject(const MeshDestroy& original);

   private:
    std::vector<Vector3> _Vertices;
    std::vector<Vector3> _Normals;
    std::vector<std::vector<int>> _Triangles;
    std::vector<Vector2> _UVs;
  };

  float ExplodeForce = 0;

  void do_DestroyMesh();

  static void Reflect(TypeBuilder<MeshDestroy>& t);

 private:
  // The source piece from a mesh: its own arrays, one index array per sub-mesh.
  static PartMesh SourcePart(const Mesh& mesh);
  // The triangles of `original` whose three vertices lie on the requested side.
  PartMesh GenerateMesh(const PartMesh& original, Vector3 normal, float distance, bool left) const;

  BenchFault fault_;
};

}  // namespace valdrek
