#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameEnums.h"
#include "game/core/PlantRenders.h"

namespace Velmora {
class SpriteManager;
}

namespace tessel {

// On a plant's look: a model turned to a random heading when it starts, so a field of one kind
// does not look stamped; or a sprite picked from the kind's pictures (the harvested picture on a
// crop). SetRenderer, SetRandomPlant and SetLookAt are for authoring; the game only starts it.
class PlantTextureController : public engine::Behaviour {
public:
    PoolType plantType = PoolType::Wheat;
    Velmora::SpriteManager* spriteManager = nullptr;
    engine::Ref<engine::SpriteRenderer> plantRenderer;
    engine::Ref<engine::Transform> plant3DModel;
    const PlantRenders* renderData = nullptr;
    bool isHarvestIcon = false;

    void Start() override;
    void SetRenderer();
    void SetRandomPlant() { SetRenderer(); }
    // Faces the active island's plant look point.
    void SetLookAt();
};

}  // namespace tessel
