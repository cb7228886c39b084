#pragma once

#include <GLES3/gl3.h>

#include <string>

namespace engine {

namespace gles_shaders {
// Lit, instanced meshes: per-vertex position, colour and texture point; per-copy placement,
// tint, emission and texture offset.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Sprites, text, particles, trails and lines built each frame.
extern const char* const kDynamicVertex;
extern const char* const kDynamicFragment;
}  // namespace gles_shaders

// Compiles and links a vertex and a fragment shader; 0 (and `error` says why) when either
// does not compile or they do not link.
GLuint LinkProgram(const char* vertexSource, const char* fragmentSource, std::string* error);

}  // namespace engine
