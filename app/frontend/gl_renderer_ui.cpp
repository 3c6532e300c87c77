// GlRenderer: the interface canvases, drawn over the world in screen pixels.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/frontend/gl_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace valdrek::frontend {

namespace {
// Upper limit on the baked sizes held at one time, each with its own atlas and texture. Asking for
// a 65th size drops the one that has gone unused longest.
constexpr size_t kMaxFontSizes = 64;

// Sizes up to 64 pixels are baked exactly; larger ones in steps of 8, scaled to fit.
int BakedSize(float pixels) {
  // The floor of 1 keeps a size that rounds to 0 from asking for an empty atlas.
  const int px = std::max(1, static_cast<int>(std::lround(pixels)));
  // Adding 4 before the integer division rounds to the nearest multiple of 8: 67 gives 71 / 8 * 8
  // = 64, and 70 gives 74 / 8 * 8 = 72.
  return px <= 64 ? px : (px + 4) / 8 * 8;
}

// The walk starts at the parent, so a canvas does not count itself. A nested canvas is reached by
// DrawUiNode's recursion from the outer one; listing it as a root too would draw it twice. An
// enclosing canvas counts even when it is disabled.
bool UnderAnotherCanvas(const Canvas& c) {
  for (Transform* t = c.transform().parent(); t != nullptr; t = t->parent())
    if (t->GetComponent<Canvas>() != nullptr) return true;
  return false;
}
}  // namespace

// Returns the atlas and texture for one baked size, building them on first request. Callers pass a
// size that has been through BakedSize, which keeps the number of different keys small.
GlRenderer::FontEntry& GlRenderer::FontAt(int pixel_size) {
  auto it = fonts_.find(pixel_size);
  if (it == fonts_.end()) {
    // Room is made before the new entry goes in, so the map does not grow past the limit.
    if (fonts_.size() >= kMaxFontSizes) {
      auto oldest = std::min_element(
          fonts_.begin(), fonts_.end(),
          [](const auto& a, const auto& b) { return a.second.last_used < b.second.last_used; });
      // The texture name is read from the entry, so it has to be deleted before the entry is
      // erased.
      glDeleteTextures(1, &oldest->second.texture);
      fonts_.erase(oldest);
    }
    FontEntry e;
    e.atlas = std::make_unique<FontAtlas>(font_file_, pixel_size);
    glGenTextures(1, &e.texture);
    glBindTexture(GL_TEXTURE_2D, e.texture);
    // The atlas has one byte per pixel and tightly packed rows. With the default alignment of 4, a
    // row 510 bytes wide would be read as 512 and the glyphs would shear. The default is put back
    // after the upload for other textures.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, e.atlas->width(), e.atlas->height(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, e.atlas->coverage().data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Glyphs sit on whole pixels at their baked size: no filtering blur.
    const GLint filter = GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    it = fonts_.emplace(pixel_size, std::move(e)).first;
  }
  // Stamped on a hit as well as on a new entry, because eviction compares these frame numbers.
  it->second.last_used = frame_;
  return it->second;
}

void GlRenderer::DrawCanvases(Engine& engine, int width, int height) {
  std::vector<Canvas*> canvases = engine.FindObjectsOfType<Canvas>();
  // Only the outermost active canvases remain as roots, so sortingOrder has an effect among those
  // alone; a nested canvas follows its place in the tree.
  std::erase_if(canvases,
                [](Canvas* c) { return !c->isActiveAndEnabled() || UnderAnotherCanvas(*c); });
  // Lower orders are drawn first and end up underneath. The stable sort keeps canvases of equal
  // order in the sequence they were found.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  // With no depth test, whatever is drawn later covers what came before, so the order of the calls
  // is the stacking order.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  ui_.Use();
  ui_.Set("uScreen", Vector2(static_cast<float>(width), static_cast<float>(height)));
  ui_.Set("uTex", 0);
  for (Canvas* c : canvases) DrawUiNode(c->transform());
}

