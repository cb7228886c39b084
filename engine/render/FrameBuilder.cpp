/*
 * Turns the meshes and loose triangles added during a pass into draw commands in frame_. Opaque
 * meshes outside the overlay gather in batches by mesh, texture and state; the rest become items.
 * EndPass writes the batches first, small ones merged into world-space geometry, then the items,
 * joining neighbours whose state agrees. Calls run BeginFrame, then BeginPass, the additions and
 * EndPass for each pass, with dynamic geometry between BeginDynamic and EndDynamic. Dynamic
 * vertices go straight to frame_, while instances and indices wait for EndPass, since a command
 * needs its own in one contiguous range.
 */
#include "engine/render/FrameBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {

void StoreColor(float out[4], Color c) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}

// Copies what the draw needs out of the material and the block, so changing either afterwards does
// not alter an instance already added. Without a material the mesh is white, does not glow and
// keeps its texture coordinates.
void FillInstance(InstanceData& d, const Matrix4x4& model, const Material* material,
                  const MaterialPropertyBlock* block) {
    for (int c = 0; c < 4; ++c) {
        // The matrix is indexed column first, the instance holds rows. The fourth row is not
        // stored, so a placement has to be affine; the translation ends up in element 3 of each
        // row.
        d.row0[c] = model.m[c][0];
        d.row1[c] = model.m[c][1];
        d.row2[c] = model.m[c][2];
    }
    Color main = material != nullptr ? material->color() : Color::white();
    Color emission = material != nullptr ? material->emissionColor() : Color::black();
    // A block overrides only the colours it sets; the others still come from the material. Texture
    // scale and offset are taken from the material alone.
    if (block != nullptr) {
        if (const Color* c = block->mainColor())
            main = *c;
        if (const Color* c = block->emissionColor())
            emission = *c;
    }
    StoreColor(d.color, main);
    StoreColor(d.emission, emission);
    Vector2 scale = material != nullptr ? material->mainTextureScale() : Vector2::one();
    Vector2 offset = material != nullptr ? material->mainTextureOffset() : Vector2::zero();
    d.uvScaleOffset[0] = scale.x;
    d.uvScaleOffset[1] = scale.y;
    d.uvScaleOffset[2] = offset.x;
    d.uvScaleOffset[3] = offset.y;
}

}  // namespace

// Covers the same fields that tell batches apart. The two flags land in different bits, so that
// the four variants of one mesh and texture start from different hashes.
std::size_t FrameBuilder::BatchKeyHash::operator()(const BatchKey& k) const {
    std::size_t h = std::hash<const void*>()(k.mesh);
    h ^= std::hash<const void*>()(k.texture) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h ^ static_cast<std::size_t>(k.lit) ^ (static_cast<std::size_t>(k.cullBackFaces) << 1);
}

FrameBuilder::FrameBuilder(FrameData& frame) : frame_(frame) {}

FrameBuilder::~FrameBuilder() = default;

// Resets the builder's own state only; the lists of frame_ are not emptied here.
void FrameBuilder::BeginFrame(const BatchingOptions& options) {
    options_ = options;
    pages_.BeginFrame();
    // Corners of meshes that are gone are let go now and then.
    if (++frames_ % 600 == 0) {
        // The life record is shared with the mesh and outlives it, so it can be asked without
        // touching the mesh. The erase returns the next valid iterator, hence no increment in the
        // loop header.
        for (auto it = mergeSources_.begin(); it != mergeSources_.end();)
            it = it->second.life->alive ? std::next(it) : mergeSources_.erase(it);
    }
}

