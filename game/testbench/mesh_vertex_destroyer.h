#pragma once
// MeshVertexDestroyer: a mesh prototype that keeps only the vertices of its mesh that lie
// within a sphere around the object.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/testbench/bench_fault.h"

namespace valdrek {

class MeshFilter;
template <class T>
class TypeBuilder;

class MeshVertexDestroyer : public Component {
 public:
  float sphereRadius = 10;

  void Awake() override;
  // Keeps, in order, the vertices at most sphereRadius from the object's world position
  // (the vertices taken in the mesh's own coordinates); the triangles are left as they are,
  // so the mesh refuses (with its error line) a list that they index beyond.
  void DeleteVerticesOutsideSphere();
  // The wire sphere of the editor's selection drawing has no editor here.

  static void Reflect(TypeBuilder<MeshVertexDestroyer>& t);

 private:
  Ref<MeshFilter> meshFilter;
  BenchFault fault_;
};

}  // namespace valdrek
