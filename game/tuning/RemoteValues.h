#pragma once

#include <vector>

#include "game/core/GameEnums.h"
#include "game/tuning/IslandExpandData.h"
#include "game/tuning/PlantTradeData.h"

namespace sdk {
class RemoteConfig;
}

namespace tessel {

// Every tuning value the game takes from the remote configuration, as the game uses it.
// Constructed, it holds the built-in defaults (price lists parsed from their default texts).
struct RemoteValues {
    RemoteValues();

    // Every key in its order: a missing or unparsable value keeps its default on its own, the
    // two layout versions are clamped into 1..2, the offer order and the price lists parsed.
    static RemoteValues Read(const sdk::RemoteConfig& config);

    int TileCountLevelComplete = 10;
    int TriangleTileButtonPrice = 200;
    int TriangleTileButtonIncrementPrice = 20;
    int RateUsRequest = 2;
    std::vector<OfferType> OfferFunnel;
    int LoseButtonDelay = 3;
    int IncomeOfferMultiplier = 2;
    int IncomeOfferCoolDown = 30;
    int SpeedOfferCoolDown = 30;
    bool DynamicUIButton = true;
    bool PickaxeButtonStatus = true;
    int ShopSlotButtonVersion = 2;
    int SpeedOfferMultiplier = 2;
    int UpgradePanelVersion = 2;
    std::vector<PlantTradeData> PlantTradeDatas;
    std::vector<IslandExpandData> IslandExpandPrices;
    bool IslandPlantPreview = true;
    int UpgradeCropsOfferMultiplier = 5;
    int OfflineEarnOfferMoneyPercent = 5;
    int OfflineEarnOfferMultiplier = 5;
    int OfflineEarnOfferTime = 30;
    bool AndroidHaptic = true;
    bool ShopButtonRWVersion = false;
    bool DigButtonRWVersion = false;
    bool DiscardButtonStatus = true;
    float OfferActivateTime = 240.0f;
    float FirstOfferActivateTime = 180.0f;
    float DiscardOfferTime = 30.0f;
    bool TriangleButtonStatus = true;
    bool InterWaitForInput = false;

    bool operator==(const RemoteValues&) const = default;
};

}  // namespace tessel