void FrameBuilder::BeginPass(const RenderPass& pass, const RenderView& view) {
    pass_ = pass;
    view_ = view;
    inPass_ = true;
    // Raising the stamp empties the whole batch table at once, as a slot counts as filled only
    // when its stamp equals the current one. Stamp 0 is kept for slots that were never filled.
    if (++batchStamp_ == 0) {  // wrapped: no slot may look filled
        for (BatchSlot& slot : batchTable_)
            slot.stamp = 0;
        batchStamp_ = 1;
    }
    batchCount_ = 0;
    items_.clear();
    itemInstances_.clear();
    itemIndices_.clear();
    clip_ = false;
    // Frustum planes of the view-projection (rows combined), normalized.
    const Matrix4x4& m = view.viewProjection;
    for (int i = 0; i < 3; ++i) {
        for (int s = 0; s < 2; ++s) {
            float* p = planes_[i * 2 + s];
            float sign = s == 0 ? 1.0f : -1.0f;
            // A point is inside the clip volume when -w <= x <= w, and likewise for y and z, so
            // row 3 plus row i and row 3 minus row i give the two planes of an axis. Inside is the
            // non-negative side of each.
            for (int c = 0; c < 4; ++c)
                p[c] = m.at(3, c) + sign * m.at(i, c);
            // Dividing by the length of the normal turns the plane value into a distance in world
            // units, which IsVisible compares with a radius. A degenerate plane is left as it is
            // rather than divided by zero.
            float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
            if (len > 0.0f)
                for (int c = 0; c < 4; ++c)
                    p[c] /= len;
        }
    }
}

// Returns the index in batches_ for the key, starting an empty batch when the pass has none yet.
// The index stays valid for the whole pass, but a reference into batches_ may not survive the next
// call, since the vector can grow.
int FrameBuilder::FindBatch(const BatchKey& key) {
    // Open addressing over slots stamped with the pass: nothing to free or allocate per pass.
    if (batchTable_.size() < 2 * static_cast<std::size_t>(batchCount_ + 1)) {
        // The table is kept at most half full, so that every probe reaches a free slot and ends.
        // Its size starts at 64 and doubles, staying a power of two as the masks need: with 32
        // batches present the next call wants 66 slots and grows it to 128.
        batchTable_.assign(std::max<std::size_t>(64, batchTable_.size() * 2), BatchSlot{});
        const std::size_t mask = batchTable_.size() - 1;
        // The new table is blank, so the batches of this pass are entered again under their old
        // indices. Their keys are known to differ, and the first free slot will do.
        for (int i = 0; i < batchCount_; ++i) {
            std::size_t h = BatchKeyHash()(batches_[static_cast<std::size_t>(i)].key) & mask;
            while (batchTable_[h].stamp == batchStamp_)
                h = (h + 1) & mask;
            batchTable_[h] = {batches_[static_cast<std::size_t>(i)].key, i, batchStamp_};
        }
    }
    const std::size_t mask = batchTable_.size() - 1;
    std::size_t h = BatchKeyHash()(key) & mask;
    while (batchTable_[h].stamp == batchStamp_) {
        if (batchTable_[h].key == key)
            return batchTable_[h].index;
        h = (h + 1) & mask;
    }
    // Batches of earlier passes are reused: clearing the instances keeps their memory, and
    // batchCount_ alone says how many entries belong to this pass.
    if (batchCount_ == static_cast<int>(batches_.size()))
        batches_.emplace_back();
    Batch& batch = batches_[static_cast<std::size_t>(batchCount_)];
    batch.key = key;
    batch.instances.clear();
    batchTable_[h] = {key, batchCount_, batchStamp_};
    return batchCount_++;
}

bool FrameBuilder::IsVisible(Vector3 c, float radius) const {
    if (view_.overlay)
        return true;
    for (const auto& p : planes_) {
        // The sphere is dropped only when it lies wholly behind one plane. One near a corner of
        // the frustum may pass although it is outside, which costs a draw but never loses a
        // visible mesh.
        if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -radius)
            return false;
    }
    return true;
}

// Gives a sphere that encloses the mesh's box after placement. The box's half diagonal is
// stretched by the longest axis of the matrix: a scale of (1, 2, 3) triples the radius, so the
// sphere may be too large under uneven scale but not too small.
void FrameBuilder::WorldSphere(const Mesh& mesh, const Matrix4x4& model, Vector3* center,
                               float* radius) {
    const Bounds& b = mesh.bounds();
    *center = model.MultiplyPoint3x4(b.center);
    // The longest axis: one root of the largest square is the largest of the roots.
    float scale =
        std::sqrt(std::max({Vector3(model.m[0][0], model.m[0][1], model.m[0][2]).sqrMagnitude(),
                            Vector3(model.m[1][0], model.m[1][1], model.m[1][2]).sqrMagnitude(),
                            Vector3(model.m[2][0], model.m[2][1], model.m[2][2]).sqrMagnitude()}));
    *radius = b.extents.magnitude() * scale;
}

