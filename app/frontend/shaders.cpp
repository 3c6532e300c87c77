/*
 * Holds the GLSL text of the frontend's shaders as string constants; nothing is compiled here. One
 * mesh vertex shader feeds five fragment shaders (lit, planet, atmosphere, rings, unlit), which
 * share their inputs and two helper functions through a macro. The strip and interface pairs stand
 * on their own. The outputs of a vertex shader must keep the names and types its fragment shaders
 * declare as inputs, or the program will not link.
 */
#include "app/frontend/shaders.h"

namespace valdrek::frontend::shaders {

// The world position is kept apart from the projected one because the fragment shaders measure the
// view direction from it. Normals have their own matrix, as a stretched model would tilt them if
// they went through uModel. vLocal is the untransformed position, so patterns drawn from it stay
// fixed to the model as it moves and turns.
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vLocal;
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
  vColor = aColor;
  vLocal = aPos;
  gl_Position = uViewProj * world;
}
)";

// Neighbouring string literals join into one, so each shader is its version line, this block and
// its own main. The version line must stay in front, since GLSL accepts nothing but comments and
// blanks before it. Albedo scales the coordinate by xy, then shifts it by zw: 0.5 with a scale of
// 2 and a shift of 0.1 samples at 1.1. Normal restores unit length, which interpolation between
// vertices loses.
#define VALDREK_MESH_INPUTS                                                           \
  "in vec3 vWorld;\n"                                                                 \
  "in vec3 vNormal;\n"                                                                \
  "in vec2 vUv;\n"                                                                    \
  "in vec4 vColor;\n"                                                                 \
  "in vec3 vLocal;\n"                                                                 \
  "uniform vec4 uColor;\n"                                                            \
  "uniform sampler2D uMainTex;\n"                                                     \
  "uniform vec4 uMainTexST;\n"                                                        \
  "uniform vec3 uLightDir;\n"                                                         \
  "uniform vec3 uEye;\n"                                                              \
  "out vec4 fragColor;\n"                                                             \
  "vec4 Albedo() { return uColor * vColor * texture(uMainTex, vUv * uMainTexST.xy + " \
  "uMainTexST.zw); }\n"                                                               \
  "vec3 Normal() { return normalize(vNormal); }\n"

const char* const kLitFragment = "#version 330 core\n" VALDREK_MESH_INPUTS R"(
void main() {
  vec4 albedo = Albedo();
  vec3 n = Normal();
  vec3 l = normalize(uLightDir);
  vec3 v = normalize(uEye - vWorld);
  float diffuse = max(dot(n, l), 0.0);
  float spec = pow(max(dot(reflect(-l, n), v), 0.0), 24.0) * 0.25;
  vec3 lit = albedo.rgb * (0.38 + 0.72 * diffuse) + vec3(spec);
  fragColor = vec4(lit, albedo.a);
}
)";

// The light wraps past the edge of day: at ndl = 0 smoothstep still gives about 0.10, and it
// reaches zero only at -0.25. The rim fades out at ndl = -0.3, so the night side has none. Alpha
// is fixed at 1, so the material's alpha has no effect here.
const char* const kPlanetFragment = "#version 330 core\n" VALDREK_MESH_INPUTS R"(
void main() {
  vec4 albedo = Albedo();
  vec3 n = Normal();
  vec3 l = normalize(uLightDir);
  vec3 v = normalize(uEye - vWorld);
  // Latitude bands give the sphere some surface.
  float band = 0.92 + 0.08 * sin(vLocal.y * 38.0 + sin(vLocal.x * 11.0) * 1.5);
  float ndl = dot(n, l);
  float diffuse = smoothstep(-0.25, 1.0, ndl);
  float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * max(ndl + 0.3, 0.0);
  vec3 lit = albedo.rgb * band * (0.1 + 1.0 * diffuse) + vec3(0.35, 0.45, 0.6) * rim;
  fragColor = vec4(lit, 1.0);
}
)";

