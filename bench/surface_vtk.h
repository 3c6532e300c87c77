#pragma once
// VTK's flying edges on a block of samples, behind a plain interface: VTK's headers build
// only as C++17, so they stay in their own file.
#include <cstdint>
#include <memory>

namespace valdrek::bench {

class VtkFlyingEdges {
 public:
  // Reads `samples` in place (x fastest, then y, then z), iso level `value`, with normals,
  // gradients and scalars off.
  VtkFlyingEdges(float* samples, int nx, int ny, int nz, float value);
  ~VtkFlyingEdges();
  void Run();
  int64_t Points() const;
  int64_t Triangles() const;
  // VTK's own thread count (0: its default).
  static void SetThreads(int threads);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace valdrek::bench
