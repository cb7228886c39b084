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

void FillInstance(InstanceData& d, const Matrix4x4& model, const Material* material,
                  const MaterialPropertyBlock* block) {
    for (int c = 0; c < 4; ++c) {
        d.row0[c] = model.m[c][0];
        d.row1[c] = model.m[c][1];
        d.row2[c] = model.m[c][2];
    }
    Color main = material != nullptr ? material->color() : Color::white();
    Color emission = material != nullptr ? material->emissionColor() : Color::black();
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

std::size_t FrameBuilder::BatchKeyHash::operator()(const BatchKey& k) const {
    std::size_t h = std::hash<const void*>()(k.mesh);
    h ^= std::hash<const void*>()(k.texture) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h ^ static_cast<std::size_t>(k.lit);
}

FrameBuilder::FrameBuilder(FrameData& frame) : frame_(frame) {}

void FrameBuilder::BeginPass(const RenderPass& pass, const RenderView& view) {
    pass_ = pass;
    view_ = view;
    inPass_ = true;
    batchIndex_.clear();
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
            for (int c = 0; c < 4; ++c)
                p[c] = m.at(3, c) + sign * m.at(i, c);
            float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
            if (len > 0.0f)
                for (int c = 0; c < 4; ++c)
                    p[c] /= len;
        }
    }
}

bool FrameBuilder::IsVisible(Vector3 c, float radius) const {
    if (view_.overlay)
        return true;
    for (const auto& p : planes_) {
        if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -radius)
            return false;
    }
    return true;
}

void FrameBuilder::AddMesh(const Mesh& mesh, const Material* material,
                           const MaterialPropertyBlock* block, const Matrix4x4& model,
                           int sortingOrder) {
    if (mesh.triangles.empty())
        return;
    const Bounds& b = mesh.bounds();
    Vector3 center = model.MultiplyPoint3x4(b.center);
    float scale = std::max({Vector3(model.m[0][0], model.m[0][1], model.m[0][2]).magnitude(),
                            Vector3(model.m[1][0], model.m[1][1], model.m[1][2]).magnitude(),
                            Vector3(model.m[2][0], model.m[2][1], model.m[2][2]).magnitude()});
    const float radius = b.extents.magnitude() * scale;
    if (!IsVisible(center, radius))
        return;
    if (mesh.lowDetail() != nullptr && view_.lowDetail) {
        AddMesh(*mesh.lowDetail(), material, block, model, sortingOrder);
        return;
    }
    BlendMode blend = material != nullptr ? material->blendMode : BlendMode::Opaque;
    bool lit = material == nullptr || material->shading == Shading::Lit;
    const Texture2D* texture = material != nullptr ? material->mainTexture() : nullptr;
    if (blend == BlendMode::Opaque && !view_.overlay) {
        BatchKey key{&mesh, texture, lit};
        auto [it, added] = batchIndex_.try_emplace(key, batchCount_);
        if (added) {
            if (batchCount_ == static_cast<int>(batches_.size()))
                batches_.emplace_back();
            batches_[batchCount_].key = key;
            batches_[batchCount_].instances.clear();
            ++batchCount_;
        }
        Batch& batch = batches_[it->second];
        batch.instances.emplace_back();
        FillInstance(batch.instances.back(), model, material, block);
        return;
    }
    Item item{};
    item.kind = DrawKind::Mesh;
    item.blend = blend;
    item.lit = lit;
    item.depthTest = true;
    item.depthWrite = blend == BlendMode::Opaque;
    item.clip = clip_;
    item.clipRect = clipRect_;
    item.sortingOrder = material != nullptr && blend != BlendMode::Opaque
                            ? sortingOrder + (material->renderQueue - 3000) * 1000
                            : sortingOrder;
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
    dynamic_.anyTexture = params.texture == nullptr && params.fontAtlas != nullptr;
    dynamic_.first = static_cast<int>(itemIndices_.size());
}

std::uint32_t FrameBuilder::AddVertex(const DynVertex& v) {
    frame_.vertices.push_back(v);
    return static_cast<std::uint32_t>(frame_.vertices.size() - 1);
}

void FrameBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    itemIndices_.push_back(a);
    itemIndices_.push_back(b);
    itemIndices_.push_back(c);
}

void FrameBuilder::AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void FrameBuilder::EndDynamic() {
    if (!inDynamic_)
        return;
    inDynamic_ = false;
    dynamic_.count = static_cast<int>(itemIndices_.size()) - dynamic_.first;
    if (dynamic_.count <= 0)
        return;
    dynamic_.sequence = static_cast<int>(items_.size());
    items_.push_back(dynamic_);
}

void FrameBuilder::SetClip(bool enabled, Rect rect) {
    clip_ = enabled;
    clipRect_ = rect;
}

void FrameBuilder::EmitCmd(const DrawCmd& cmd) {
    frame_.cmds.push_back(cmd);
    frame_.stats.drawCalls++;
    if (cmd.kind == DrawKind::Mesh) {
        frame_.stats.instances += cmd.instanceCount;
        frame_.stats.triangles += cmd.mesh->triangleCount() * cmd.instanceCount;
    } else {
        frame_.stats.triangles += cmd.indexCount / 3;
    }
}

void FrameBuilder::EndPass() {
    if (!inPass_)
        return;
    inPass_ = false;
    RenderPass pass = pass_;
    pass.firstCmd = static_cast<int>(frame_.cmds.size());

    // Opaque instanced batches first, in the order their meshes first appeared.
    for (int i = 0; i < batchCount_; ++i) {
        Batch& batch = batches_[i];
        DrawCmd cmd;
        cmd.kind = DrawKind::Mesh;
        cmd.blend = BlendMode::Opaque;
        cmd.lit = batch.key.lit;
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
        std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
            if (a.sortingOrder != b.sortingOrder)
                return a.sortingOrder < b.sortingOrder;
            if (a.depth != b.depth)
                return a.depth > b.depth;
            return a.sequence < b.sequence;
        });
    }
    DrawCmd* open = nullptr;
    bool openAnyTexture = false;  // the open call so far holds text only
    for (const Item& item : items_) {
        bool sameState = open != nullptr && open->kind == item.kind && open->blend == item.blend &&
                         open->depthTest == item.depthTest && open->depthWrite == item.depthWrite &&
                         open->scissor == item.clip &&
                         (!item.clip || open->scissorRect == item.clipRect);
        if (item.kind == DrawKind::Mesh) {
            if (sameState && open->texture == item.texture && open->mesh == item.mesh &&
                open->lit == item.lit) {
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
        bool textureFits =
            open != nullptr && (item.anyTexture || openAnyTexture || open->texture == item.texture);
        bool atlasFits =
            open != nullptr && (open->fontAtlas == item.fontAtlas || item.fontAtlas == nullptr ||
                                open->fontAtlas == nullptr);
        if (sameState && textureFits && atlasFits) {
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
    pass.cmdCount = static_cast<int>(frame_.cmds.size()) - pass.firstCmd;
    frame_.passes.push_back(pass);
    frame_.stats.passes++;
}

}  // namespace engine
