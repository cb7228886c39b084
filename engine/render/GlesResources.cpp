// The GLES backend's uploads: meshes (with equal corners welded) and textures, made or
// refreshed when a frame uses them, and dropped once their objects are gone.
#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/core/Platform.h"
#include "engine/render/DriverMemory.h"
#include "engine/render/GlesBackend.h"
#include "engine/render/GlesEntries.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// The layout sent to the GPU: position at byte 0, colour at 12, texture point at 16. MeshFor
// describes it with the same offsets, so a change here must be carried through its attribute
// pointers.
struct MeshVertex {
    float x, y, z;
    std::uint8_t r, g, b, a;
    float u, v;
};
static_assert(sizeof(MeshVertex) == 24, "no padding: vertices compare and hash as bytes");

// Vertices are the same when their bytes are (as the driver would see them).
struct SameVertex {
    // Comparing bytes is stricter than comparing floats: 0.0 and -0.0 stay two vertices. It must
    // look at the same bytes as VertexHash, since equal keys have to hash alike.
    bool operator()(const MeshVertex& a, const MeshVertex& b) const {
        return std::memcmp(&a, &b, sizeof(MeshVertex)) == 0;
    }
};

// FNV-1a over the vertex's bytes.
struct VertexHash {
    std::size_t operator()(const MeshVertex& v) const {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&v);
        // Unsigned arithmetic wraps around by definition, which the hash relies on; where size_t
        // has 32 bits, the return keeps the low half.
        std::uint64_t hash = 14695981039346656037ull;
        for (std::size_t i = 0; i < sizeof(MeshVertex); ++i)
            hash = (hash ^ bytes[i]) * 1099511628211ull;
        return static_cast<std::size_t>(hash);
    }
};

}  // namespace

// Returns the mesh's cached GL entry, uploading it when it is new or out of date. The mesh must
// not be null. Entries sit behind unique_ptr, so the pointer stays good when the map grows, until
// CollectGarbage erases the entry.
GlesBackend::MeshEntry* GlesBackend::MeshFor(const Mesh* mesh) {
    auto& slot = meshes_[mesh->GetInstanceID()];
    // Version catches changed contents and life catches a different object under the same ID.
    // Either mismatch uploads again into the GL names the slot already has.
    if (slot && slot->version == mesh->version() && slot->life == mesh->life())
        return slot.get();
    if (!slot) {
        slot = std::make_unique<MeshEntry>();
        DriverMemoryScope driverMemory;
        glGenVertexArrays(1, &slot->vao);
        glGenBuffers(1, &slot->vbo);
        glGenBuffers(1, &slot->ibo);
    }
    slot->life = mesh->life();
    slot->version = mesh->version();
    // Corners with the same position, colour and texture point are sent once: flat shading
    // needs no split vertices, and fewer vertices means less work per drawn copy.
    bool hasColors = mesh->colors.size() == mesh->vertices.size();
    bool hasUv = mesh->uv.size() == mesh->vertices.size();
    // Clamps, then rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.5,
    // cut to 255. Colours that round to the same bytes can then be welded.
    auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    int count = mesh->vertexCount();
    std::vector<MeshVertex> vertices;
    vertices.reserve(mesh->vertices.size());
    // Maps each original vertex number to its welded one. Corners A, B, A leave vertices {A, B}
    // and remap {0, 1, 0}.
    std::vector<std::uint32_t> remap(mesh->vertices.size());
    std::unordered_map<MeshVertex, std::uint32_t, VertexHash, SameVertex> seen;
    seen.reserve(mesh->vertices.size());
    for (std::size_t i = 0; i < mesh->vertices.size(); ++i) {
        const Vector3& p = mesh->vertices[i];
        // A colour or texture point array whose length differs from the vertex count is ignored as
        // a whole, giving white or (0, 0).
        Color c = hasColors ? mesh->colors[i] : Color::white();
        Vector2 uv = hasUv ? mesh->uv[i] : Vector2::zero();
        MeshVertex v{p.x, p.y, p.z, byte(c.r), byte(c.g), byte(c.b), byte(c.a), uv.x, uv.y};
        // The size before the push is the index a new vertex will get; for a repeated one,
        // try_emplace keeps the earlier index.
        auto [it, added] = seen.try_emplace(v, static_cast<std::uint32_t>(vertices.size()));
        if (added)
            vertices.push_back(v);
        remap[i] = it->second;
    }
    // Indices out of range would read past the buffer: drop such triangles.
    std::vector<std::uint32_t> indices;
    indices.reserve(mesh->triangles.size());
    // One or two indices left over at the end are ignored: with 7 indices, t takes 0 and 3, and 6
    // + 2 < 7 fails.
    for (std::size_t t = 0; t + 2 < mesh->triangles.size(); t += 3) {
        int a = mesh->triangles[t], b = mesh->triangles[t + 1], c = mesh->triangles[t + 2];
        // Checked in the original numbering, before the values are used to index remap.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count)
            continue;
        indices.insert(indices.end(), {remap[a], remap[b], remap[c]});
    }
    slot->indexCount = static_cast<GLsizei>(indices.size());
    // Decided on the welded count. At 65535 vertices the highest index is 65534, so 65535 is never
    // used; that value is the 16-bit primitive restart marker, which WebGL2 always honours.
    const bool shortIndices = vertices.size() <= 65535;
    std::vector<std::uint16_t> small;
    if (shortIndices)
        small.assign(indices.begin(), indices.end());

    DriverMemoryScope driverMemory;
    // Bound before the index buffer, because the vertex array records that binding and Render
    // binds only the vertex array to draw.
    glBindVertexArray(slot->vao);
    glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->ibo);
    if (shortIndices) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(small.size() * sizeof(std::uint16_t)), small.data(),
                     GL_STATIC_DRAW);
        slot->indexType = GL_UNSIGNED_SHORT;
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        slot->indexType = GL_UNSIGNED_INT;
    }
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, r)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, u)));
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (GLuint loc = 3; loc <= 8; ++loc) {
        glEnableVertexAttribArray(loc);
        glVertexAttribDivisor(loc, 1);
    }
    // Unbound so that a later element buffer bind cannot alter this mesh's vertex array.
    glBindVertexArray(0);
    return slot.get();
}

