/*
 * Turns the engine's cameras, lights, meshes, lines and particles into OpenGL draws. The
 * constructor loads the font, builds the programs and records the vertex layouts; Render then
 * clears the band, draws the world if there is a main camera, and draws the canvases on top.
 * Within the world the order is opaque meshes, transparent meshes, lines, particles, and each pass
 * relies on the blend and depth state DrawWorld sets just before it. Lines and particles share one
 * program, one vertex buffer and one scratch vector, so each is uploaded and drawn before the
 * vector is refilled.
 */
#include "app/frontend/gl_renderer.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "app/frontend/shaders.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace valdrek::frontend {

namespace {

// Only the haystack is lowered, so the needle must already be lower case. It is taken by value
// because it is changed in place, and the unsigned char parameter keeps tolower defined for bytes
// above 127.
bool Contains(std::string haystack, const char* needle) {
  std::transform(haystack.begin(), haystack.end(), haystack.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return haystack.find(needle) != std::string::npos;
}

// A value from the renderer's block, else the material's.
bool FindVector(const MaterialPropertyBlock& block, const Material* m, const char* name,
                Vector4& out) {
  if (block.HasVector(name)) {
    out = block.GetVector(name);
    return true;
  }
  if (m != nullptr) {
    if (auto it = m->vectors.find(name); it != m->vectors.end()) {
      out = it->second;
      return true;
    }
  }
  return false;
}

// Each name is looked up in the block and then the material before the next name is tried, so a
// material's "_BaseColor" wins over a block's "_Color". The material's plain colour is the last
// resort, and white stands in when there is no material.
Vector4 MainColor(const MaterialPropertyBlock& block, const Material* m) {
  Vector4 c;
  if (FindVector(block, m, "_BaseColor", c) || FindVector(block, m, "_Color", c)) return c;
  if (m == nullptr) return {1, 1, 1, 1};
  return {m->color.r, m->color.g, m->color.b, m->color.a};
}

// Tiling in xy, offset in zw, as the texture's "_ST" vector.
Vector4 MainTextureST(const MaterialPropertyBlock& block, const Material* m) {
  Vector4 st;
  if (FindVector(block, m, "_BaseMap_ST", st) || FindVector(block, m, "_MainTex_ST", st)) return st;
  if (m == nullptr) return {1, 1, 0, 0};
  return {m->mainTextureScale.x, m->mainTextureScale.y, m->mainTextureOffset.x,
          m->mainTextureOffset.y};
}

// The eye matrix leaves out the transform's scale, so a scaled camera object does not distort the
// view. The projections are left-handed with depth from -1 to 1, OpenGL's default clip range.
Matrix4 ViewProjection(const Camera& camera) {
  const Transform& t = camera.transform();
  const Matrix4 eye = glm::translate(Matrix4(1), t.position()) * glm::mat4_cast(t.rotation());
  const Matrix4 view = glm::inverse(eye);
  const float aspect = camera.aspect();
  // Keeps the near plane above zero and the far plane beyond it, since the projection divides by
  // their difference: 0 and 0 become 0.001 and 0.002.
  const float near_plane = std::max(camera.nearClipPlane, 1e-3f);
  const float far_plane = std::max(camera.farClipPlane, near_plane + 1e-3f);
  Matrix4 proj;
  if (camera.orthographic) {
    // The orthographic size is half the view's height: size 5 at aspect 0.5 shows 10 units high
    // and 5 wide.
    const float h = camera.orthographicSize, w = h * aspect;
    proj = glm::orthoLH_NO(-w, w, -h, h, near_plane, far_plane);
  } else {
    proj = glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), aspect, near_plane, far_plane);
  }
  return proj * view;
}

}  // namespace

