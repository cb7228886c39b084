/*
 * Turns a frame's passes and draw commands into OpenGL ES calls, and can send them to an offscreen
 * target whose pixels are read back. Create builds two programs, the streamed buffers and their
 * vertex arrays; Render then fills those buffers and walks the passes, finding meshes and textures
 * in caches keyed by instance ID. Uploads come before the first draw, because they change GL
 * bindings that GlState remembers during a frame. The destructor deletes the GL names, so the
 * context must still be current then.
 */
#include "engine/render/GlesBackend.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

#include "engine/core/Debug.h"
#include "engine/render/DriverMemory.h"
#include "engine/render/GlesEntries.h"
#include "engine/render/GlesShaders.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// The blend function is set again each time blending is turned on, so the result does not depend
// on the mode before.
void SetBlend(BlendMode blend) {
    switch (blend) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            break;
        case BlendMode::Transparent:
            glEnable(GL_BLEND);
            // Colour is source times alpha plus target times (1 - alpha), while alpha has its own
            // factors: source alpha 0.5 over target alpha 1 gives 0.5 + 1 * 0.5 = 1, so an opaque
            // target stays opaque.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            // Adds the source colour scaled by its alpha; the factors GL_ZERO and GL_ONE leave the
            // target's alpha as it was.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
    }
}

}  // namespace

// The constructor is private, so std::make_unique cannot reach it and the object is made with new.
// When Init fails part of the way, the unique_ptr runs the destructor, which frees whatever had
// been made by then.
std::unique_ptr<GlesBackend> GlesBackend::Create(std::string* error) {
    std::unique_ptr<GlesBackend> backend(new GlesBackend());
    if (!backend->Init(error))
        return nullptr;
    return backend;
}

// May return false at several points without cleaning up, since the destructor does that: names
// not yet generated are still 0, and GL ignores deletion of 0.
bool GlesBackend::Init(std::string* error) {
    programs_ = std::make_unique<Programs>();
    DriverMemoryScope driverMemory;
    Programs& p = *programs_;
    p.mesh = LinkProgram(gles_shaders::kMeshVertex, gles_shaders::kMeshFragment, error);
    if (p.mesh == 0)
        return false;
    p.dynamic = LinkProgram(gles_shaders::kDynamicVertex, gles_shaders::kDynamicFragment, error);
    if (p.dynamic == 0)
        return false;
    // A name the linked program does not use yields -1, and glUniform calls on location -1 are
    // silently ignored, so the locations need no check.
    p.meshViewProj = glGetUniformLocation(p.mesh, "u_viewProj");
    p.meshTex = glGetUniformLocation(p.mesh, "u_tex");
    p.meshLit = glGetUniformLocation(p.mesh, "u_lit");
    p.meshLightDir = glGetUniformLocation(p.mesh, "u_lightDir");
    p.meshLightColor = glGetUniformLocation(p.mesh, "u_lightColor");
    p.meshAmbSky = glGetUniformLocation(p.mesh, "u_ambSky");
    p.meshAmbGround = glGetUniformLocation(p.mesh, "u_ambGround");
    p.meshCamPos = glGetUniformLocation(p.mesh, "u_camPos");
    p.dynViewProj = glGetUniformLocation(p.dynamic, "u_viewProj");
    p.dynTex = glGetUniformLocation(p.dynamic, "u_tex");
    p.dynFont = glGetUniformLocation(p.dynamic, "u_font");

    // One opaque white texel, which TextureFor returns for a null texture, so a draw without a
    // texture still samples 1 in all four channels.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &dynamicVao_);
    glGenBuffers(1, &dynamicVbo_);
    glGenBuffers(1, &dynamicIbo_);
    // A vertex array records the element buffer binding and, for each attribute, the array buffer
    // bound at the time of glVertexAttribPointer. It must therefore be bound before the buffers,
    // and the buffers before the pointers.
    glBindVertexArray(dynamicVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicIbo_);
    const GLsizei stride = sizeof(DynVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(DynVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(DynVertex, u)));
    glEnableVertexAttribArray(2);
    // Bytes are normalised, so 255 reaches the shader as 1.0. The dynamic layout has the texture
    // point at location 1 and the colour at 2, the reverse of the mesh layout, so the two vertex
    // arrays cannot swap programs.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(DynVertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(DynVertex, mode)));

    // Merged meshes: world corners, drawn with the mesh program and one instance.
    glGenVertexArrays(1, &mergedVao_);
    glGenBuffers(1, &mergedVbo_);
    glGenBuffers(1, &mergedIbo_);
    glBindVertexArray(mergedVao_);
    glBindBuffer(GL_ARRAY_BUFFER, mergedVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mergedIbo_);
    const GLsizei worldStride = sizeof(WorldVertex);
    // Locations 0, 1 and 2 carry position, colour and texture point just as in MeshFor, so one
    // program serves both kinds. Only the colour's storage differs: four floats here, four
    // normalised bytes there.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, worldStride,
                          reinterpret_cast<void*>(offsetof(WorldVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, worldStride,
                          reinterpret_cast<void*>(offsetof(WorldVertex, r)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, worldStride,
                          reinterpret_cast<void*>(offsetof(WorldVertex, u)));
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Locations 3 to 8 hold the six vec4 of an instance, and a divisor of 1 advances them once per
    // copy instead of once per vertex. Their pointers are left to Render, which sets them before
    // each mesh draw.
    for (GLuint loc = 3; loc <= 8; ++loc) {
        glEnableVertexAttribArray(loc);
        glVertexAttribDivisor(loc, 1);
    }
    glBindVertexArray(0);
    // The error flag stays set until it is read, so one check at the end covers the calls above.
    if (glGetError() != GL_NO_ERROR) {
        if (error != nullptr)
            *error = "the GL context refused the drawing set-up";
        return false;
    }
    return true;
}

// Deletes through the entries by hand, because MeshEntry and TextureEntry hold plain GL names and
// free nothing themselves.
GlesBackend::~GlesBackend() {
    DriverMemoryScope driverMemory;
    EndOffscreen();
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m->vao);
        glDeleteBuffers(1, &m->vbo);
        glDeleteBuffers(1, &m->ibo);
    }
    for (auto& [id, t] : textures_)
        glDeleteTextures(1, &t->id);
    if (programs_) {
        glDeleteProgram(programs_->mesh);
        glDeleteProgram(programs_->dynamic);
    }
    glDeleteTextures(1, &whiteTexture_);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &dynamicVbo_);
    glDeleteBuffers(1, &dynamicIbo_);
    glDeleteVertexArrays(1, &dynamicVao_);
    glDeleteBuffers(1, &mergedVbo_);
    glDeleteBuffers(1, &mergedIbo_);
    glDeleteVertexArrays(1, &mergedVao_);
}

