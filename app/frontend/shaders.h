#pragma once
// GLSL 3.30 sources of the frontend's shaders.
namespace valdrek::frontend::shaders {

// Meshes: world position, normal, texture coordinate, vertex colour.
extern const char* const kMeshVertex;
// Lit surfaces (ships, pieces, debris): material colour x texture x vertex colour, lit by
// the sun.
extern const char* const kLitFragment;
// The planet's body: a lit sphere with a soft terminator and a rim toward the sun.
extern const char* const kPlanetFragment;
// The atmosphere: a glow at the sphere's rim, brighter on the sunlit side.
extern const char* const kAtmosphereFragment;
// The planet's rings on a disc: bands between an inner and outer radius, lit by the sun.
extern const char* const kRingsFragment;
// Unlit surfaces.
extern const char* const kUnlitFragment;
// Strips and billboards built on the CPU in world space: position, coordinate, colour.
extern const char* const kStripVertex;
extern const char* const kStripFragment;
// Interface quads in screen pixels; fonts are coverage textures.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace valdrek::frontend::shaders