// Sorts a visible mesh into a batch or an item. The mesh and its texture are kept as pointers and
// the mesh is read again in EndPass, so it must live at least until then.
void FrameBuilder::AddMesh(const Mesh& mesh, const Material* material,
                           const MaterialPropertyBlock* block, const Matrix4x4& model,
                           int sortingOrder) {
    if (mesh.triangles.empty())
        return;
    Vector3 center;
    float radius = 0.0f;
    WorldSphere(mesh, model, &center, &radius);
    if (!IsVisible(center, radius))
        return;
    if (mesh.lowDetail() != nullptr && view_.lowDetail) {
        // The plain look goes through the whole method again, so it is culled by its own bounds
        // and batched under its own mesh.
        AddMesh(*mesh.lowDetail(), material, block, model, sortingOrder);
        return;
    }
    BlendMode blend = material != nullptr ? material->blendMode : BlendMode::Opaque;
    bool lit = material == nullptr || material->shading == Shading::Lit;
    const Texture2D* texture = material != nullptr ? material->mainTexture() : nullptr;
    // A mirroring placement (negative scale) turns the mesh's faces inside out: both sides drawn.
    const bool cull = !mesh.doubleSided() && !view_.overlay && model.Determinant3x3() > 0.0f;
    // Batches are drawn before the items and without regard to distance, which suits only meshes
    // that neither blend nor rely on the order they were added in.
    if (blend == BlendMode::Opaque && !view_.overlay) {
        Batch& batch = batches_[static_cast<std::size_t>(FindBatch({&mesh, texture, lit, cull}))];
        batch.instances.emplace_back();
        FillInstance(batch.instances.back(), model, material, block);
        return;
    }
    Item item{};
    item.kind = DrawKind::Mesh;
    item.blend = blend;
    item.lit = lit;
    item.cullBackFaces = cull;
    item.depthTest = true;
    item.depthWrite = blend == BlendMode::Opaque;
    item.clip = clip_;
    item.clipRect = clipRect_;
    // One step of the render queue outweighs 1000 steps of sorting order, and queue 3000 adds
    // nothing: order 5 in queue 3001 sorts as 1005, after order 999 in queue 3000.
    item.sortingOrder = material != nullptr && blend != BlendMode::Opaque
                            ? sortingOrder + (material->renderQueue - 3000) * 1000
                            : sortingOrder;
    // Distance along the view direction, not from the eye, so objects side by side on a plane
    // facing the camera get equal depths.
    item.depth = Vector3::Dot(center - view_.position, view_.forward);
    item.sequence = static_cast<int>(items_.size());
    item.mesh = &mesh;
    item.texture = texture;
    item.first = static_cast<int>(itemInstances_.size());
    item.count = 1;
    itemInstances_.emplace_back();
    FillInstance(itemInstances_.back(), model, material, block);
    items_.push_back(item);
}

// Starts an item whose triangles follow through AddVertex, AddTriangle and AddQuad. State is taken
// now: a SetClip made before EndDynamic applies to later items only.
void FrameBuilder::BeginDynamic(const DynamicParams& params) {
    inDynamic_ = true;
    dynamic_ = Item{};
    dynamic_.kind = DrawKind::Dynamic;
    dynamic_.blend = params.blend;
    dynamic_.lit = false;
    dynamic_.depthTest = params.depthTest && !view_.overlay;
    dynamic_.depthWrite = false;
    dynamic_.clip = clip_;
    dynamic_.clipRect = clipRect_;
    dynamic_.sortingOrder = params.sortingOrder;
    dynamic_.depth = Vector3::Dot(params.position - view_.position, view_.forward);
    dynamic_.texture = params.texture;
    dynamic_.fontAtlas = params.fontAtlas;
    // Text alone samples just the font atlas, so EndPass may put it in a call with whichever
    // texture.
    dynamic_.anyTexture = params.texture == nullptr && params.fontAtlas != nullptr;
    dynamic_.first = static_cast<int>(itemIndices_.size());
    remapUv_ = false;
    // When the texture has a place on a shared page, the page stands in for it, so shapes with
    // different textures can share one draw call. Otherwise the item keeps its own texture and its
    // coordinates stay as given.
    if (options_.sharedTexturePages && params.fromPages && params.texture != nullptr &&
        pages_.Find(*params.texture, &place_)) {
        dynamic_.texture = place_.page;
        remapUv_ = true;
    }
}

