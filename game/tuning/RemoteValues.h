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
// Constructed, it holds the built-in defaults, which the table of tuning keys (TuningKeys.h)
// gives with each key's name, type and range.
struct RemoteValues {
    RemoteValues();

    // Every key in its order: a missing, unparsable or out of range value keeps its default on
    // its own, the two layout versions are clamped into 1..2, the offer order and the price lists
    // parsed (a price out of range gives way to its default).
    [[nodiscard]] static RemoteValues Read(const sdk::RemoteConfig& config);

    int TileCountLevelComplete{};
    int TriangleTileButtonPrice{};
    int TriangleTileButtonIncrementPrice{};
    int RateUsRequest{};
    std::vector<OfferType> OfferFunnel;
    int LoseButtonDelay{};
    int IncomeOfferMultiplier{};
    int IncomeOfferCoolDown{};
    int SpeedOfferCoolDown{};
    bool DynamicUIButton{};
    bool PickaxeButtonStatus{};
    int ShopSlotButtonVersion{};
    int SpeedOfferMultiplier{};
    int UpgradePanelVersion{};
    std::vector<PlantTradeData> PlantTradeDatas;
    std::vector<IslandExpandData> IslandExpandPrices;
    bool IslandPlantPreview{};
    int UpgradeCropsOfferMultiplier{};
    int OfflineEarnOfferMoneyPercent{};
    int OfflineEarnOfferMultiplier{};
    int OfflineEarnOfferTime{};
    bool AndroidHaptic{};
    bool ShopButtonRWVersion{};
    bool DigButtonRWVersion{};
    bool DiscardButtonStatus{};
    float OfferActivateTime{};
    float FirstOfferActivateTime{};
    float DiscardOfferTime{};
    bool TriangleButtonStatus{};
    bool InterWaitForInput{};

    bool operator==(const RemoteValues&) const = default;
};

}  // namespace tessel
