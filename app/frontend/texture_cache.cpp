/*
 * Maps resource names to GL textures, loading each PNG on the first Get and answering later calls
 * from a map. TextureFile turns a name into a path and refuses one that fails the content path
 * check. Construction, Get and destruction all make GL calls, so the context must be current
 * throughout.
 */
#include "app/frontend/texture_cache.h"

#include <stb_image.h>

#include <cstdio>

#include "engine/content/content_path.h"

namespace valdrek::frontend {

std::optional<std::filesystem::path> TextureFile(const std::filesystem::path& root,
                                                 const std::string& name, std::string& problem) {
  // Only a name without a slash gets the folder prefix: "ui/icon" becomes ui/icon.png directly
  // under the root.
  const std::string path =
      (name.find('/') != std::string::npos ? name : "assets/textures/" + name) + ".png";
  const std::filesystem::path file = root / path;
  problem = ContentPathProblem(root, path, file);
  if (!problem.empty()) return std::nullopt;
  return file;
}

TextureCache::TextureCache(std::filesystem::path content_root) : root_(std::move(content_root)) {
  const unsigned char white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

TextureCache::~TextureCache() {
  // Names that failed to load map to white_, which is deleted once, after the loop.
  for (auto& [name, id] : textures_)
    if (id != white_) glDeleteTextures(1, &id);
  glDeleteTextures(1, &white_);
}

GLuint TextureCache::Get(const std::string& name) {
  if (name.empty()) return white_;
  if (auto it = textures_.find(name); it != textures_.end()) return it->second;
  GLuint id = white_;
  std::string problem;
  const std::optional<std::filesystem::path> file = TextureFile(root_, name, problem);
  int w = 0, h = 0, n = 0;
  // A name that leads out of the content folder is refused like a missing file, once.
  if (!file) {
    std::fprintf(stderr, "valdrek: %s: texture '%s' %s; drawn plain\n", root_.c_str(), name.c_str(),
                 problem.c_str());
  } else if (unsigned char* pixels = stbi_load(file->c_str(), &w, &h, &n, 4)) {
    // The 4 passed to stbi_load makes the pixels RGBA whatever the file holds, matching the upload
    // format; n is the file's own channel count.
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Beams and bolts scroll their texture: it repeats.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    stbi_image_free(pixels);
  }
  // Failures are stored too, as white_, so a bad name is not tried or reported on every call.
  textures_.emplace(name, id);
  return id;
}

}  // namespace valdrek::frontend