// Returns the vertex's position in the whole frame's list, not within the item. Indices therefore
// stay right when EndPass reorders and joins items.
std::uint32_t FrameBuilder::AddVertex(const DynVertex& v) {
    frame_.vertices.push_back(v);
    if (remapUv_ && v.mode == 0) {  // glyphs (mode 1) read the font atlas, which stays apart
        DynVertex& moved = frame_.vertices.back();
        // Moves a coordinate of the texture to its place on the page: with scale 0.25 and offset
        // 0.5, u = 1 becomes 0.75.
        moved.u = v.u * place_.scale.x + place_.offset.x;
        moved.v = v.v * place_.scale.y + place_.offset.y;
    }
    return static_cast<std::uint32_t>(frame_.vertices.size() - 1);
}

void FrameBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    itemIndices_.push_back(a);
    itemIndices_.push_back(b);
    itemIndices_.push_back(c);
}

// Corners go around the edge, as the quad is split along the diagonal from a to c.
void FrameBuilder::AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void FrameBuilder::EndDynamic() {
    if (!inDynamic_)
        return;
    inDynamic_ = false;
    remapUv_ = false;
    dynamic_.count = static_cast<int>(itemIndices_.size()) - dynamic_.first;
    // A shape without triangles leaves no item, so it cannot break up a call that its neighbours
    // could share.
    if (dynamic_.count <= 0)
        return;
    dynamic_.sequence = static_cast<int>(items_.size());
    items_.push_back(dynamic_);
}

void FrameBuilder::SetClip(bool enabled, Rect rect) {
    clip_ = enabled;
    clipRect_ = rect;
}

// Appends a command and counts it. The append can move the command list, so pointers into it have
// to be taken again afterwards, as EndPass does with `open`.
void FrameBuilder::EmitCmd(const DrawCmd& cmd) {
    frame_.cmds.push_back(cmd);
    frame_.stats.drawCalls++;
    if (cmd.kind == DrawKind::Mesh) {
        frame_.stats.instances += cmd.instanceCount;
        frame_.stats.triangles += cmd.mesh->triangleCount() * cmd.instanceCount;
    } else {
        // A merged command counts just its triangles here; EmitMerged has already added the copies
        // it holds.
        frame_.stats.triangles += cmd.indexCount / 3;
    }
}

// Returns the mesh's welded corners and triangles for copying into merged geometry, building them
// on first use and again when the version or the life record differs. Checking the life as well
// keeps data cached under an id from being used for another mesh.
const FrameBuilder::MergeSource& FrameBuilder::SourceFor(const Mesh& mesh) {
    MergeSource& source = mergeSources_[mesh.GetInstanceID()];
    if (source.life == mesh.life() && source.version == mesh.version())
        return source;
    source.life = mesh.life();
    source.version = mesh.version();
    source.positions.clear();
    source.colors.clear();
    source.uvs.clear();
    source.indices.clear();
    // The same corners the GPU's copy of the mesh has: equal ones welded, colours in bytes.
    struct Corner {
        Vector3 p;
        std::uint8_t rgba[4];
        Vector2 uv;
        bool operator==(const Corner& o) const {
            return p == o.p && std::equal(rgba, rgba + 4, o.rgba) && uv.x == o.uv.x &&
                   uv.y == o.uv.y;
        }
    };
    struct CornerHash {
        std::size_t operator()(const Corner& c) const {
            // In 64 bits whatever size_t is (the browser's is 32 bits).
            std::uint64_t h = std::hash<float>()(c.p.x);
            for (float f : {c.p.y, c.p.z, c.uv.x, c.uv.y})
                h = h * 1099511628211ull ^ std::hash<float>()(f);
            for (std::uint8_t b : c.rgba)
                h = h * 1099511628211ull ^ b;
            return static_cast<std::size_t>(h);
        }
    };
    // A colour or coordinate list whose length does not match the vertices is ignored as a whole,
    // and white or zero is used instead.
    const bool hasColors = mesh.colors.size() == mesh.vertices.size();
    const bool hasUv = mesh.uv.size() == mesh.vertices.size();
    auto byte = [](float v) {
        // Adding 0.5 rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128, which is stored
        // below as 128 / 255, about 0.502.
        return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    std::unordered_map<Corner, std::uint32_t, CornerHash> seen;
    std::vector<std::uint32_t> remap(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        Color c = hasColors ? mesh.colors[i] : Color::white();
        Corner corner{mesh.vertices[i],
                      {byte(c.r), byte(c.g), byte(c.b), byte(c.a)},
                      hasUv ? mesh.uv[i] : Vector2::zero()};
        // The size before insertion is the index a new corner will get. A corner seen before keeps
        // its first index, and remap leads each original vertex to it.
        auto [it, added] =
            seen.try_emplace(corner, static_cast<std::uint32_t>(source.positions.size()));
        if (added) {
            source.positions.push_back(corner.p);
            source.colors.emplace_back(corner.rgba[0] / 255.0f, corner.rgba[1] / 255.0f,
                                       corner.rgba[2] / 255.0f, corner.rgba[3] / 255.0f);
            source.uvs.push_back(corner.uv);
        }
        remap[i] = it->second;
    }
    const int count = mesh.vertexCount();
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        int a = mesh.triangles[t], b = mesh.triangles[t + 1], c = mesh.triangles[t + 2];
        // A triangle that points outside the vertex list is left out, as remap has no entry for
        // it. One or two indices left over at the end are not read either.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count)
            continue;
        source.indices.insert(source.indices.end(), {remap[static_cast<std::size_t>(a)],
                                                     remap[static_cast<std::size_t>(b)],
                                                     remap[static_cast<std::size_t>(c)]});
    }
    return source;
}

