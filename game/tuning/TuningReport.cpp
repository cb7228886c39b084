/*
 * Turns tuning values into a JSON object and prints the one the current configuration yields.
 * PrintTuning reads through RemoteValues::Read without a RemoteManager or a world, so it shows the
 * values after fallback, clamping and parsing, not the raw texts. TuningJson reads nothing itself
 * and formats the values it is given.
 */
#include "game/tuning/TuningReport.h"

#include <string>

#include "game/persistence/GameDataJson.h"
#include "game/tuning/RemoteManager.h"
#include "sdk/RemoteConfig.h"

namespace tessel {

namespace {

using Json = nlohmann::ordered_json;

// Gives the JSON a string of its own; works for an enumeration that EnumName accepts.
template <class E>
std::string NameOf(E value) {
    return std::string(EnumName(value));
}

}  // namespace

// ordered_json keeps the order of insertion, so the order of the put calls is the order of the
// output. A new value belongs at the same place here as in RemoteValues::Read.
Json TuningJson(const RemoteValues& v) {
    using R = RemoteManager;
    Json j = Json::object();
    // Putting the same key twice would overwrite the first value, not add a second entry.
    auto put = [&](std::string_view key, Json value) { j[std::string(key)] = std::move(value); };
    put(R::TILE_COUNT_LEVEL_COMPLETE, v.TileCountLevelComplete);
    put(R::TRIANGLE_TILE_BUTTON_PRICE, v.TriangleTileButtonPrice);
    put(R::TRIANGLE_TILE_BUTTON_INCREMENT_PRICE, v.TriangleTileButtonIncrementPrice);
    put(R::RATE_US_REQUEST, v.RateUsRequest);
    // Starts as an array, so an empty offer order prints as [] and not as null.
    Json funnel = Json::array();
    for (OfferType offer : v.OfferFunnel)
        funnel.push_back(NameOf(offer));
    put(R::OFFER_FUNNEL, std::move(funnel));
    put(R::PROGRESS_LOSEBUTTON_WAITING_TIME, v.LoseButtonDelay);
    put(R::INCOME_OFFER_MULTIPLIER, v.IncomeOfferMultiplier);
    put(R::INCOME_OFFER_COOLDOWN, v.IncomeOfferCoolDown);
    put(R::SPEED_OFFER_COOLDOWN, v.SpeedOfferCoolDown);
    put(R::DYNAMIC_UI_BUTTON, v.DynamicUIButton);
    put(R::PICKAXE_BUTTON_STATUS, v.PickaxeButtonStatus);
    put(R::SHOP_SLOT_BUTTON_VERSION, v.ShopSlotButtonVersion);
    put(R::SPEED_OFFER_MULTIPLIER, v.SpeedOfferMultiplier);
    put(R::UPGRADE_PANEL_VERSION, v.UpgradePanelVersion);
    Json plants = Json::array();
    for (const PlantTradeData& p : v.PlantTradeDatas) {
        Json entry = Json::object();
        entry["plantType"] = NameOf(p.plantType);
        entry["purchasePrice"] = p.purchasePrice;
        entry["sellPrice"] = p.sellPrice;
        plants.push_back(std::move(entry));
    }
    put(R::PLANTS_TRADE_DATA, std::move(plants));
    // Areas appear in their configured order, without the filtering and sorting that
    // GetIslandExpandDatas does.
    Json areas = Json::array();
    for (const IslandExpandData& a : v.IslandExpandPrices) {
        Json entry = Json::object();
        entry["islandType"] = NameOf(a.islandType);
        entry["areaType"] = NameOf(a.areaType);
        entry["areaIncomeMultiplier"] = JsonFloat(a.areaIncomeMultiplier);
        entry["expandPrice"] = a.expandPrice;
        areas.push_back(std::move(entry));
    }
    put(R::ISLAND_EXPAND_PRICES, std::move(areas));
    put(R::ISLAND_PLANT_PREVIEW, v.IslandPlantPreview);
    put(R::UPGRADE_CROPS_OFFER_MULTIPLIER, v.UpgradeCropsOfferMultiplier);
    put(R::OFFLINE_EARN_OFFER_MONEY_PERCENT, v.OfflineEarnOfferMoneyPercent);
    put(R::OFFLINE_EARN_OFFER_MULTIPLIER, v.OfflineEarnOfferMultiplier);
    put(R::OFFLINE_EARN_OFFER_TIME, v.OfflineEarnOfferTime);
    put(R::ANDROID_HAPTIC, v.AndroidHaptic);
    put(R::SHOP_BUTTON_RW_VERSION, v.ShopButtonRWVersion);
    put(R::DIG_BUTTON_RW_VERSION, v.DigButtonRWVersion);
    put(R::DISCARD_BUTTON_STATUS, v.DiscardButtonStatus);
    put(R::OFFER_ACTIVATE_TIME, JsonFloat(v.OfferActivateTime));
    put(R::FIRST_OFFER_ACTIVATE_TIME, JsonFloat(v.FirstOfferActivateTime));
    put(R::DISCARD_OFFER_TIME, JsonFloat(v.DiscardOfferTime));
    put(R::TRIANGLE_BUTTON_STATUS, v.TriangleButtonStatus);
    put(R::INTER_WAIT_FOR_INPUT, v.InterWaitForInput);
    return j;
}

int PrintTuning(std::ostream& out) {
    // The temporary values live until the end of this statement, long enough for the reference
    // TuningJson takes. The 4 is the number of spaces per indent level.
    out << TuningJson(RemoteValues::Read(sdk::RemoteConfig::Current())).dump(4) << '\n';
    return 0;
}

}  // namespace tessel
