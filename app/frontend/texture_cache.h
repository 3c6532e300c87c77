#pragma once
// TextureCache: GL textures by resource name, read from PNG files in the content folder
// ("assets/textures/beam" is assets/textures/beam.png, and a bare "beam" means the same).
// A name without a file, or no name, is plain white, so a material's colour still shows; so
// is a name that leads out of the content folder (the content path check), with one line.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include <epoxy/gl.h>

namespace valdrek::frontend {

// The PNG file a texture or sprite name reads, or none (with `problem` set) when the name
// leads out of the content folder.
std::optional<std::filesystem::path> TextureFile(const std::filesystem::path& root,
                                                 const std::string& name, std::string& problem);

class TextureCache {
 public:
  explicit TextureCache(std::filesystem::path content_root);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  GLuint White() const { return white_; }
  GLuint Get(const std::string& name);

 private:
  std::filesystem::path root_;
  GLuint white_ = 0;
  std::map<std::string, GLuint> textures_;
};

}  // namespace valdrek::frontend