// Returns the merge group the batch belongs to, or -1 when it is to be drawn as an ordinary
// instanced call. The mesh is not part of the group's key, so small batches of different meshes
// come together when texture, lighting, culling and emission agree.
int FrameBuilder::MergeGroupOf(const Batch& batch) {
    const auto copies = static_cast<long long>(batch.instances.size());
    // The limit applies to all copies together: a small mesh placed many times is better left to
    // instancing than copied vertex by vertex.
    if (copies == 0 ||
        copies * batch.key.mesh->vertexCount() > BatchingOptions::kSmallBatchVertices)
        return -1;
    // The group's one instance carries the emission: every copy must have the same.
    const InstanceData& first = batch.instances.front();
    for (const InstanceData& d : batch.instances)
        if (d.emission[0] != first.emission[0] || d.emission[1] != first.emission[1] ||
            d.emission[2] != first.emission[2])
            return -1;
    MergeKey key{batch.key.texture,
                 batch.key.lit,
                 batch.key.cullBackFaces,
                 {first.emission[0], first.emission[1], first.emission[2]}};
    for (int g = 0; g < mergeGroupCount_; ++g)
        if (mergeGroups_[static_cast<std::size_t>(g)].key == key)
            return g;
    // Groups keep their lists' memory from frame to frame.
    if (mergeGroupCount_ == static_cast<int>(mergeGroups_.size()))
        mergeGroups_.emplace_back();
    MergeGroup& group = mergeGroups_[static_cast<std::size_t>(mergeGroupCount_)];
    group.key = key;
    group.batches.clear();
    group.emitted = false;
    return mergeGroupCount_++;
}

