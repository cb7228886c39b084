/*
 * Works out an upgrade's price from the levels stored on the active island, growing by a fixed
 * step per level.
 */
#include "game/tuning/Prices.h"

#include "game/core/ActionManager.h"
#include "game/persistence/Island.h"

namespace tessel {

int Prices::GetPrice(UpgradeType type) const {
    const Island* island = ActionManager::ActiveIslandData.Ask();
    UpgradeData levels = island != nullptr ? island->upgradeData : UpgradeData{};
    switch (type) {
        case UpgradeType::Length:
            // With the built-in 100 and 50, two levels already bought give 100 + 2 * 50 = 200.
            return lengthInitialPrice + levels.lengthLevel * lengthUpgradePrice;
        case UpgradeType::Speed:
            return speedInitialPrice + levels.speedLevel * speedUpgradePrice;
    }
    return 100;
}

}  // namespace tessel