namespace {

// What the GL context was last told during one Render, so that a call repeating it is left out
// (a software driver checks its whole pipeline again after each change).
struct GlState {
    GLuint program = 0;
    GLuint vao = 0;
    // -1 matches no mode or flag, so the first request of a frame always reaches GL, whatever
    // state was left there. Program, vertex array and texture start at 0 instead, which works
    // because the draws ask for nonzero names.
    int blend = -1;
    int depthTest = -1;
    int depthWrite = -1;
    int cull = -1;
    int lit[2] = {-1, -1};  // per program: mesh, never the dynamic one
    GLint scissor[4] = {-1, -1, -1, -1};
    GLuint texture[2] = {0, 0};
    GLenum activeUnit = 0;

    void UseProgram(GLuint p) {
        if (program != p)
            glUseProgram(p);
        program = p;
    }
    void BindVertexArray(GLuint v) {
        if (vao != v)
            glBindVertexArray(v);
        vao = v;
    }
    void Blend(BlendMode mode) {
        if (blend != static_cast<int>(mode))
            SetBlend(mode);
        blend = static_cast<int>(mode);
    }
    // Test and write are tracked apart, but GL writes no depth while the test is off, whatever the
    // mask says. GL_LEQUAL lets a later draw at exactly the same depth cover an earlier one.
    void Depth(bool test, bool write) {
        if (depthTest != static_cast<int>(test)) {
            if (test) {
                glEnable(GL_DEPTH_TEST);
                glDepthFunc(GL_LEQUAL);
            } else {
                glDisable(GL_DEPTH_TEST);
            }
        }
        depthTest = static_cast<int>(test);
        if (depthWrite != static_cast<int>(write))
            glDepthMask(write ? GL_TRUE : GL_FALSE);
        depthWrite = static_cast<int>(write);
    }
    void CullBackFaces(bool on) {
        if (cull != static_cast<int>(on)) {
            if (on)
                glEnable(GL_CULL_FACE);
            else
                glDisable(GL_CULL_FACE);
        }
        cull = static_cast<int>(on);
    }
    void Scissor(GLint x, GLint y, GLsizei w, GLsizei h) {
        if (scissor[0] != x || scissor[1] != y || scissor[2] != w || scissor[3] != h)
            glScissor(x, y, w, h);
        scissor[0] = x;
        scissor[1] = y;
        scissor[2] = w;
        scissor[3] = h;
    }
    // Units 0 and 1 only, as the array has two slots. A texture already bound returns before the
    // active unit is touched, so activeUnit changes only together with a real bind.
    void BindTexture(int unit, GLuint id) {
        if (texture[unit] == id)
            return;
        GLenum wanted = GL_TEXTURE0 + static_cast<GLenum>(unit);
        if (activeUnit != wanted)
            glActiveTexture(wanted);
        activeUnit = wanted;
        glBindTexture(GL_TEXTURE_2D, id);
        texture[unit] = id;
    }
};

}  // namespace

