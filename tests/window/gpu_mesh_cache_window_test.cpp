// The mesh buffers on a real GL context: uploaded once, again when the mesh changes (the
// planet's surface is rebuilt in place), with 16- or 32-bit indices as the mesh has them.
#include "app/frontend/gpu_mesh_cache.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/frontend/window.h"
#include "tests/window/window_run.h"

namespace valdrek::frontend {
namespace {

// A strip of `quads` quads: 2 * (quads + 1) vertices.
void MakeStrip(Mesh& mesh, int quads) {
  std::vector<Vector3> v;
  std::vector<uint32_t> tri;
  for (int i = 0; i <= quads; ++i) {
    v.emplace_back(static_cast<float>(i), 0.0f, 0.0f);
    v.emplace_back(static_cast<float>(i), 1.0f, 0.0f);
  }
  for (uint32_t i = 0; i < static_cast<uint32_t>(quads); ++i) {
    const uint32_t a = 2 * i;
    tri.insert(tri.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
  }
  mesh.SetTriangles({});
  mesh.SetVertices(std::move(v));
  mesh.SetTriangles(std::move(tri));
}

std::vector<uint32_t> ReadIndices(const GpuMesh& gpu, size_t count) {
  glBindVertexArray(gpu.vao);
  std::vector<uint32_t> out(count);
  if (gpu.index_type == GL_UNSIGNED_INT) {
    glGetBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * 4), out.data());
  } else {
    std::vector<uint16_t> small(count);
    glGetBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * 2),
                       small.data());
    out.assign(small.begin(), small.end());
  }
  glBindVertexArray(0);
  return out;
}

TEST(GpuMeshCacheWindowTest, UploadsOnceAgainAfterEachChangeWithTheMeshsIndexWidth) {
  if (!window_test::HaveDisplay()) GTEST_SKIP() << "no X display (run under xvfb-run)";
  Window window;
  std::string error;
  ASSERT_TRUE(window.Open(64, 64, error)) << error;
  GpuMeshCache cache;
  Mesh surface("surface");
  MakeStrip(surface, 10);
  ASSERT_EQ(surface.indexFormat(), IndexFormat::UInt16);

  const GpuMesh& first = cache.Get(surface, 1);
  EXPECT_EQ(first.index_type, static_cast<GLenum>(GL_UNSIGNED_SHORT));
  ASSERT_EQ(first.sub_meshes.size(), 1u);
  EXPECT_EQ(first.sub_meshes[0].second, 60);
  EXPECT_EQ(ReadIndices(first, 6), (std::vector<uint32_t>{0, 1, 2, 1, 3, 2}));
  cache.Get(surface, 2);
  EXPECT_EQ(cache.uploads(), 1);

  // Rebuilt past what 16 bits address: the mesh widens itself and the buffers follow.
  MakeStrip(surface, 40000);
  ASSERT_EQ(surface.indexFormat(), IndexFormat::UInt32);
  const GpuMesh& wide = cache.Get(surface, 3);
  EXPECT_EQ(cache.uploads(), 2);
  EXPECT_EQ(wide.index_type, static_cast<GLenum>(GL_UNSIGNED_INT));
  EXPECT_EQ(wide.sub_meshes[0].second, 240000);
  const std::vector<uint32_t> tail = [&] {
    glBindVertexArray(wide.vao);
    std::vector<uint32_t> out(3);
    glGetBufferSubData(GL_ELEMENT_ARRAY_BUFFER, (240000 - 3) * 4, 12, out.data());
    glBindVertexArray(0);
    return out;
  }();
  EXPECT_EQ(tail, (std::vector<uint32_t>{80000 - 1, 80001, 80000}));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

  // Meshes not drawn for a while are let go; drawn again, they come back.
  cache.Trim(1000, 10);
  cache.Get(surface, 1001);
  EXPECT_EQ(cache.uploads(), 3);
}

}  // namespace
}  // namespace valdrek::frontend
