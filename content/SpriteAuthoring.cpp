/*
 * Turns 3D models into the flat pictures of the interface. AuthorSprites goes through the plant
 * kinds and the two bins; Picture asks PaintedPixels for the pixels, wraps them in a new texture
 * and sprite, and gives both to the SpriteManager. The pixel cache is shared by the whole process,
 * while textures and sprites belong to the manager they were made for.
 */
#include "content/SpriteAuthoring.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "content/IconPainter.h"
#include "content/PlantModels.h"
#include "engine/core/Quaternion.h"
#include "engine/render/MeshBuilder.h"

namespace content {

namespace {

constexpr int kIconSize = 128;

// Painting is slow next to everything else a world registers, and its result depends on nothing
// but the model, so each picture is painted once per run and copied into every world after.
std::vector<std::uint8_t> PaintedPixels(
    const std::string& name, const std::function<std::unique_ptr<engine::Mesh>()>& model) {
    static std::mutex guard;
    static std::map<std::string, std::vector<std::uint8_t>> painted;
    // The lock is held while painting, so a second thread asking for the same name waits and then
    // finds the picture.
    std::lock_guard<std::mutex> lock(guard);
    auto found = painted.find(name);
    if (found == painted.end())
        found = painted.emplace(name, PaintIcon(*model(), kIconSize)->pixels()).first;
    return found->second;
}

engine::Sprite* Picture(Velmora::SpriteManager& sprites, const std::string& name,
                        const std::function<std::unique_ptr<engine::Mesh>()>& model) {
    auto painted = std::make_unique<engine::Texture2D>(kIconSize, kIconSize);
    painted->pixels() = PaintedPixels(name, model);
    painted->Apply();
    // The manager takes the texture before the sprite is made, since the sprite is built on a
    // pointer to a texture that has to outlive it.
    engine::Texture2D* texture = sprites.Own(std::move(painted));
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
    // Applies to the lid and its handle, so they move as one; the body and ribs are already added
    // and stay put. Closed, the lid sits at y 0.9, the body's height.
    b.SetTransform(lid);
    b.AddFrustum({0.0f, 0.0f, 0.0f}, 0.48f, 0.46f, 0.08f, 10);
    b.AddBox({0.0f, 0.12f, 0.0f}, {0.22f, 0.08f, 0.08f});
    return b.Build(open ? "Trash Open" : "Trash Closed");
}

}  // namespace

void AuthorSprites(Velmora::SpriteManager& sprites) {
    // Cleared first, so that authoring the same manager again does not list the plants twice.
    sprites.plantRenders.clear();
    for (int i = 0; i < tessel::EnumCount<tessel::PoolType>(); ++i) {
        auto plant = static_cast<tessel::PoolType>(i);
        engine::Sprite* icon = Picture(sprites, std::string(tessel::EnumName(plant)),
                                       [plant] { return BuildCollectableMesh(plant); });
        tessel::PlantRenders renders;
        renders.plantType = plant;
        renders.plantSprites.push_back(icon);
        renders.plantHarvastSprite = icon;
        sprites.plantRenders.push_back(std::move(renders));
    }
    sprites.trashBinTextures[0] = Picture(sprites, "TrashBinOpen", [] { return TrashBin(true); });
    sprites.trashBinTextures[1] =
        Picture(sprites, "TrashBinClosed", [] { return TrashBin(false); });
}

}  // namespace content
