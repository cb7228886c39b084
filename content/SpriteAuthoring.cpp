#include "content/SpriteAuthoring.h"

#include <memory>

#include "content/IconPainter.h"
#include "content/PlantModels.h"
#include "engine/core/Quaternion.h"
#include "engine/render/MeshBuilder.h"

namespace content {

namespace {

constexpr int kIconSize = 128;

engine::Sprite* Picture(Velmora::SpriteManager& sprites, const engine::Mesh& model,
                        const std::string& name) {
    engine::Texture2D* texture = sprites.Own(PaintIcon(model, kIconSize));
    texture->SetName(name);
    auto sprite = engine::Sprite::Create(
        texture,
        engine::Rect(0.0f, 0.0f, static_cast<float>(kIconSize), static_cast<float>(kIconSize)),
        {0.5f, 0.5f}, static_cast<float>(kIconSize));
    sprite->SetName(name);
    return sprites.Own(std::move(sprite));
}

// A green bin with ribs and a lid, the lid lifted and tipped back when open.
std::unique_ptr<engine::Mesh> TrashBin(bool open) {
    engine::MeshBuilder b;
    const engine::Color body{0.36f, 0.62f, 0.40f};
    b.SetColor(body);
    b.AddFrustum({0.0f, 0.0f, 0.0f}, 0.36f, 0.44f, 0.9f, 10);
    b.SetColor(body * 0.8f);
    for (int i = 0; i < 3; ++i) {
        float x = -0.2f + 0.2f * static_cast<float>(i);
        b.AddBox({x, 0.45f, -0.41f}, {0.06f, 0.62f, 0.04f});
    }
    b.SetColor({0.30f, 0.52f, 0.34f});
    engine::Matrix4x4 lid =
        open ? engine::Matrix4x4::TRS({0.0f, 1.12f, 0.18f},
                                      engine::Quaternion::Euler(-35.0f, 0.0f, 0.0f),
                                      engine::Vector3::one())
             : engine::Matrix4x4::TRS({0.0f, 0.9f, 0.0f}, engine::Quaternion::identity(),
                                      engine::Vector3::one());
    b.SetTransform(lid);
    b.AddFrustum({0.0f, 0.0f, 0.0f}, 0.48f, 0.46f, 0.08f, 10);
    b.AddBox({0.0f, 0.12f, 0.0f}, {0.22f, 0.08f, 0.08f});
    return b.Build(open ? "Trash Open" : "Trash Closed");
}

}  // namespace

void AuthorSprites(Velmora::SpriteManager& sprites) {
    sprites.plantRenders.clear();
    for (int i = 0; i < tessel::EnumCount<tessel::PoolType>(); ++i) {
        auto plant = static_cast<tessel::PoolType>(i);
        std::unique_ptr<engine::Mesh> ripe = BuildPlantLook(plant, tessel::GrowthState::Harvest);
        engine::Sprite* icon = Picture(sprites, *ripe, std::string(tessel::EnumName(plant)));
        tessel::PlantRenders renders;
        renders.plantType = plant;
        renders.plantSprites.push_back(icon);
        renders.plantHarvastSprite = icon;
        sprites.plantRenders.push_back(std::move(renders));
    }
    sprites.trashBinTextures[0] = Picture(sprites, *TrashBin(true), "TrashBinOpen");
    sprites.trashBinTextures[1] = Picture(sprites, *TrashBin(false), "TrashBinClosed");
}

}  // namespace content
