#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/tuning/RemoteValues.h"

namespace tessel {

// The one place the game's tunable numbers and switches come from. Read once per scene from the
// remote configuration, with a built-in default for each value; every other component reads
// them here.
class RemoteManager : public engine::Behaviour {
public:
    static constexpr std::string_view TILE_COUNT_LEVEL_COMPLETE = "tile_count_level_complete";
    static constexpr std::string_view TRIANGLE_TILE_BUTTON_PRICE = "triangle_tile_button_price";
    static constexpr std::string_view TRIANGLE_TILE_BUTTON_INCREMENT_PRICE =
        "triangle_tile_button_increment_price";
    static constexpr std::string_view RATE_US_REQUEST = "rate_us_request";
    static constexpr std::string_view OFFER_FUNNEL = "rw_offer_funnel";
    static constexpr std::string_view PROGRESS_LOSEBUTTON_WAITING_TIME = "lose_button_delay";
    static constexpr std::string_view INCOME_OFFER_MULTIPLIER = "income_offer_multiplier";
    static constexpr std::string_view INCOME_OFFER_COOLDOWN = "income_offer_cooldown";
    static constexpr std::string_view SPEED_OFFER_COOLDOWN = "speed_offer_cooldown";
    static constexpr std::string_view DYNAMIC_UI_BUTTON = "dynamic_ui_button";
    static constexpr std::string_view PICKAXE_BUTTON_STATUS = "pickaxe_button_status";
    static constexpr std::string_view SHOP_SLOT_BUTTON_VERSION = "shop_slot_button_version";
    static constexpr std::string_view SPEED_OFFER_MULTIPLIER = "speed_offer_multiplier";
    static constexpr std::string_view UPGRADE_PANEL_VERSION = "upgrade_panel_version";
    static constexpr std::string_view PLANTS_TRADE_DATA = "plants_trade_data";
    static constexpr std::string_view ISLAND_EXPAND_PRICES = "island_expand_prices";
    static constexpr std::string_view ISLAND_PLANT_PREVIEW = "island_plant_preview";
    static constexpr std::string_view UPGRADE_CROPS_OFFER_MULTIPLIER =
        "upgrade_crops_offer_multiplier";
    static constexpr std::string_view OFFLINE_EARN_OFFER_MULTIPLIER =
        "offline_earn_offer_multiplier";
    static constexpr std::string_view OFFLINE_EARN_OFFER_MONEY_PERCENT =
        "offline_earn_offer_money_percent";
    static constexpr std::string_view OFFLINE_EARN_OFFER_TIME = "offline_earn_offer_time";
    static constexpr std::string_view ANDROID_HAPTIC = "drd_haptic";
    static constexpr std::string_view SHOP_BUTTON_RW_VERSION = "shop_button_rw_version";
    static constexpr std::string_view DIG_BUTTON_RW_VERSION = "dig_button_rw_version";
    static constexpr std::string_view DISCARD_BUTTON_STATUS = "discard_button_status";
    static constexpr std::string_view OFFER_ACTIVATE_TIME = "offer_activate_time";
    static constexpr std::string_view FIRST_OFFER_ACTIVATE_TIME = "first_offer_activate_time";
    static constexpr std::string_view DISCARD_OFFER_TIME = "discard_offer_time";
    static constexpr std::string_view TRIANGLE_BUTTON_STATUS = "triange_button_status";
    static constexpr std::string_view INTER_WAIT_FOR_INPUT = "inter_wait_for_input";

    // The scene's manager. A manager already in the scene is used as it is; otherwise a hidden
    // object "RemoteManager" is created with a new manager, which reads the configuration
    // (Init). It goes with its scene, so after a reload the next call makes a fresh one.
    // nullptr only when there is no world at all.
    static RemoteManager* Instance();

    // The manager's tuning, or the built-in defaults when there is no manager: the one way a
    // component that may run without one reads a tuning value, so that no default is written
    // anywhere but in the table of tuning keys.
    static const RemoteValues& TuningOf(const RemoteManager* manager);

    // Reads every value from the installed remote configuration.
    void Init();

    int TileCountLevelComplete() const { return values_.TileCountLevelComplete; }
    int TriangleTileButtonPrice() const { return values_.TriangleTileButtonPrice; }
    int TriangleTileButtonIncrementPrice() const {
        return values_.TriangleTileButtonIncrementPrice;
    }
    int RateUsRequest() const { return values_.RateUsRequest; }
    const std::vector<OfferType>& OfferFunnel() const { return values_.OfferFunnel; }
    int LoseButtonDelay() const { return values_.LoseButtonDelay; }
    int IncomeOfferMultiplier() const { return values_.IncomeOfferMultiplier; }
    int IncomeOfferCoolDown() const { return values_.IncomeOfferCoolDown; }
    int SpeedOfferCoolDown() const { return values_.SpeedOfferCoolDown; }
    bool DynamicUIButton() const { return values_.DynamicUIButton; }
    bool PickaxeButtonStatus() const { return values_.PickaxeButtonStatus; }
    int ShopSlotButtonVersion() const { return values_.ShopSlotButtonVersion; }
    int SpeedOfferMultiplier() const { return values_.SpeedOfferMultiplier; }
    int UpgradePanelVersion() const { return values_.UpgradePanelVersion; }
    const std::vector<PlantTradeData>& PlantTradeDatas() const { return values_.PlantTradeDatas; }
    const std::vector<IslandExpandData>& IslandExpandPrices() const {
        return values_.IslandExpandPrices;
    }
    bool IslandPlantPreview() const { return values_.IslandPlantPreview; }
    int UpgradeCropsOfferMultiplier() const { return values_.UpgradeCropsOfferMultiplier; }
    int OfflineEarnOfferMoneyPercent() const { return values_.OfflineEarnOfferMoneyPercent; }
    int OfflineEarnOfferMultiplier() const { return values_.OfflineEarnOfferMultiplier; }
    int OfflineEarnOfferTime() const { return values_.OfflineEarnOfferTime; }
    bool AndroidHaptic() const { return values_.AndroidHaptic; }
    bool ShopButtonRWVersion() const { return values_.ShopButtonRWVersion; }
    bool DigButtonRWVersion() const { return values_.DigButtonRWVersion; }
    bool DiscardButtonStatus() const { return values_.DiscardButtonStatus; }
    float OfferActivateTime() const { return values_.OfferActivateTime; }
    float FirstOfferActivateTime() const { return values_.FirstOfferActivateTime; }
    float DiscardOfferTime() const { return values_.DiscardOfferTime; }
    bool TriangleButtonStatus() const { return values_.TriangleButtonStatus; }
    bool InterWaitForInput() const { return values_.InterWaitForInput; }

    // The first price record of `plantType`, or nullptr.
    const PlantTradeData* GetPlantTradeData(PoolType plantType) const;
    // A new list of the island's area price records, ascending by area; empty when there are
    // none.
    std::vector<IslandExpandData> GetIslandExpandDatas(IslandType island) const;

    const RemoteValues& values() const { return values_; }

private:
    RemoteValues values_;
};

}  // namespace tessel