// Expects the wanted framebuffer to be bound already: it draws to the default one or to the target
// of BeginOffscreen without choosing between them.
void GlesBackend::Render(const FrameData& frame) {
    // Runs on the 120th call, the 240th and so on. Collecting before PrepareResources means no GL
    // name is deleted between its lookup and its use in a draw.
    if (++renders_ % 120 == 0)
        CollectGarbage();
    // Fills both caches first, so that MeshFor and TextureFor in the draw loop just look up. An
    // upload there would bind vertex array 0 or another texture behind GlState's back, and the
    // next draw would skip a bind it needs.
    PrepareResources(frame);
    // Every mesh and texture of the frame is in place: from here on only driver calls.
    DriverMemoryScope driverMemory;
    stats_ = FrameStats{};
    stats_.passes = static_cast<int>(frame.passes.size());
    const Programs& p = *programs_;

    // Each glBufferData replaces the whole store, so the driver can hand out new memory instead of
    // waiting for draws still reading the last frame's data.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(frame.instances.size() * sizeof(InstanceData)),
                 frame.instances.empty() ? nullptr : frame.instances.data(), GL_STREAM_DRAW);
    // The element buffer binding belongs to the vertex array, so binding dynamicVao_ is what
    // directs the index upload below to dynamicIbo_. The array buffer binding is not part of it
    // and is set explicitly.
    glBindVertexArray(dynamicVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(frame.vertices.size() * sizeof(DynVertex)),
                 frame.vertices.empty() ? nullptr : frame.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(frame.indices.size() * sizeof(std::uint32_t)),
                 frame.indices.empty() ? nullptr : frame.indices.data(), GL_STREAM_DRAW);
    if (!frame.worldIndices.empty()) {
        glBindVertexArray(mergedVao_);
        glBindBuffer(GL_ARRAY_BUFFER, mergedVbo_);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(frame.worldVertices.size() * sizeof(WorldVertex)),
                     frame.worldVertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(frame.worldIndices.size() * sizeof(std::uint32_t)),
                     frame.worldIndices.data(), GL_STREAM_DRAW);
    }
    glBindVertexArray(0);

    // Starts empty in each Render, after the uploads have changed bindings, and matches the vertex
    // array 0 bound just above.
    GlState gl;
    // Meshes run clockwise seen from outside; the back is the other side.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_CULL_FACE);
    // The cache is set by hand to match the direct call; the active unit below is handled the same
    // way.
    gl.cull = 0;
    glEnable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);
    gl.activeUnit = GL_TEXTURE0;
    for (const RenderPass& pass : frame.passes) {
        GLint vx = static_cast<GLint>(pass.viewport.x);
        GLint vy = static_cast<GLint>(pass.viewport.y);
        GLsizei vw = static_cast<GLsizei>(pass.viewport.width);
        GLsizei vh = static_cast<GLsizei>(pass.viewport.height);
        glViewport(vx, vy, vw, vh);
        // glClear ignores the viewport but obeys the scissor, so this keeps a pass from clearing
        // pixels outside its own rectangle. It also undoes a narrower scissor left by the last
        // command of the pass before.
        gl.Scissor(vx, vy, vw, vh);
        GLbitfield clear = 0;
        if (pass.clearColor) {
            // glClear obeys the colour mask, and the previous pass left alpha writes off, so they
            // are opened here for the alpha of 1 to be stored.
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glClearColor(pass.background.r, pass.background.g, pass.background.b, 1.0f);
            clear |= GL_COLOR_BUFFER_BIT;
        }
        if (pass.clearDepth) {
            // The depth clear obeys the depth mask too, and the last command may have turned it
            // off. The cache is updated with it, or a later command wanting no depth writes could
            // be skipped as already set.
            glDepthMask(GL_TRUE);
            gl.depthWrite = 1;
            clear |= GL_DEPTH_BUFFER_BIT;
        }
        if (clear != 0)
            glClear(clear);
        // Alpha stays as cleared so that pictures read back opaque.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);

        // Per-pass values are sent once, when the first draw of each program needs them, and again
        // in the next pass, since the view and light may differ.
        bool meshUniforms = false;
        bool dynamicUniforms = false;
        // Commands run in list order, which blended draws depend on. With firstCmd 4 and cmdCount
        // 3 the pass draws commands 4, 5 and 6.
        for (int i = pass.firstCmd; i < pass.firstCmd + pass.cmdCount; ++i) {
            const DrawCmd& cmd = frame.cmds[static_cast<std::size_t>(i)];
            gl.Blend(cmd.blend);
            gl.Depth(cmd.depthTest, cmd.depthWrite);
            gl.CullBackFaces(cmd.cullBackFaces);
            if (cmd.scissor) {
                // Cuts the command's rectangle to the viewport. With a viewport from x 0 to 800, a
                // rectangle from 700 to 900 gives x0 = 700 and width 100; one starting at 900
                // gives 800 - 900 = -100, raised to 0 because glScissor rejects negative sizes and
                // a zero width draws nothing.
                float x0 = std::max(cmd.scissorRect.xMin(), pass.viewport.xMin());
                float y0 = std::max(cmd.scissorRect.yMin(), pass.viewport.yMin());
                float x1 = std::min(cmd.scissorRect.xMax(), pass.viewport.xMax());
                float y1 = std::min(cmd.scissorRect.yMax(), pass.viewport.yMax());
                gl.Scissor(static_cast<GLint>(x0), static_cast<GLint>(y0),
                           static_cast<GLsizei>(std::max(0.0f, x1 - x0)),
                           static_cast<GLsizei>(std::max(0.0f, y1 - y0)));
            } else {
                gl.Scissor(vx, vy, vw, vh);
            }
            gl.BindTexture(0, TextureFor(cmd.texture));
            if (cmd.kind == DrawKind::Dynamic) {
                if (cmd.indexCount == 0)
                    continue;
                gl.UseProgram(p.dynamic);
                if (!dynamicUniforms) {
                    glUniformMatrix4fv(p.dynViewProj, 1, GL_FALSE, pass.viewProjection.data());
                    // Samplers take unit numbers, not texture names: 0 for the picture and 1 for
                    // the font atlas, matching the BindTexture calls.
                    glUniform1i(p.dynTex, 0);
                    glUniform1i(p.dynFont, 1);
                    dynamicUniforms = true;
                }
                gl.BindTexture(1, TextureFor(cmd.fontAtlas));
                gl.BindVertexArray(dynamicVao_);
                // With an element buffer bound, the pointer argument is a byte offset into it:
                // firstIndex 30 gives 30 * 4 = 120.
                glDrawElements(GL_TRIANGLES, cmd.indexCount, GL_UNSIGNED_INT,
                               reinterpret_cast<void*>(static_cast<std::size_t>(cmd.firstIndex) *
                                                       sizeof(std::uint32_t)));
                stats_.drawCalls++;
                stats_.triangles += cmd.indexCount / 3;
                continue;
            }
            // Meshes, instanced or merged, through the mesh program.
            GLuint vao = 0;
            GLsizei count = 0;
            GLenum indexType = GL_UNSIGNED_INT;
            // Null means offset 0, right for a cached mesh, which is drawn whole from its own
            // index buffer. Merged commands share one buffer and set an offset below.
            const void* indices = nullptr;
            if (cmd.kind == DrawKind::Mesh) {
                MeshEntry* m = MeshFor(cmd.mesh);
                // An entry may have no indices, for instance when MeshFor dropped every triangle.
                if (m->indexCount == 0 || cmd.instanceCount == 0)
                    continue;
                vao = m->vao;
                count = m->indexCount;
                indexType = m->indexType;
            } else {
                if (cmd.indexCount == 0)
                    continue;
                vao = mergedVao_;
                count = cmd.indexCount;
                indices = reinterpret_cast<const void*>(static_cast<std::size_t>(cmd.firstIndex) *
                                                        sizeof(std::uint32_t));
            }
            gl.UseProgram(p.mesh);
            if (!meshUniforms) {
                glUniformMatrix4fv(p.meshViewProj, 1, GL_FALSE, pass.viewProjection.data());
                glUniform3f(p.meshLightDir, pass.lightDirection.x, pass.lightDirection.y,
                            pass.lightDirection.z);
                glUniform3f(p.meshLightColor, pass.lightColor.r, pass.lightColor.g,
                            pass.lightColor.b);
                glUniform3f(p.meshAmbSky, pass.ambientSky.r, pass.ambientSky.g, pass.ambientSky.b);
                glUniform3f(p.meshAmbGround, pass.ambientGround.r, pass.ambientGround.g,
                            pass.ambientGround.b);
                glUniform3f(p.meshCamPos, pass.cameraPosition.x, pass.cameraPosition.y,
                            pass.cameraPosition.z);
                glUniform1i(p.meshTex, 0);
                meshUniforms = true;
            }
            // Unlike the per-pass uniforms, this one may change between commands. Uniform values
            // stay with the program object, so the cached value holds across passes and program
            // switches.
            if (gl.lit[0] != static_cast<int>(cmd.lit))
                glUniform1i(p.meshLit, cmd.lit ? 1 : 0);
            gl.lit[0] = static_cast<int>(cmd.lit);
            gl.BindVertexArray(vao);
            // glVertexAttribPointer captures the buffer bound at this moment, so the instance
            // buffer must be bound after the vertex array and before the loop.
            glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
            const GLsizei stride = sizeof(InstanceData);
            // OpenGL ES 3.0 has no draw call with a first instance, so the six pointers are moved
            // to the command's first copy instead. For k = 2, location 5 reads 16 bytes starting
            // at base + 32.
            std::size_t base = static_cast<std::size_t>(cmd.firstInstance) * stride;
            for (GLuint k = 0; k < 6; ++k) {
                glVertexAttribPointer(3 + k, 4, GL_FLOAT, GL_FALSE, stride,
                                      reinterpret_cast<void*>(base + k * 16));
            }
            glDrawElementsInstanced(GL_TRIANGLES, count, indexType, indices, cmd.instanceCount);
            stats_.drawCalls++;
            stats_.instances += cmd.instanceCount;
            // Counts triangles over all copies: 36 indices drawn 10 times add 36 / 3 * 10 = 120.
            stats_.triangles += count / 3 * cmd.instanceCount;
        }
    }
    // Puts back full write masks and turns scissor and culling off, so a clear made after the
    // frame reaches the whole target.
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// Ends any earlier target first, so repeated calls do not leak one. The size is not kept; the
// caller passes it again to ReadPixels.
bool GlesBackend::BeginOffscreen(int width, int height, std::string* error) {
    EndOffscreen();
    if (!MakeOffscreenTarget(width, height)) {
        if (error != nullptr)
            *error = "the GPU cannot draw into an offscreen picture of " + std::to_string(width) +
                     "x" + std::to_string(height);
        // A refused target already has its names generated and its framebuffer bound, so it is
        // torn down like a working one.
        EndOffscreen();
        return false;
    }
    return true;
}