// Leaves error_ set and returns early on failure. The buffer and array ids are then still 0, which
// the GL delete calls ignore, so destruction works either way.
GlRenderer::GlRenderer(std::filesystem::path content_root)
    : content_root_(std::move(content_root)) {
  textures_ = std::make_unique<TextureCache>(content_root_);
  font_file_ = FontFile::Load(FontFile::DefaultPath());
  if (!font_file_) {
    error_ = "cannot read the font " + FontFile::DefaultPath().string();
    return;
  }
  if (!BuildPrograms()) return;
  glGenVertexArrays(1, &strip_vao_);
  glGenBuffers(1, &strip_vbo_);
  // The vertex array records the buffer bound at each glVertexAttribPointer call, so both are
  // bound first. Later draws need only bind the array to get this layout: 0 position, 1 texture
  // coordinate, 2 colour.
  glBindVertexArray(strip_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, strip_vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(StripVertex),
                        reinterpret_cast<void*>(offsetof(StripVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(StripVertex),
                        reinterpret_cast<void*>(offsetof(StripVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(StripVertex),
                        reinterpret_cast<void*>(offsetof(StripVertex, color)));
  glGenVertexArrays(1, &ui_vao_);
  glGenBuffers(1, &ui_vbo_);
  glBindVertexArray(ui_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, ui_vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                        reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                        reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glBindVertexArray(0);
}

// Needs the GL context still current, as the deletes go straight to it.
GlRenderer::~GlRenderer() {
  for (auto& [size, f] : fonts_) glDeleteTextures(1, &f.texture);
  glDeleteBuffers(1, &strip_vbo_);
  glDeleteVertexArrays(1, &strip_vao_);
  glDeleteBuffers(1, &ui_vbo_);
  glDeleteVertexArrays(1, &ui_vao_);
}

// Stops at the first program that fails; its message lands in error_, which is what makes ok()
// false.
bool GlRenderer::BuildPrograms() {
  using namespace shaders;
  struct Entry {
    GlProgram* program;
    const char* label;
    const char* vs;
    const char* fs;
  };
  const Entry entries[] = {{&lit_, "lit", kMeshVertex, kLitFragment},
                           {&planet_, "planet", kMeshVertex, kPlanetFragment},
                           {&atmosphere_, "atmosphere", kMeshVertex, kAtmosphereFragment},
                           {&rings_, "rings", kMeshVertex, kRingsFragment},
                           {&unlit_, "unlit", kMeshVertex, kUnlitFragment},
                           {&strip_, "strip", kStripVertex, kStripFragment},
                           {&ui_, "interface", kUiVertex, kUiFragment}};
  for (const Entry& e : entries)
    if (!e.program->Build(e.label, e.vs, e.fs, error_)) return false;
  return true;
}

GlProgram& GlRenderer::ProgramFor(Shading shading) {
  switch (shading) {
    case Shading::Planet:
      return planet_;
    case Shading::Atmosphere:
      return atmosphere_;
    case Shading::Rings:
      return rings_;
    case Shading::Unlit:
      return unlit_;
    case Shading::Lit:
      break;
  }
  return lit_;
}

// The glFinish makes queued GPU work count towards the pass that issued it, at the cost of a
// stall, hence only when profiling. Each call measures from the previous one, so a pass without
// its own mark would be charged to the next.
void GlRenderer::Mark(double& into) {
  if (!profile_) return;
  glFinish();
  const double now =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
          .count();
  into += now - mark_;
  mark_ = now;
}

void GlRenderer::Render(Engine& engine, int width, int height) {
  Render(engine, ScreenBand{0, 0, width, height}, width, height);
}

void GlRenderer::Render(Engine& engine, const ScreenBand& band, int drawable_width,
                        int drawable_height) {
  ++frame_;
  stats_ = {};
  double unused = 0;
  // Starts the clock for this frame; the time since the previous frame's last mark is thrown away.
  Mark(unused);
  const bool bars =
      band.x > 0 || band.y > 0 || band.width < drawable_width || band.height < drawable_height;
  if (bars) {
    // The whole framebuffer is blackened before the scissor goes on, so the bars hold no remains
    // of earlier frames.
    glViewport(0, 0, drawable_width, drawable_height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Nothing of the game reaches the bars.
    glEnable(GL_SCISSOR_TEST);
    glScissor(band.x, band.y, band.width, band.height);
  }
  const int width = band.width, height = band.height;
  glViewport(band.x, band.y, width, height);
  // Without a main camera the background is black and the world is skipped, but the canvases are
  // still drawn.
  Camera* camera = Camera::main();
  const Color bg = camera != nullptr ? camera->backgroundColor : Color{0, 0, 0, 1};
  glClearColor(bg.r, bg.g, bg.b, 1);
  // glClear obeys the depth mask, so depth would not be cleared with writes off. It also obeys the
  // scissor but not the viewport, so the scissor above is what keeps the background colour out of
  // the bars.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  Mark(stats_.clear_ms);
  if (camera != nullptr) DrawWorld(engine, *camera, width, height);
  DrawCanvases(engine, width, height);
  Mark(stats_.ui_ms);
  // Left on, it would confine the next frame's clearing of the bars to the band.
  if (bars) glDisable(GL_SCISSOR_TEST);
  meshes_.Trim(frame_, 600);
}

void GlRenderer::DrawWorld(Engine& engine, Camera& camera, int, int) {
  has_sun_ = false;
  // The first active light found, of whatever type, serves as the sun. With none, sun_position_
  // keeps the value it had.
  for (Light* l : engine.FindObjectsOfType<Light>()) {
    if (!l->isActiveAndEnabled()) continue;
    // A directional light shines along its forward axis: the sun sits far behind it.
    sun_position_ = l->type == LightType::Directional ? -l->transform().forward() * 1e4f
                                                      : l->transform().position();
    has_sun_ = true;
    break;
  }
  const Matrix4 view_proj = ViewProjection(camera);
  const Vector3 eye = camera.transform().position();
  // Meshes without colours or normals read these constant attributes.
  glVertexAttrib4f(3, 1, 1, 1, 1);
  glVertexAttrib3f(1, 0, 0, -1);
  glVertexAttrib2f(2, 0, 0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Content meshes come with either winding; every face is drawn.
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  // Opaque meshes go first with depth writes on, so that the later passes are hidden behind them.
  DrawMeshes(engine, view_proj, eye, false);
  Mark(stats_.opaque_ms);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Later passes still test depth but do not write it, so one see-through surface does not cut out
  // another drawn after it.
  glDepthMask(GL_FALSE);
  DrawMeshes(engine, view_proj, eye, true);
  Mark(stats_.transparent_ms);
  DrawLines(engine, view_proj, eye);
  Mark(stats_.lines_ms);
  // Additive blending: the sum is the same in whatever order particles are drawn, so they need no
  // sorting.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  DrawParticles(engine, view_proj, camera);
  Mark(stats_.particles_ms);
  // Restores depth writes for the next frame's clear and ordinary blending for the canvases, which
  // are drawn without a depth test.
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// Called once for each half of the scene. Both calls walk all the renderers and keep only the
// sub-meshes whose transparency matches, so every sub-mesh is sorted into exactly one of the two
// passes.
void GlRenderer::DrawMeshes(Engine& engine, const Matrix4& view_proj, Vector3 eye,
                            bool transparent) {
  struct Item {
    MeshRenderer* renderer;
    const Mesh* mesh;
    int sub_mesh;
    Material* material;
    Shading shading;
    float distance;
  };
  std::vector<Item> items;
  for (MeshRenderer* r : engine.FindObjectsOfType<MeshRenderer>()) {
    if (!r->isActiveAndEnabled()) continue;
    const MeshFilter* filter = r->GetComponent<MeshFilter>();
    if (filter == nullptr || !filter->sharedMesh || filter->sharedMesh->vertexCount() == 0)
      continue;
    const Mesh& mesh = *filter->sharedMesh;
    MaterialPropertyBlock block;
    r->GetPropertyBlock(block);
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
      Material* m = nullptr;
      if (!r->sharedMaterials.empty()) {
        // With fewer materials than sub-meshes the last one is reused: three sub-meshes and two
        // materials take slots 0, 1, 1.
        const size_t slot = std::min<size_t>(s, r->sharedMaterials.size() - 1);
        m = r->sharedMaterials[slot].get();
      }
      const std::string shader = m != nullptr ? m->shader : "";
      Shading shading = Shading::Lit;
      // The shading comes from the shader's name or from a light vector in the renderer's block.
      // Order matters: a name with both "planet" and "ring" in it is drawn as rings, and one with
      // "atmosphere" as an atmosphere, because planet is tested after them.
      if (Contains(shader, "atmosphere") || block.HasVector("_LightSourceAtmo")) {
        shading = Shading::Atmosphere;
      } else if (Contains(shader, "ring") || block.HasVector("_LightSourceRings")) {
        shading = Shading::Rings;
      } else if (Contains(shader, "planet") || block.HasVector("_LightSource")) {
        shading = Shading::Planet;
      } else if (Contains(shader, "unlit")) {
        shading = Shading::Unlit;
      }
      // Atmospheres and rings blend whatever their colour; anything else is see-through only when
      // its main colour's alpha is below 0.999.
      const bool see_through = shading == Shading::Atmosphere || shading == Shading::Rings ||
                               MainColor(block, m).w < 0.999f;
      if (see_through != transparent) continue;
      const float d = glm::length(r->transform().position() - eye);
      items.push_back({r, &mesh, s, m, shading, d});
    }
  }
  if (transparent) {
    // Blending needs the farthest drawn first. Distance is taken to the object's origin, so
    // sub-meshes of one renderer tie, and the stable sort keeps them in their own order.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.distance > b.distance; });
  }
  for (const Item& it : items) {
    MaterialPropertyBlock block;
    it.renderer->GetPropertyBlock(block);
    GlProgram& p = ProgramFor(it.shading);
    p.Use();
    const Transform& t = it.renderer->transform();
    const Matrix4 model = t.localToWorldMatrix();
    p.Set("uModel", model);
    p.Set("uViewProj", view_proj);
    // The inverse transpose keeps normals perpendicular under uneven scaling: where x is stretched
    // by 2, the normal's x is multiplied by 0.5.
    p.Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(model))));
    p.Set("uColor", MainColor(block, it.material));
    p.Set("uMainTexST", MainTextureST(block, it.material));
    p.Set("uEye", eye);
    Vector4 light;
    const char* light_name = it.shading == Shading::Planet       ? "_LightSource"
                             : it.shading == Shading::Atmosphere ? "_LightSourceAtmo"
                             : it.shading == Shading::Rings      ? "_LightSourceRings"
                                                                 : nullptr;
    // By default the light comes from the sun's position as seen from this object's origin. A
    // light vector in the block or material replaces it, but only for the three shadings that have
    // a name for one.
    Vector3 dir = sun_position_ - t.position();
    if (light_name != nullptr && FindVector(block, it.material, light_name, light)) {
      dir = Vector3(light);
    }
    // Normalising a zero vector would give NaN, which happens for an object exactly at the sun's
    // position, so a fixed direction steps in.
    if (glm::length(dir) < 1e-6f) dir = Vector3(0.5f, 0.6f, -0.6f);
    p.Set("uLightDir", glm::normalize(dir));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D,
                  textures_->Get(it.material != nullptr ? it.material->mainTexture : ""));
    p.Set("uMainTex", 0);
    const GpuMesh& gpu = meshes_.Get(*it.mesh, frame_);
    // Guards the lookup below against a sub-mesh index the uploaded mesh does not have.
    if (static_cast<size_t>(it.sub_mesh) >= gpu.sub_meshes.size()) continue;
    const auto [first, count] = gpu.sub_meshes[it.sub_mesh];
    if (count == 0) continue;
    glBindVertexArray(gpu.vao);
    // GL wants a byte offset, while first counts indices: first 300 with 16-bit indices becomes
    // 600.
    const size_t index_size = gpu.index_type == GL_UNSIGNED_INT ? 4 : 2;
    glDrawElements(GL_TRIANGLES, count, gpu.index_type,
                   reinterpret_cast<void*>(first * index_size));
    ++stats_.meshes;
  }
  glBindVertexArray(0);
}

// Replaces the buffer's whole content on each call, which is why lines and particles can share it.
// The mode tells whether the vertices form one strip or separate triangles.
void GlRenderer::DrawStrip(const std::vector<StripVertex>& vertices, GLenum mode) {
  if (vertices.empty()) return;
  glBindVertexArray(strip_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, strip_vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(StripVertex)),
               vertices.data(), GL_STREAM_DRAW);
  glDrawArrays(mode, 0, static_cast<GLsizei>(vertices.size()));
  glBindVertexArray(0);
}

// Each line is its own draw, because colour, tiling and texture are uniforms that can differ
// between lines. The program must be in use before the Set calls, since glUniform writes to the
// current program. Lines with fewer than two points have no segment to draw.
void GlRenderer::DrawLines(Engine& engine, const Matrix4& view_proj, Vector3 eye) {
  strip_.Use();
  strip_.Set("uViewProj", view_proj);
  strip_.Set("uRound", 0);
  strip_.Set("uMainTex", 0);
  for (LineRenderer* line : engine.FindObjectsOfType<LineRenderer>()) {
    if (!line->isActiveAndEnabled() || line->positionCount() < 2) continue;
    MaterialPropertyBlock block;
    line->GetPropertyBlock(block);
    const Material* m = line->sharedMaterial();
    strip_.Set("uColor", MainColor(block, m));
    strip_.Set("uMainTexST", MainTextureST(block, m));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_->Get(m != nullptr ? m->mainTexture : ""));
    BuildLineStrip(*line, eye, strip_scratch_);
    DrawStrip(strip_scratch_, GL_TRIANGLE_STRIP);
    ++stats_.lines;
  }
}

// Gathers the particles of all active systems into one vertex list and draws them together, which
// works because the colour is stored in each vertex and the texture is shared.
void GlRenderer::DrawParticles(Engine& engine, const Matrix4& view_proj, Camera& camera) {
  strip_.Use();
  strip_.Set("uViewProj", view_proj);
  strip_.Set("uRound", 1);
  strip_.Set("uMainTexST", Vector4(1, 1, 0, 0));
  const Vector3 right = camera.transform().right(), up = camera.transform().up();
  strip_scratch_.clear();
  for (ParticleSystem* ps : engine.FindObjectsOfType<ParticleSystem>()) {
    if (!ps->isActiveAndEnabled() || ps->particles().empty()) continue;
    Vector4 color{1.0f, 0.78f, 0.4f, 1.0f};
    // A renderer beside the system that draws no mesh gives the particles their colour.
    if (const Renderer* r = ps->GetComponent<Renderer>();
        r != nullptr && r->GetComponent<MeshFilter>() == nullptr && r->sharedMaterial()) {
      MaterialPropertyBlock block;
      r->GetPropertyBlock(block);
      color = MainColor(block, r->sharedMaterial());
    }
    // Half the quad's side, from the x scale alone: a scale of 2 gives 0.5, so a quad one unit
    // across. The absolute value keeps a mirrored system from flipping its quads.
    const float size = 0.25f * std::abs(ps->transform().lossyScale().x);
    for (const ParticleSystem::Particle& p : ps->particles()) {
      // Fades the particle out linearly with age: 1.5 seconds into a lifetime of 2 leaves a
      // quarter of the alpha. A lifetime of zero or less skips the division and stays at full
      // strength.
      const float life = p.lifetime > 0 ? std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f) : 1;
      const Vector4 c{color.x, color.y, color.z, color.w * life};
      const Vector3 r = right * size, u = up * size;
      const StripVertex a{p.position - r - u, {0, 0}, c}, b{p.position + r - u, {1, 0}, c},
          d{p.position + r + u, {1, 1}, c}, e{p.position - r + u, {0, 1}, c};
      // Two triangles sharing the diagonal from a to d; without an index buffer those two corners
      // are repeated, so each particle takes six vertices.
      strip_scratch_.insert(strip_scratch_.end(), {a, b, d, a, d, e});
      ++stats_.particles;
    }
  }
  // White for both the uniform and the texture, because the particles' own colours are already in
  // the vertices.
  strip_.Set("uColor", Vector4(1, 1, 1, 1));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, textures_->White());
  strip_.Set("uMainTex", 0);
  DrawStrip(strip_scratch_, GL_TRIANGLES);
}

}  // namespace valdrek::frontend
