#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "game/core/GameEnums.h"
#include "game/core/PlantRenders.h"
#include "game/framework/ScriptableBase.h"

namespace Velmora {

// Manager asset: sprites shared by the interface. The trash bin open and closed, and the
// pictures of every plant kind. The content paints them and the asset keeps them alive.
class SpriteManager : public ScriptableBase {
public:
    // Open first, closed second.
    std::array<engine::Ref<engine::Sprite>, 2> trashBinTextures;
    std::vector<tessel::PlantRenders> plantRenders;

    engine::Sprite* GetTrashBinTexture(bool open) const;
    // The first entry for `type`, nullptr when there is none.
    const tessel::PlantRenders* GetPlantRenders(tessel::PoolType type) const;

    // Keep a painted picture alive as long as the asset.
    engine::Texture2D* Own(std::unique_ptr<engine::Texture2D> texture);
    engine::Sprite* Own(std::unique_ptr<engine::Sprite> sprite);

private:
    std::vector<std::unique_ptr<engine::Texture2D>> textures_;
    std::vector<std::unique_ptr<engine::Sprite>> sprites_;
};

}  // namespace Velmora
