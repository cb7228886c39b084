/*
 * Looks up shared sprites and stores owned pictures in lists that only grow, so pointers from Own
 * stay valid as long as the asset.
 */
#include "game/framework/SpriteManager.h"

namespace Velmora {

engine::Sprite* SpriteManager::GetTrashBinTexture(bool open) const {
    return open ? trashBinTextures[0].get() : trashBinTextures[1].get();
}

const tessel::PlantRenders* SpriteManager::GetPlantRenders(tessel::PoolType type) const {
    for (const tessel::PlantRenders& entry : plantRenders) {
        if (entry.plantType == type)
            return &entry;
    }
    return nullptr;
}

engine::Texture2D* SpriteManager::Own(std::unique_ptr<engine::Texture2D> texture) {
    textures_.push_back(std::move(texture));
    // Growth of the vector moves the unique_ptr, not the picture, so its address holds.
    return textures_.back().get();
}

engine::Sprite* SpriteManager::Own(std::unique_ptr<engine::Sprite> sprite) {
    sprites_.push_back(std::move(sprite));
    return sprites_.back().get();
}

}  // namespace Velmora