// Writes every copy in the group into frame_ as world-space vertices and emits one command for
// them. Placement, colour and texture scale are worked into the vertices, which lets copies that
// differ in these share a call.
void FrameBuilder::EmitMerged(MergeGroup& group) {
    group.emitted = true;
    DrawCmd cmd;
    cmd.kind = DrawKind::Merged;
    cmd.blend = BlendMode::Opaque;
    cmd.lit = group.key.lit;
    cmd.cullBackFaces = group.key.cullBackFaces;
    cmd.texture = group.key.texture;
    cmd.firstInstance = static_cast<int>(frame_.instances.size());
    cmd.instanceCount = 1;
    InstanceData placed{};
    // The shared instance is neutral (identity placement, white, texture scale 1, offset 0), since
    // applying any of these again would change the baked vertices. Only the emission is real, as
    // the vertices have no field for it.
    placed.row0[0] = placed.row1[1] = placed.row2[2] = 1.0f;
    for (float& c : placed.color)
        c = 1.0f;
    for (int c = 0; c < 3; ++c)
        placed.emission[c] = group.key.emission[c];
    placed.uvScaleOffset[0] = placed.uvScaleOffset[1] = 1.0f;
    frame_.instances.push_back(placed);
    cmd.firstIndex = static_cast<int>(frame_.worldIndices.size());
    int copies = 0;
    for (int b : group.batches) {
        const Batch& batch = batches_[static_cast<std::size_t>(b)];
        const MergeSource& source = SourceFor(*batch.key.mesh);
        for (const InstanceData& d : batch.instances) {
            ++copies;
            // Source indices count from the mesh's first corner, so each copy shifts them by the
            // vertices already there: index 2 of a copy starting at 40 becomes 42.
            const auto base = static_cast<std::uint32_t>(frame_.worldVertices.size());
            for (std::size_t v = 0; v < source.positions.size(); ++v) {
                const Vector3& p = source.positions[v];
                const Color& c = source.colors[v];
                const Vector2& uv = source.uvs[v];
                frame_.worldVertices.push_back(
                    {d.row0[0] * p.x + d.row0[1] * p.y + d.row0[2] * p.z + d.row0[3],
                     d.row1[0] * p.x + d.row1[1] * p.y + d.row1[2] * p.z + d.row1[3],
                     d.row2[0] * p.x + d.row2[1] * p.y + d.row2[2] * p.z + d.row2[3],
                     c.r * d.color[0], c.g * d.color[1], c.b * d.color[2], c.a * d.color[3],
                     uv.x * d.uvScaleOffset[0] + d.uvScaleOffset[2],
                     uv.y * d.uvScaleOffset[1] + d.uvScaleOffset[3]});
            }
            for (std::uint32_t i : source.indices)
                frame_.worldIndices.push_back(base + i);
        }
    }
    cmd.indexCount = static_cast<int>(frame_.worldIndices.size()) - cmd.firstIndex;
    // The command has one instance, but the statistics count the copies it replaces.
    frame_.stats.instances += copies;
    EmitCmd(cmd);
}