// The glow is 0 where the shell faces the eye and 1 at its outline. Sunlit reaches 0 only well
// into the night side, at a dot product of about -0.83. An albedo alpha of 0 still leaves 0.35 of
// the glow; alpha strengthens it from there.
const char* const kAtmosphereFragment = "#version 330 core\n" VALDREK_MESH_INPUTS R"(
void main() {
  vec3 n = Normal();
  vec3 v = normalize(uEye - vWorld);
  float facing = dot(n, v);
  if (facing < 0.0) discard;  // the far side of the shell
  vec3 l = normalize(uLightDir);
  float sunlit = clamp(dot(n, l) * 0.6 + 0.5, 0.0, 1.0);
  float glow = pow(1.0 - facing, 2.2);
  vec4 albedo = Albedo();
  fragColor = vec4(albedo.rgb * (0.4 + 0.9 * sunlit), clamp(glow * sunlit * (0.35 + albedo.a * 2.0), 0.0, 1.0));
}
)";

// r is 0 at the centre and 1 at the disc's edge: a point 0.4 from the centre has r = 0.8 and t =
// 0.18 / 0.38, about 0.47. The two sines keep bands between 0.1 and 1. The absolute value lights
// both faces of the thin disc alike.
const char* const kRingsFragment = "#version 330 core\n" VALDREK_MESH_INPUTS R"(
void main() {
  // The disc has radius 0.5 in its own space; the rings fill the outer part of it.
  float r = length(vLocal.xz) * 2.0;
  if (r < 0.62 || r > 1.0) discard;
  float t = (r - 0.62) / 0.38;
  float bands = 0.55 + 0.3 * sin(t * 31.0) + 0.15 * sin(t * 83.0);
  float edge = smoothstep(0.0, 0.06, t) * smoothstep(1.0, 0.9, t);
  vec4 albedo = Albedo();
  vec3 n = Normal();
  float diffuse = abs(dot(n, normalize(uLightDir)));
  fragColor = vec4(albedo.rgb * (0.45 + 0.6 * diffuse), albedo.a * 0.8 * bands * edge);
}
)";

// Leaves the light and eye uniforms unused, so the GLSL compiler may drop them and a lookup of
// their locations may give -1.
const char* const kUnlitFragment = "#version 330 core\n" VALDREK_MESH_INPUTS R"(
void main() { fragColor = Albedo(); }
)";

#undef VALDREK_MESH_INPUTS

// Positions arrive in world space, so there is no model matrix. Without a normal, the coordinate
// sits at location 1 and the colour at 2, so a mesh's vertex layout does not fit this shader.
const char* const kStripVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// The round mask uses vUv before uMainTexST is applied, so scrolling the texture does not move the
// dot; the quad's coordinates must span 0 to 1. Discarded fragments write neither colour nor
// depth.
const char* const kStripFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform vec4 uMainTexST;
uniform int uRound;  // billboards: a soft round dot
out vec4 fragColor;
void main() {
  vec4 c = uColor * vColor * texture(uMainTex, vUv * uMainTexST.xy + uMainTexST.zw);
  if (uRound != 0) c.a *= smoothstep(1.0, 0.4, length(vUv * 2.0 - 1.0));
  if (c.a <= 0.003) discard;
  fragColor = c;
}
)";

// Maps pixels to clip space with the origin at the bottom left and y upward: on a 540x960 screen,
// (0, 0) becomes (-1, -1) and (270, 480) becomes (0, 0).
const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
uniform vec2 uScreen;
out vec2 vUv;
void main() {
  vUv = aUv;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// For the disc, vUv must run from 0 to 1 over the quad, and uFill turns it into pixels. In a 40x40
// quad r is 20: alpha is full up to 19.5 pixels from the centre, half at 20 and gone at 20.5. An
// oblong quad takes its radius from the shorter side.
const char* const kUiFragment = R"(#version 330 core
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform int uCoverage;  // 1: the texture is a font's coverage in its red channel
uniform int uRound;     // 1: a disc inscribed in the quad, edge smoothed over a pixel
uniform vec2 uFill;     // the quad's size in pixels
out vec4 fragColor;
void main() {
  vec4 t = texture(uTex, vUv);
  fragColor = uCoverage != 0 ? vec4(uColor.rgb, uColor.a * t.r) : uColor * t;
  if (uRound != 0) {
    float r = min(uFill.x, uFill.y) * 0.5;
    float d = length((vUv - 0.5) * uFill);
    fragColor.a *= clamp(r - d + 0.5, 0.0, 1.0);
  }
}
)";

}  // namespace valdrek::frontend::shaders
