#pragma once

// The GLES backend's records of what it keeps in the driver: shared by its drawing and its
// resource uploads.

#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "engine/render/GlesBackend.h"
#include "engine/render/Texture2D.h"

namespace engine {

struct GlesBackend::Programs {
    GLuint mesh = 0;
    GLint meshViewProj = -1, meshTex = -1, meshLit = -1, meshLightDir = -1, meshLightColor = -1,
          meshAmbSky = -1, meshAmbGround = -1, meshCamPos = -1;
    GLuint dynamic = 0;
    GLint dynViewProj = -1, dynTex = -1, dynFont = -1;
};

struct GlesBackend::MeshEntry {
    std::shared_ptr<const ObjectLife> life;
    std::uint64_t version = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    GLenum indexType = GL_UNSIGNED_INT;
};

struct GlesBackend::TextureEntry {
    std::shared_ptr<const ObjectLife> life;
    std::uint64_t version = 0;
    GLuint id = 0;
    int width = 0, height = 0;
    TextureFormat format = TextureFormat::RGBA32;
};

}  // namespace engine
