#pragma once
// GpuMeshCache: the GL buffers of every mesh drawn, uploaded once and again whenever the
// mesh changes (the planet's surface is rebuilt in place), with 16- or 32-bit indices as
// the mesh says. Meshes not drawn for a while are let go.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "engine/render/mesh.h"

namespace valdrek::frontend {

struct GpuMesh {
  GLuint vao = 0;
  GLuint buffers[5] = {};  // positions, normals, coordinates, colours, indices
  GLenum index_type = GL_UNSIGNED_SHORT;
  // First index and count of each sub-mesh.
  std::vector<std::pair<size_t, GLsizei>> sub_meshes;
  uint64_t version = 0;
  int vertex_count = -1;
  int64_t last_used = 0;
};

class GpuMeshCache {
 public:
  GpuMeshCache() = default;
  ~GpuMeshCache();
  GpuMeshCache(const GpuMeshCache&) = delete;
  GpuMeshCache& operator=(const GpuMeshCache&) = delete;

  // The mesh's buffers, current as of its last change.
  const GpuMesh& Get(const Mesh& mesh, int64_t frame);
  // Frees meshes unused since `frame - keep_frames`.
  void Trim(int64_t frame, int64_t keep_frames);
  int uploads() const { return uploads_; }

 private:
  void Upload(const Mesh& mesh, GpuMesh& gpu);
  static void Free(GpuMesh& gpu);

  std::unordered_map<uint64_t, GpuMesh> meshes_;  // by the mesh's instance id
  int uploads_ = 0;
};

}  // namespace valdrek::frontend
