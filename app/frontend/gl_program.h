#pragma once
// GlProgram: a linked vertex and fragment shader with its uniform locations looked up once.
#include <map>
#include <string>

#include <epoxy/gl.h>

#include "engine/core/math.h"

namespace valdrek::frontend {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links; false with the driver's message in `error`.
  bool Build(const char* label, const char* vertex, const char* fragment, std::string& error);
  void Use() const { glUseProgram(id_); }
  GLint Uniform(const char* name);

  void Set(const char* name, int v) { glUniform1i(Uniform(name), v); }
  void Set(const char* name, float v) { glUniform1f(Uniform(name), v); }
  void Set(const char* name, Vector2 v) { glUniform2f(Uniform(name), v.x, v.y); }
  void Set(const char* name, Vector3 v) { glUniform3f(Uniform(name), v.x, v.y, v.z); }
  void Set(const char* name, Vector4 v) { glUniform4f(Uniform(name), v.x, v.y, v.z, v.w); }
  void Set(const char* name, const Matrix4& m);
  void Set(const char* name, const glm::mat3& m);

 private:
  GLuint id_ = 0;
  std::map<std::string, GLint> uniforms_;
};

}  // namespace valdrek::frontend
