/*
 * Builds the tuning values by laying the remote configuration over built-in defaults. Read starts
 * from a default-constructed object and offers each number or switch its present value as the
 * fallback of its own lookup. The lists work differently: their text is fetched with the default
 * text as fallback, then parsed, and the result replaces the list whole.
 */
#include "game/tuning/RemoteValues.h"

#include <algorithm>
#include <string>

#include "game/tuning/PriceLists.h"
#include "game/tuning/RemoteManager.h"
#include "game/util/StringExt.h"
#include "sdk/RemoteConfig.h"

namespace tessel {

namespace {
constexpr std::string_view kDefaultOfferFunnel = "m-s-c-t";
}

// Numbers and switches get their defaults from the member initialisers; the three lists have to be
// parsed from text.
RemoteValues::RemoteValues()
    : OfferFunnel(Velmora::StringExt::GetOfferFunnel(kDefaultOfferFunnel)),
      PlantTradeDatas(GetPlantDatas(kDefaultPlantsTradeData)),
      IslandExpandPrices(GetIslandPriceDatas(kDefaultIslandExpandPrices)) {}

RemoteValues RemoteValues::Read(const sdk::RemoteConfig& config) {
    using R = RemoteManager;
    RemoteValues v;
    // `value` is both the fallback and the target, so each default is written once, at the member,
    // and a missing key leaves it unchanged.
    auto readInt = [&](std::string_view key, int& value) { value = config.GetInt(key, value); };
    auto readBool = [&](std::string_view key, bool& value) { value = config.GetBool(key, value); };
    auto readFloat = [&](std::string_view key, float& value) {
        value = config.GetFloat(key, value);
    };

    readInt(R::TILE_COUNT_LEVEL_COMPLETE, v.TileCountLevelComplete);
    readInt(R::TRIANGLE_TILE_BUTTON_PRICE, v.TriangleTileButtonPrice);
    readInt(R::TRIANGLE_TILE_BUTTON_INCREMENT_PRICE, v.TriangleTileButtonIncrementPrice);
    readInt(R::RATE_US_REQUEST, v.RateUsRequest);
    // With the key missing, the default text is parsed again and gives the constructor's list.
    v.OfferFunnel =
        Velmora::StringExt::GetOfferFunnel(config.GetString(R::OFFER_FUNNEL, kDefaultOfferFunnel));
    readInt(R::PROGRESS_LOSEBUTTON_WAITING_TIME, v.LoseButtonDelay);
    readInt(R::INCOME_OFFER_MULTIPLIER, v.IncomeOfferMultiplier);
    readInt(R::INCOME_OFFER_COOLDOWN, v.IncomeOfferCoolDown);
    readInt(R::SPEED_OFFER_COOLDOWN, v.SpeedOfferCoolDown);
    readBool(R::DYNAMIC_UI_BUTTON, v.DynamicUIButton);
    readBool(R::PICKAXE_BUTTON_STATUS, v.PickaxeButtonStatus);
    readInt(R::SHOP_SLOT_BUTTON_VERSION, v.ShopSlotButtonVersion);
    // Has to follow the read: a configured 0 becomes 1 and a 7 becomes 2. TutorialController
    // subtracts one from this number to index its discard points.
    v.ShopSlotButtonVersion = std::clamp(v.ShopSlotButtonVersion, 1, 2);
    readInt(R::SPEED_OFFER_MULTIPLIER, v.SpeedOfferMultiplier);
    readInt(R::UPGRADE_PANEL_VERSION, v.UpgradePanelVersion);
    v.UpgradePanelVersion = std::clamp(v.UpgradePanelVersion, 1, 2);
    // A configured text takes the place of the whole default text; the two are not merged record
    // by record.
    v.PlantTradeDatas =
        GetPlantDatas(config.GetString(R::PLANTS_TRADE_DATA, kDefaultPlantsTradeData));
    v.IslandExpandPrices =
        GetIslandPriceDatas(config.GetString(R::ISLAND_EXPAND_PRICES, kDefaultIslandExpandPrices));
    readBool(R::ISLAND_PLANT_PREVIEW, v.IslandPlantPreview);
    readInt(R::UPGRADE_CROPS_OFFER_MULTIPLIER, v.UpgradeCropsOfferMultiplier);
    readInt(R::OFFLINE_EARN_OFFER_MONEY_PERCENT, v.OfflineEarnOfferMoneyPercent);
    readInt(R::OFFLINE_EARN_OFFER_MULTIPLIER, v.OfflineEarnOfferMultiplier);
    readInt(R::OFFLINE_EARN_OFFER_TIME, v.OfflineEarnOfferTime);
    readBool(R::ANDROID_HAPTIC, v.AndroidHaptic);
    readBool(R::SHOP_BUTTON_RW_VERSION, v.ShopButtonRWVersion);
    readBool(R::DIG_BUTTON_RW_VERSION, v.DigButtonRWVersion);
    readBool(R::DISCARD_BUTTON_STATUS, v.DiscardButtonStatus);
    readFloat(R::OFFER_ACTIVATE_TIME, v.OfferActivateTime);
    readFloat(R::FIRST_OFFER_ACTIVATE_TIME, v.FirstOfferActivateTime);
    readFloat(R::DISCARD_OFFER_TIME, v.DiscardOfferTime);
    readBool(R::TRIANGLE_BUTTON_STATUS, v.TriangleButtonStatus);
    readBool(R::INTER_WAIT_FOR_INPUT, v.InterWaitForInput);
    return v;
}

}  // namespace tessel
