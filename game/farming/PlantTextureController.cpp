/*
 * Varies how a plant looks, either by turning its model or by choosing a sprite. Start handles the
 * model alone, while SetRenderer fetches the pictures of the plant kind and fills the sprite
 * renderer. SetLookAt is independent of both and turns the whole object.
 */
#include "game/farming/PlantTextureController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/core/ActionManager.h"
#include "game/farming/PlantCollectable.h"
#include "game/framework/ManagerAssets.h"
#include "game/framework/SpriteManager.h"
#include "game/grid/PlayGridController.h"

namespace tessel {

void PlantTextureController::Start() {
    if (engine::Transform* model = plant3DModel.get()) {
        engine::Vector3 angles = model->localEulerAngles();
        // Only the heading changes, in whole degrees; the model keeps its own tilt on the other
        // two axes.
        angles.y = static_cast<float>(engine::Random::Range(-180, 180));
        model->SetLocalEulerAngles(angles);
    }
}

void PlantTextureController::SetRenderer() {
    // Sitting under a PlantCollectable, even an inactive one, is what marks this look as a
    // harvested crop.
    isHarvestIcon = GetComponentInParent<PlantCollectable>(true) != nullptr;
    // The pictures are looked up once and then kept, so a different plantType takes effect only
    // while renderData is null.
    if (renderData == nullptr) {
        if (spriteManager == nullptr)
            spriteManager = Velmora::FindManager<Velmora::SpriteManager>();
        if (spriteManager != nullptr)
            renderData = spriteManager->GetPlantRenders(plantType);
    }
    engine::SpriteRenderer* renderer = plantRenderer.get();
    if (renderer == nullptr || renderData == nullptr)
        return;
    if (isHarvestIcon) {
        renderer->SetSprite(renderData->plantHarvastSprite.get());
    } else if (!renderData->plantSprites.empty()) {
        int pick = engine::Random::Range(0, static_cast<int>(renderData->plantSprites.size()));
        renderer->SetSprite(renderData->plantSprites[static_cast<std::size_t>(pick)].get());
    }
}

void PlantTextureController::SetLookAt() {
    PlayGridController* island = ActionManager::ActivePlayGridController.Ask();
    if (island == nullptr || island->PlantLookPoint() == nullptr)
        return;
    transform()->LookAt(island->PlantLookPoint()->position());
}

}  // namespace tessel