// Returns the GL name for a texture, uploading when its version or life differs from the entry's.
// Filter and wrap modes are applied only during an upload. An upload leaves the texture bound on
// the active unit, which is why Render prepares textures before it starts tracking binds.
unsigned GlesBackend::TextureFor(const Texture2D* texture) {
    if (texture == nullptr)
        return whiteTexture_;
    auto& slot = textures_[texture->GetInstanceID()];
    if (slot && slot->version == texture->version() && slot->life == texture->life())
        return slot->id;
    // New storage is needed only for a new entry, size or format; otherwise the pixels are
    // overwritten in place. This has to be worked out before the slot's fields are updated below,
    // or it would compare the texture with itself.
    bool fresh = !slot || slot->width != texture->width() || slot->height != texture->height() ||
                 slot->format != texture->format();
    if (!slot)
        slot = std::make_unique<TextureEntry>();
    DriverMemoryScope driverMemory;
    if (slot->id == 0)
        glGenTextures(1, &slot->id);
    slot->life = texture->life();
    slot->version = texture->version();
    slot->width = texture->width();
    slot->height = texture->height();
    slot->format = texture->format();
    glBindTexture(GL_TEXTURE_2D, slot->id);
    // Rows are tightly packed. A one-channel row 3 pixels wide has 3 bytes, while GL's default
    // alignment of 4 would step 4 bytes to the next.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    bool alpha = texture->format() == TextureFormat::Alpha8;
    // WebGL2 has no texture swizzle: there one channel is spread to white with that alpha here.
    bool swizzle = alpha && !platform::kBrowser;
    bool spread = alpha && !swizzle;
    GLenum internal = swizzle ? GL_R8 : GL_RGBA8;
    GLenum format = swizzle ? GL_RED : GL_RGBA;
    const std::uint8_t* pixels = texture->pixels().data();
    if (spread) {
        const auto& one = texture->pixels();
        // Each source byte becomes four: 128 turns into 255, 255, 255, 128. The buffer is a
        // member, so its memory is reused by later uploads.
        spread_.resize(one.size() * 4);
        for (std::size_t i = 0; i < one.size(); ++i) {
            spread_[i * 4] = spread_[i * 4 + 1] = spread_[i * 4 + 2] = 255;
            spread_[i * 4 + 3] = one[i];
        }
        pixels = spread_.data();
    }
    if (fresh)
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), texture->width(),
                     texture->height(), 0, format, GL_UNSIGNED_BYTE, pixels);
    else
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture->width(), texture->height(), format,
                        GL_UNSIGNED_BYTE, pixels);
    if (swizzle) {
        // One channel reads as white with that alpha.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
    bool point = texture->filterMode == FilterMode::Point;
    // The upload writes level 0 only, so the smaller levels are rebuilt each time. Without them
    // the minifying filter must not be a mipmap one, or GL treats the texture as incomplete;
    // point-filtered and one-channel textures therefore use plain filters.
    bool mips = !point && !alpha;
    if (mips)
        glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    point ? GL_NEAREST : (mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    GLint wrap = texture->wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return slot->id;
}

// The entry shares ownership of the life record, so the alive flag can still be read after the
// object itself is gone. GL names are deleted before the erase, since the entry's own destruction
// would not free them.
void GlesBackend::CollectGarbage() {
    DriverMemoryScope driverMemory;
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second->life && !it->second->life->alive) {
            glDeleteVertexArrays(1, &it->second->vao);
            glDeleteBuffers(1, &it->second->vbo);
            glDeleteBuffers(1, &it->second->ibo);
            // erase returns the next entry, so the iterator advances here or in the else branch,
            // never in both.
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->life && !it->second->life->alive) {
            glDeleteTextures(1, &it->second->id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// Calls the lookups only for their caching effect and drops the results. It covers every command
// in the frame, including ones Render will skip for having no indices; merged commands need just
// their texture, as Render streams their geometry.
void GlesBackend::PrepareResources(const FrameData& frame) {
    for (const DrawCmd& cmd : frame.cmds) {
        TextureFor(cmd.texture);
        if (cmd.kind == DrawKind::Mesh)
            MeshFor(cmd.mesh);
        else if (cmd.kind == DrawKind::Dynamic)
            TextureFor(cmd.fontAtlas);
    }
}

}  // namespace engine