// Turns what the pass collected into commands and records their range in frame_.passes. Without an
// open pass it does nothing, so a second call adds no empty pass.
void FrameBuilder::EndPass() {
    if (!inPass_)
        return;
    inPass_ = false;
    RenderPass pass = pass_;
    pass.firstCmd = static_cast<int>(frame_.cmds.size());

    // Opaque batches first, in the order their meshes first appeared; small ones merged into
    // one call per group, drawn where the group's first batch would be.
    mergeGroupCount_ = 0;
    batchGroup_.assign(static_cast<std::size_t>(batchCount_), -1);
    if (options_.mergeSmallMeshes && !view_.overlay) {
        // Grouping is finished before anything is emitted, because a group's single command has to
        // contain later batches too.
        for (int i = 0; i < batchCount_; ++i) {
            int g = MergeGroupOf(batches_[static_cast<std::size_t>(i)]);
            batchGroup_[static_cast<std::size_t>(i)] = g;
            if (g >= 0)
                mergeGroups_[static_cast<std::size_t>(g)].batches.push_back(i);
        }
    }
    for (int i = 0; i < batchCount_; ++i) {
        if (int g = batchGroup_[static_cast<std::size_t>(i)]; g >= 0) {
            // The first batch of a group draws all of it; the others find it emitted and are
            // skipped.
            if (!mergeGroups_[static_cast<std::size_t>(g)].emitted)
                EmitMerged(mergeGroups_[static_cast<std::size_t>(g)]);
            continue;
        }
        Batch& batch = batches_[i];
        DrawCmd cmd;
        cmd.kind = DrawKind::Mesh;
        cmd.blend = BlendMode::Opaque;
        cmd.lit = batch.key.lit;
        cmd.cullBackFaces = batch.key.cullBackFaces;
        cmd.mesh = batch.key.mesh;
        cmd.texture = batch.key.texture;
        cmd.firstInstance = static_cast<int>(frame_.instances.size());
        cmd.instanceCount = static_cast<int>(batch.instances.size());
        frame_.instances.insert(frame_.instances.end(), batch.instances.begin(),
                                batch.instances.end());
        EmitCmd(cmd);
    }

    // Then the rest: in the overlay as added; elsewhere by order, then far to near.
    if (!view_.overlay) {
        // The sequence number settles ties, so items equal in order and depth keep the order they
        // were added in although std::sort itself does not promise that.
        std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
            if (a.sortingOrder != b.sortingOrder)
                return a.sortingOrder < b.sortingOrder;
            if (a.depth != b.depth)
                return a.depth > b.depth;
            return a.sequence < b.sequence;
        });
    }
    // Points to the last command written for an item. Only that one can grow, because its
    // instances or indices are then at the very end of their list and stay contiguous; joining an
    // earlier one would also change the drawing order.
    DrawCmd* open = nullptr;
    bool openAnyTexture = false;  // the open call so far holds text only
    for (const Item& item : items_) {
        // The clip rectangle matters only while clipping is on, so unclipped items join whatever
        // rectangle they carry.
        bool sameState = open != nullptr && open->kind == item.kind && open->blend == item.blend &&
                         open->depthTest == item.depthTest && open->depthWrite == item.depthWrite &&
                         open->scissor == item.clip &&
                         (!item.clip || open->scissorRect == item.clipRect);
        if (item.kind == DrawKind::Mesh) {
            if (sameState && open->texture == item.texture && open->mesh == item.mesh &&
                open->lit == item.lit && open->cullBackFaces == item.cullBackFaces) {
                // Joining bypasses EmitCmd, so the statistics are kept up by hand and no draw call
                // is added.
                frame_.instances.push_back(itemInstances_[item.first]);
                open->instanceCount++;
                frame_.stats.instances++;
                frame_.stats.triangles += item.mesh->triangleCount();
                continue;
            }
            DrawCmd cmd;
            cmd.kind = DrawKind::Mesh;
            cmd.blend = item.blend;
            cmd.lit = item.lit;
            cmd.cullBackFaces = item.cullBackFaces;
            cmd.depthTest = item.depthTest;
            cmd.depthWrite = item.depthWrite;
            cmd.scissor = item.clip;
            cmd.scissorRect = item.clipRect;
            cmd.mesh = item.mesh;
            cmd.texture = item.texture;
            cmd.firstInstance = static_cast<int>(frame_.instances.size());
            cmd.instanceCount = 1;
            frame_.instances.push_back(itemInstances_[item.first]);
            EmitCmd(cmd);
            open = &frame_.cmds.back();
            openAnyTexture = false;
            continue;
        }
        // Text fits a call with any texture, and a call with only text so far accepts any texture.
        // A panel with texture A, its label and another panel with A thus make one call; a panel
        // with texture B then starts a new one.
        bool textureFits =
            open != nullptr && (item.anyTexture || openAnyTexture || open->texture == item.texture);
        bool atlasFits =
            open != nullptr && (open->fontAtlas == item.fontAtlas || item.fontAtlas == nullptr ||
                                open->fontAtlas == nullptr);
        if (sameState && textureFits && atlasFits) {
            // The joined call takes over whichever atlas or texture it was still lacking. Once a
            // shape has settled the texture, even with none, openAnyTexture is false and later
            // shapes must match it.
            if (open->fontAtlas == nullptr)
                open->fontAtlas = item.fontAtlas;
            if (openAnyTexture && !item.anyTexture) {
                open->texture = item.texture;
                openAnyTexture = false;
            }
            frame_.indices.insert(frame_.indices.end(), itemIndices_.begin() + item.first,
                                  itemIndices_.begin() + item.first + item.count);
            open->indexCount += item.count;
            frame_.stats.triangles += item.count / 3;
            continue;
        }
        DrawCmd cmd;
        cmd.kind = DrawKind::Dynamic;
        cmd.blend = item.blend;
        cmd.lit = false;
        cmd.depthTest = item.depthTest;
        cmd.depthWrite = false;
        cmd.scissor = item.clip;
        cmd.scissorRect = item.clipRect;
        cmd.texture = item.texture;
        cmd.fontAtlas = item.fontAtlas;
        cmd.firstIndex = static_cast<int>(frame_.indices.size());
        cmd.indexCount = item.count;
        frame_.indices.insert(frame_.indices.end(), itemIndices_.begin() + item.first,
                              itemIndices_.begin() + item.first + item.count);
        EmitCmd(cmd);
        open = &frame_.cmds.back();
        openAnyTexture = item.anyTexture;
    }
    // Counted from the firstCmd noted at the start, so the pass covers its merged, batched and
    // item commands alike; a pass that drew nothing is still recorded, with 0 commands.
    pass.cmdCount = static_cast<int>(frame_.cmds.size()) - pass.firstCmd;
    frame_.passes.push_back(pass);
    frame_.stats.passes++;
}

}  // namespace engine