// Draws a node's image, then its text, then its children in order, so children cover their parent.
// An inactive node cuts off its whole subtree, while a disabled Image or Text hides just itself.
void GlRenderer::DrawUiNode(Transform& node) {
  GameObject& go = node.gameObject();
  if (!go.activeInHierarchy()) return;
  const Vector3 centre = node.position();
  const Vector3 scale = node.lossyScale();
  if (const Image* image = go.GetComponent<Image>(); image != nullptr && image->enabled()) {
    Color c = image->color;
    // A button that cannot be pressed shows greyed out, as solid as it is otherwise: the
    // world's smoke and the rising numbers stay under the interface.
    if (const Button* b = go.GetComponent<Button>(); b != nullptr && !b->interactable) {
      c = {c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, c.a};
    }
    // The absolute value keeps min below max when a scale is negative: a width of 200 at scale
    // -0.5 gives a half width of 50.
    const Vector2 half{std::abs(image->size.x * scale.x) * 0.5f,
                       std::abs(image->size.y * scale.y) * 0.5f};
    const float fill = std::clamp(image->fillAmount, 0.0f, 1.0f);
    if (c.a > 0 && fill > 0) {
      const Vector2 min{centre.x - half.x, centre.y - half.y};
      // The fill grows from the left edge: centre 100, half width 50 and fill 0.25 give a quad
      // from 50 to 75. Its texture coordinates still run from 0 to 1 over that shortened width.
      const Vector2 max{min.x + 2 * half.x * fill, centre.y + half.y};
      GLuint texture = textures_->Get(image->sprite);
      // A named picture without a file is drawn as a round token in its colour.
      const bool round = !image->sprite.empty() && texture == textures_->White();
      DrawQuad(min, max, {c.r, c.g, c.b, c.a}, texture, round);
    }
  }
  if (const Text* text = go.GetComponent<Text>(); text != nullptr && text->enabled()) {
    if (text->color.a > 0 && !text->text.empty()) {
      // Only the vertical scale sizes the text: font size 20 at scale.y 1.5 is drawn at 30 pixels,
      // and scale.x does not stretch it.
      DrawText(text->text, {centre.x, centre.y}, text->fontSize * std::abs(scale.y),
               {text->color.r, text->color.g, text->color.b, text->color.a});
    }
  }
  for (Transform* child : node.children()) DrawUiNode(*child);
}