// Leaves the new framebuffer bound, which is what redirects later Render and ReadPixels calls. The
// framebuffer name comes first because EndOffscreen uses it to tell whether there is anything to
// free.
bool GlesBackend::MakeOffscreenTarget(int width, int height) {
    DriverMemoryScope driverMemory;
    glGenFramebuffers(1, &offscreenFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, offscreenFbo_);
    glGenRenderbuffers(1, &offscreenColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, offscreenColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              offscreenColor_);
    glGenRenderbuffers(1, &offscreenDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, offscreenDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              offscreenDepth_);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void GlesBackend::EndOffscreen() {
    if (offscreenFbo_ == 0)
        return;
    DriverMemoryScope driverMemory;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &offscreenFbo_);
    glDeleteRenderbuffers(1, &offscreenColor_);
    glDeleteRenderbuffers(1, &offscreenDepth_);
    // Zeroing the names makes a second call return at once, so the destructor can call this
    // whether or not a target is active.
    offscreenFbo_ = offscreenColor_ = offscreenDepth_ = 0;
}

std::vector<std::uint8_t> GlesBackend::ReadPixels(int width, int height) const {
    // Widened to size_t before multiplying, so a large picture does not overflow int. Both vectors
    // are allocated outside the driver memory scope, which covers only the GL calls.
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(width) * height * 4);
    {
        DriverMemoryScope driverMemory;
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glFinish();
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    }
    std::vector<std::uint8_t> topDown(bottomUp.size());
    std::size_t row = static_cast<std::size_t>(width) * 4;
    // GL returns the bottom row first, so rows are copied in reverse: with height 3, output row 0
    // comes from row 2, row 1 from row 1 and row 2 from row 0.
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row), row,
                    topDown.begin() + static_cast<std::ptrdiff_t>(y * row));
    return topDown;
}

}  // namespace engine
