/*
 * Turns a landed crop into money: Activate hands the sum to MoneyFlyManager and gives the object
 * back to its pool, while the pool hooks prepare it for its next use.
 */
#include "game/farming/PlantCollectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/core/ActionManager.h"
#include "game/farming/MoneyFlyManager.h"
#include "sdk/Haptics.h"

namespace tessel {

void PlantCollectable::Activate(int sellCost, PlayGridController* island) {
    if (MoneyFlyManager* flight = MoneyFlyManager::Instance())
        flight->MoneyFly(island, transform(), sellCost, kCoinScaleFactor,
                         EventMessageType::sell_plant);
    // The haptic tap is kept for the island in view.
    if (island != nullptr && ActionManager::ActivePlayGridController.Ask() == island)
        sdk::Haptics::Current().LightImpact();
    // Comes last, because the coin's flight takes its start from this object's transform.
    ActionManager::ReturnPool.Raise(gameObject(), type);
}

void PlantCollectable::OnObjectGetFromPool() {
    transform()->SetLocalScale(engine::Vector3::one());
    float x = engine::Random::Range(0.0f, 180.0f);
    float y = engine::Random::Range(0.0f, 180.0f);
    float z = engine::Random::Range(0.0f, 180.0f);
    transform()->SetEulerAngles({x, y, z});
}

void PlantCollectable::OnObjectReturnToPool() {
    engine::DelayedCall::Cancel(destroyRun);
    destroyRun = {};
}

}  // namespace tessel
