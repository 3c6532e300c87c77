/*
 * Compiles and links a shader pair, then feeds its uniforms by name through a cache of locations.
 * Build has to succeed before Use, and Use has to come before Set, because the glUniform calls
 * write to the program in use.
 */
#include "app/frontend/gl_program.h"

#include <glm/gtc/type_ptr.hpp>

namespace valdrek::frontend {

namespace {
// Returns 0 on failure, which is never a valid shader name, with the driver's log in error.
GLuint CompileStage(GLenum stage, const char* source, std::string& error) {
  GLuint s = glCreateShader(stage);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (ok == 0) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

GlProgram::~GlProgram() {
  if (id_ != 0) glDeleteProgram(id_);
}

bool GlProgram::Build(const char* label, const char* vertex, const char* fragment,
                      std::string& error) {
  std::string stage_error;
  GLuint vs = CompileStage(GL_VERTEX_SHADER, vertex, stage_error);
  // Skipped when the vertex stage failed, so the error describes the first failing stage.
  GLuint fs = vs != 0 ? CompileStage(GL_FRAGMENT_SHADER, fragment, stage_error) : 0;
  if (vs == 0 || fs == 0) {
    if (vs != 0) glDeleteShader(vs);
    error = std::string(label) + " shader: " + stage_error;
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // GL only marks an attached shader for deletion, so the linked program is unaffected.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (ok == 0) {
    char log[2048] = {};
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    error = std::string(label) + " shader: " + log;
    return false;
  }
  return true;
}

// A name the program lacks gives -1, which is cached too; glUniform calls silently ignore it.
GLint GlProgram::Uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  const GLint loc = glGetUniformLocation(id_, name);
  uniforms_.emplace(name, loc);
  return loc;
}

void GlProgram::Set(const char* name, const Matrix4& m) {
  // No transpose is needed: glm stores matrices by column, as GL expects.
  glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

void GlProgram::Set(const char* name, const glm::mat3& m) {
  glUniformMatrix3fv(Uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace valdrek::frontend
