/*
 * Keeps one vertex array and five buffers for each mesh, keyed by instance id, and refills them
 * when the mesh has changed. Get finds or creates the entry, calls Upload if it is stale and
 * stamps it with the frame; Trim later frees entries by that stamp. The GL context must be current
 * for all of this, including the destructor.
 */
#include "app/frontend/gpu_mesh_cache.h"

namespace valdrek::frontend {

GpuMeshCache::~GpuMeshCache() {
  for (auto& [id, gpu] : meshes_) Free(gpu);
}

// GpuMesh holds plain GL names, so erasing an entry without this call would leak them.
void GpuMeshCache::Free(GpuMesh& gpu) {
  glDeleteBuffers(5, gpu.buffers);
  glDeleteVertexArrays(1, &gpu.vao);
  gpu.vao = 0;
}

const GpuMesh& GpuMeshCache::Get(const Mesh& mesh, int64_t frame) {
  GpuMesh& gpu = meshes_[mesh.instance_id()];
  // A new entry has vao 0 and so is always uploaded.
  if (gpu.vao == 0 || gpu.version != mesh.version() || gpu.vertex_count != mesh.vertexCount()) {
    Upload(mesh, gpu);
  }
  gpu.last_used = frame;
  return gpu;
}

void GpuMeshCache::Trim(int64_t frame, int64_t keep_frames) {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    // With keep_frames at 60, a mesh last used in frame 100 survives Trim at 160 and goes at 161.
    if (frame - it->second.last_used > keep_frames) {
      Free(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

void GpuMeshCache::Upload(const Mesh& mesh, GpuMesh& gpu) {
  ++uploads_;
  if (gpu.vao == 0) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(5, gpu.buffers);
  }
  // The vertex array records the attribute setup and the index buffer binding, so it must be bound
  // before either.
  glBindVertexArray(gpu.vao);
  auto attribute = [&](int slot, const void* data, size_t bytes, int components) {
    // A mesh may lack colours, say, or have lost them since its last upload; the slot must then
    // stop reading the old buffer.
    if (bytes == 0) {
      glDisableVertexAttribArray(slot);
      return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, gpu.buffers[slot]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
    glEnableVertexAttribArray(slot);
    glVertexAttribPointer(slot, components, GL_FLOAT, GL_FALSE, 0, nullptr);
  };
  attribute(0, mesh.vertices().data(), mesh.vertices().size() * sizeof(Vector3), 3);
  attribute(1, mesh.normals().data(), mesh.normals().size() * sizeof(Vector3), 3);
  attribute(2, mesh.uv().data(), mesh.uv().size() * sizeof(Vector2), 2);
  attribute(3, mesh.colors().data(), mesh.colors().size() * sizeof(Color), 4);

  gpu.sub_meshes.clear();
  const bool wide = mesh.indexFormat() == IndexFormat::UInt32;
  gpu.index_type = wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
  std::vector<uint32_t> wide_indices;
  std::vector<uint16_t> short_indices;
  for (int s = 0; s < mesh.subMeshCount(); ++s) {
    const auto& tri = mesh.GetTriangles(s);
    // Counted in indices, not bytes: after a first sub-mesh of 6 indices the next starts at 6.
    const size_t first = wide ? wide_indices.size() : short_indices.size();
    if (wide) {
      wide_indices.insert(wide_indices.end(), tri.begin(), tri.end());
    } else {
      for (uint32_t i : tri) short_indices.push_back(static_cast<uint16_t>(i));
    }
    gpu.sub_meshes.emplace_back(first, static_cast<GLsizei>(tri.size()));
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.buffers[4]);
  if (wide) {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(wide_indices.size() * sizeof(uint32_t)),
                 wide_indices.data(), GL_STATIC_DRAW);
  } else {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(short_indices.size() * sizeof(uint16_t)),
                 short_indices.data(), GL_STATIC_DRAW);
  }
  // Unbound so that a later index buffer binding cannot alter this vertex array.
  glBindVertexArray(0);
  gpu.version = mesh.version();
  gpu.vertex_count = mesh.vertexCount();
}

}  // namespace valdrek::frontend
