#pragma once
// GlRenderer: draws the engine's render and interface data with OpenGL 3.3 core: the main
// camera's view of every active MeshRenderer (planet, atmosphere and ring shaders lit by
// the sun direction in their property blocks), LineRenderer strips, particles as
// camera-facing quads, then every Canvas in screen pixels on top.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "app/frontend/font_atlas.h"
#include "app/frontend/gl_program.h"
#include "app/frontend/gpu_mesh_cache.h"
#include "app/frontend/line_strip.h"
#include "app/frontend/screen_band.h"
#include "app/frontend/texture_cache.h"
#include "engine/core/engine.h"

namespace valdrek {
class Camera;
class Material;
class MaterialPropertyBlock;
class Renderer;
class Transform;
}  // namespace valdrek

namespace valdrek::frontend {

struct RenderStats {
  int meshes = 0;
  int lines = 0;
  int particles = 0;
  int ui_quads = 0;
  int glyphs = 0;
  // With profiling on: milliseconds of each pass, its GL work finished before the next.
  double clear_ms = 0, opaque_ms = 0, transparent_ms = 0, lines_ms = 0, particles_ms = 0, ui_ms = 0;
};

class GlRenderer {
 public:
  // Needs a current GL 3.3 context. ok() is false (with error()) when a shader fails or
  // the font cannot be read.
  explicit GlRenderer(std::filesystem::path content_root);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  // One frame of the engine's open scenes into the current framebuffer of this size.
  void Render(Engine& engine, int width, int height);
  // The same drawn in the band of a framebuffer of this size, with plain bars beside it.
  void Render(Engine& engine, const ScreenBand& band, int drawable_width, int drawable_height);
  // A plain screen with lines of text (a scene that could not load).
  void RenderMessage(const std::vector<std::string>& lines, int width, int height);
  const RenderStats& stats() const { return stats_; }
  // Times each pass (for the benchmark); each pass then waits for the GL to finish.
  void set_profile(bool on) { profile_ = on; }

 private:
  enum class Shading { Lit, Planet, Atmosphere, Rings, Unlit };
  struct UiVertex {
    Vector2 position;
    Vector2 uv;
  };
  struct FontEntry {
    std::unique_ptr<FontAtlas> atlas;
    GLuint texture = 0;
    int64_t last_used = 0;
  };

  bool BuildPrograms();
  GlProgram& ProgramFor(Shading shading);
  void DrawWorld(Engine& engine, Camera& camera, int width, int height);
  void DrawMeshes(Engine& engine, const Matrix4& view_proj, Vector3 eye, bool transparent);
  void DrawLines(Engine& engine, const Matrix4& view_proj, Vector3 eye);
  void DrawParticles(Engine& engine, const Matrix4& view_proj, Camera& camera);
  void DrawStrip(const std::vector<StripVertex>& vertices, GLenum mode);
  void DrawCanvases(Engine& engine, int width, int height);
  void DrawUiNode(Transform& node);
  void DrawQuad(Vector2 min, Vector2 max, Vector4 color, GLuint texture, bool round);
  void DrawText(const std::string& text, Vector2 centre, float pixel_size, Vector4 color);
  FontEntry& FontAt(int pixel_size);

  std::filesystem::path content_root_;
  std::string error_;
  GlProgram lit_, planet_, atmosphere_, rings_, unlit_, strip_, ui_;
  GpuMeshCache meshes_;
  std::unique_ptr<TextureCache> textures_;
  std::shared_ptr<FontFile> font_file_;
  std::map<int, FontEntry> fonts_;
  GLuint strip_vao_ = 0, strip_vbo_ = 0, ui_vao_ = 0, ui_vbo_ = 0;
  Vector3 sun_position_{30, 18, -25};
  bool has_sun_ = false;
  int64_t frame_ = 0;
  RenderStats stats_;
  bool profile_ = false;
  // Adds the time since the last mark to `into` (profiling only).
  void Mark(double& into);
  double mark_ = 0;
  std::vector<StripVertex> strip_scratch_;
  std::vector<UiVertex> ui_scratch_;
};

}  // namespace valdrek::frontend
