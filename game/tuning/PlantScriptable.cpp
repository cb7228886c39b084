/*
 * Clone copies the name and each field by hand, so a field added to the class keeps its default in
 * copies until listed here.
 */
#include "game/tuning/PlantScriptable.h"

#include "engine/render/Sprite.h"

namespace tessel {

std::unique_ptr<PlantScriptable> PlantScriptable::Clone() const {
    auto copy = std::make_unique<PlantScriptable>();
    copy->SetName(name());
    copy->plantType = plantType;
    copy->plantIcon = plantIcon;
    copy->unlockPrice = unlockPrice;
    copy->plantPurchasePrice = plantPurchasePrice;
    copy->plantSellPrice = plantSellPrice;
    copy->isPurchased = isPurchased;
    return copy;
}

}  // namespace tessel