void GlRenderer::DrawQuad(Vector2 min, Vector2 max, Vector4 color, GLuint texture, bool round) {
  // Round tokens: a disc cut from the quad by the coverage of a circle (the uv radius).
  ui_.Set("uColor", color);
  // DrawText uses the same program and leaves uCoverage at 1, so both switches are set again for
  // each quad.
  ui_.Set("uCoverage", 0);
  ui_.Set("uRound", round ? 1 : 0);
  ui_.Set("uFill", Vector2(max.x - min.x, max.y - min.y));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Two triangles sharing a diagonal. Screen y runs up, so v is 1 on the lower edge and 0 on the
  // upper one.
  const UiVertex v[6] = {{{min.x, min.y}, {0, 1}}, {{max.x, min.y}, {1, 1}},
                         {{max.x, max.y}, {1, 0}}, {{min.x, min.y}, {0, 1}},
                         {{max.x, max.y}, {1, 0}}, {{min.x, max.y}, {0, 0}}};
  glBindVertexArray(ui_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, ui_vbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof v, v, GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  ++stats_.ui_quads;
}

void GlRenderer::DrawText(const std::string& text, Vector2 centre, float pixel_size,
                          Vector4 color) {
  if (pixel_size < 1) return;
  const int baked = BakedSize(pixel_size);
  FontEntry& font = FontAt(baked);
  // Makes up the difference between the baked and the wanted size: 70 pixels use the 72 atlas at
  // about 0.97.
  const float s = pixel_size / static_cast<float>(baked);
  std::vector<std::string> lines;
  std::stringstream in(text);
  // A blank line in the middle keeps its place as an empty string; a newline at the very end adds
  // no line.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const float line_height = font.atlas->lineHeight() * s;
  // The block of lines is centred on the text's position.
  float top = std::round(centre.y + line_height * static_cast<float>(lines.size()) * 0.5f);
  ui_scratch_.clear();
  for (const std::string& line : lines) {
    // Each line is centred by its own measured width, and its left edge is rounded to a whole
    // pixel.
    const float left = std::round(centre.x - font.atlas->Measure(line) * s * 0.5f);
    for (const GlyphQuad& q : font.atlas->Layout(line)) {
      const float x0 = left + q.x0 * s, x1 = left + q.x1 * s;
      // Layout offsets count downwards from the top of the line, so they are subtracted in a space
      // where y runs up.
      const float y0 = top - q.y0 * s, y1 = top - q.y1 * s;
      ui_scratch_.insert(ui_scratch_.end(), {{{x0, y1}, {q.s0, q.t1}},
                                             {{x1, y1}, {q.s1, q.t1}},
                                             {{x1, y0}, {q.s1, q.t0}},
                                             {{x0, y1}, {q.s0, q.t1}},
                                             {{x1, y0}, {q.s1, q.t0}},
                                             {{x0, y0}, {q.s0, q.t0}}});
      ++stats_.glyphs;
    }
    top -= line_height;
  }
  // Text that yields no glyphs ends here, without an empty draw call.
  if (ui_scratch_.empty()) return;
  ui_.Set("uColor", color);
  ui_.Set("uCoverage", 1);
  ui_.Set("uRound", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, font.texture);
  glBindVertexArray(ui_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, ui_vbo_);
  // The glyphs of all lines go up in one buffer and are drawn with one call.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui_scratch_.size() * sizeof(UiVertex)),
               ui_scratch_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(ui_scratch_.size()));
}

// Draws a whole frame by itself, clear included, and advances frame_ so that font ages keep
// counting while messages are shown.
void GlRenderer::RenderMessage(const std::vector<std::string>& lines, int width, int height) {
  ++frame_;
  glViewport(0, 0, width, height);
  glClearColor(0.08f, 0.05f, 0.06f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  ui_.Use();
  ui_.Set("uScreen", Vector2(static_cast<float>(width), static_cast<float>(height)));
  ui_.Set("uTex", 0);
  // Long lines are broken at spaces to fit the window.
  const float px = std::clamp(static_cast<float>(width) / 30.0f, 12.0f, 28.0f);
  // DrawText asks for this same size below, so it finds this entry and does not evict the font
  // being measured with.
  FontEntry& font = FontAt(BakedSize(px));
  std::vector<std::string> wrapped;
  for (const std::string& line : lines) {
    std::string current;
    std::stringstream words(line);
    for (std::string w; words >> w;) {
      const std::string next = current.empty() ? w : current + " " + w;
      // A word wider than the limit stays whole on a line of its own, because an empty line
      // accepts any word.
      if (!current.empty() && font.atlas->Measure(next) > static_cast<float>(width) * 0.9f) {
        wrapped.push_back(current);
        current = w;
      } else {
        current = next;
      }
    }
    // Stores the last piece. An empty input line arrives here as an empty string and so keeps its
    // vertical space.
    wrapped.push_back(current);
  }
  const float lh = font.atlas->lineHeight() * 1.2f;
  float y = static_cast<float>(height) * 0.5f + lh * static_cast<float>(wrapped.size()) * 0.5f;
  for (const std::string& line : wrapped) {
    DrawText(line, {static_cast<float>(width) * 0.5f, y}, px, {1.0f, 0.85f, 0.8f, 1.0f});
    y -= lh;
  }
}

}  // namespace valdrek::frontend
