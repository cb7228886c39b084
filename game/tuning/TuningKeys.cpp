/*
 * Holds the table that ties each remote key to a RemoteValues member, a default and a range, and
 * writes defaults or delivered text through it. A visit of the member pointer picks the parser by
 * the member's type, so no key states its type twice. Numbers pass through ApplyNumber, while
 * price lists are parsed whole and then corrected entry by entry against the list parsed from the
 * key's default text. Delivered text must be applied to values that already hold their defaults,
 * because a rejected number or switch leaves its member untouched.
 */
#include "game/tuning/TuningKeys.h"

#include <cmath>
#include <type_traits>

#include "engine/core/FloatChars.h"
#include "game/framework/StringExt.h"
#include "game/tuning/PriceLists.h"
#include "game/tuning/RemoteManager.h"
#include "sdk/RemoteConfig.h"

namespace tessel {

namespace {

using R = RemoteManager;
using V = RemoteValues;

constexpr TuningRange kCount{1.0, 1'000'000.0};
constexpr TuningRange kLevel{0.0, 1'000'000.0};
constexpr TuningRange kPrice{1.0, kMostPrice};
constexpr TuningRange kPriceStep{0.0, kMostPrice};
constexpr TuningRange kMultiplier{0.0, kMostMultiplier};
constexpr TuningRange kPercent{0.0, 100.0};
constexpr TuningRange kSeconds{0.0, kSecondsInADay};
constexpr TuningRange kMinutes{0.0, kMinutesInADay};
// The one range here that clamps: a delivered 7 becomes 2 and a 0 becomes 1, where other numbers
// would return to their default.
constexpr TuningRange kVersion{1.0, 2.0, true};
// A price in a price list may also be -1: not given.
constexpr TuningRange kListPrice{0.0, kMostPrice};

// Narrows to float first, the type of the values it prints, so the digits are those of the float
// and not of its wider double. The string's length comes from written.ptr, not from a terminator.
std::string Number(double value) {
    char buffer[32];
    auto written = engine::FloatToChars(buffer, buffer + sizeof buffer, static_cast<float>(value));
    std::string text(buffer, written.ptr);
    return text;
}

// Drops any fraction, so it suits only whole bounds and defaults; 100.0 prints as "100", where
// std::to_string on the double would give "100.000000".
std::string Whole(double value) {
    return std::to_string(static_cast<long long>(value));
}

// Both ends belong to the range. NaN counts as outside, since each comparison with it is false.
bool Within(double value, const TuningRange& range) {
    return value >= range.lowest && value <= range.highest;
}

std::string Bounds(const TuningRange& range) {
    return Whole(range.lowest) + " to " + Whole(range.highest);
}

// Settles one parsed number in a fixed order: unreadable text first, then a value in range, then
// clamping, and last the out of range report. `value` is written only when the number is in range
// or clamped. For "tile_count_level_complete" with the text "0", the number parses but lies below
// 1 and the range does not clamp, so the member stays at 10 and one problem is added.
template <class T>
void ApplyNumber(const TuningKey& key, const std::string& text, T& value, std::optional<T> parsed,
                 std::vector<std::string>* problems) {
    const std::string quoted = "\"" + std::string(key.name) + "\": \"" + text + "\"";
    if (!parsed) {
        if (problems != nullptr)
            problems->push_back(quoted + " is not " + Expected(key.kind()) +
                                "; the default is used");
        return;
    }
    // A double holds an int or a float exactly, so one range type serves both without rounding at
    // the bounds.
    const double read = static_cast<double>(*parsed);
    if (Within(read, key.range)) {
        value = *parsed;
        return;
    }
    // Clamping adds no problem line. The value is known to be outside by now, so if it is not
    // below the lowest bound it takes the highest.
    if (key.range.clamps) {
        value = static_cast<T>(read < key.range.lowest ? key.range.lowest : key.range.highest);
        return;  // as the key has always read: a layout version beyond the two is the nearest
    }
    // An int key prints its default as a whole number and a float key through Number, so the
    // message shows it in the key's own type.
    if (problems != nullptr)
        problems->push_back(
            quoted + " is outside " + Bounds(key.range) + "; the default " +
            (std::is_same_v<T, int> ? Whole(key.defaultNumber) : Number(key.defaultNumber)) +
            " is used");
}

// A price of a list within its bounds, or -1 (not given); else the default's price.
bool ListPriceOk(int price) {
    return price == -1 || Within(static_cast<double>(price), kListPrice);
}

// Corrects the parsed plants in place and leaves their number and order alone. The default text is
// parsed again on each call, and `fallback` points into that local list, so it must not outlive
// the call.
void CheckPlantPrices(const TuningKey& key, std::vector<PlantTradeData>& plants,
                      std::vector<std::string>* problems) {
    const std::vector<PlantTradeData> defaults = GetPlantDatas(key.defaultText);
    for (PlantTradeData& plant : plants) {
        const PlantTradeData* fallback = nullptr;
        for (const PlantTradeData& d : defaults) {
            if (d.plantType == plant.plantType) {
                fallback = &d;
                break;
            }
        }
        // Takes the price by reference and the same field as a member pointer, so a bad sell price
        // is replaced by the default sell price and never by the purchase price.
        auto check = [&](int& price, int PlantTradeData::*member, const char* what) {
            // ListPriceOk lets 0 through, but a plant's price may not be 0, so it is refused here;
            // this is why the message says "1 to". A price of -1 passes and stays.
            if (ListPriceOk(price) && price != 0)
                return;
            // A plant with no entry in the defaults gets -1, which marks the price as not given.
            const int replacement = fallback != nullptr ? fallback->*member : -1;
            if (problems != nullptr)
                problems->push_back("\"" + std::string(key.name) + "\": the " + what + " " +
                                    std::to_string(price) + " of " +
                                    std::string(EnumName(plant.plantType)) + " is outside 1 to " +
                                    Whole(kMostPrice) + "; the default " +
                                    std::to_string(replacement) + " is used");
            price = replacement;
        };
        check(plant.sellPrice, &PlantTradeData::sellPrice, "sell price");
        check(plant.purchasePrice, &PlantTradeData::purchasePrice, "purchase price");
    }
}

// Checks price and multiplier separately, so a bad one is replaced while the other keeps its
// delivered value. A default entry matches only when both island and area agree.
void CheckAreaPrices(const TuningKey& key, std::vector<IslandExpandData>& areas,
                     std::vector<std::string>* problems) {
    const std::vector<IslandExpandData> defaults = GetIslandPriceDatas(key.defaultText);
    for (IslandExpandData& area : areas) {
        const IslandExpandData* fallback = nullptr;
        for (const IslandExpandData& d : defaults) {
            if (d.islandType == area.islandType && d.areaType == area.areaType) {
                fallback = &d;
                break;
            }
        }
        const std::string where =
            std::string(EnumName(area.islandType)) + " " + std::string(EnumName(area.areaType));
        // Uses the range alone, not ListPriceOk, so for an area 0 is accepted and -1 is replaced.
        if (!Within(static_cast<double>(area.expandPrice), kListPrice)) {
            // Without a matching default the price becomes 0 and, further down, the multiplier 1,
            // which leaves an income it multiplies unchanged.
            const int replacement = fallback != nullptr ? fallback->expandPrice : 0;
            if (problems != nullptr)
                problems->push_back("\"" + std::string(key.name) + "\": the price " +
                                    std::to_string(area.expandPrice) + " of " + where +
                                    " is outside " + Bounds(kListPrice) + "; the default " +
                                    std::to_string(replacement) + " is used");
            area.expandPrice = replacement;
        }
        const double multiplier = static_cast<double>(area.areaIncomeMultiplier);
        // A multiplier of 1.5 stays; 150 lies above 100 and gives way to the entry's default.
        if (std::isnan(multiplier) || !Within(multiplier, kMultiplier)) {
            const float replacement = fallback != nullptr ? fallback->areaIncomeMultiplier : 1.0f;
            if (problems != nullptr)
                problems->push_back("\"" + std::string(key.name) + "\": the income multiplier " +
                                    Number(multiplier) + " of " + where + " is outside " +
                                    Bounds(kMultiplier) + "; the default " +
                                    Number(static_cast<double>(replacement)) + " is used");
            area.areaIncomeMultiplier = replacement;
        }
    }
}

}  // namespace

// The case numbers follow the order of the alternatives in TuningKey::Member: int, float, bool,
// then the lists. Reordering that variant changes the result here without a compile error.
RemoteKind TuningKey::kind() const {
    switch (member.index()) {
        case 0:
            return RemoteKind::WholeNumber;
        case 1:
            return RemoteKind::Number;
        case 2:
            return RemoteKind::Switch;
        default:
            return RemoteKind::Text;
    }
}

// Built on the first call and shared afterwards. Each row gives name, member, default number,
// default text and range. Switch and list rows leave the range empty, because only ApplyNumber
// reads it; a numeric row with an empty range would accept nothing but 0. Row order is also the
// order of the problems found and of the printed report.
const std::vector<TuningKey>& TuningKeys() {
    static const std::vector<TuningKey> keys = {
        {R::TILE_COUNT_LEVEL_COMPLETE, &V::TileCountLevelComplete, 10, {}, kCount},
        {R::TRIANGLE_TILE_BUTTON_PRICE, &V::TriangleTileButtonPrice, 200, {}, kPrice},
        {R::TRIANGLE_TILE_BUTTON_INCREMENT_PRICE,
         &V::TriangleTileButtonIncrementPrice,
         20,
         {},
         kPriceStep},
        {R::RATE_US_REQUEST, &V::RateUsRequest, 2, {}, kLevel},
        {R::OFFER_FUNNEL, &V::OfferFunnel, 0, "m-s-c-t", {}},
        {R::PROGRESS_LOSEBUTTON_WAITING_TIME, &V::LoseButtonDelay, 3, {}, kSeconds},
        {R::INCOME_OFFER_MULTIPLIER, &V::IncomeOfferMultiplier, 2, {}, kMultiplier},
        {R::INCOME_OFFER_COOLDOWN, &V::IncomeOfferCoolDown, 30, {}, kSeconds},
        {R::SPEED_OFFER_COOLDOWN, &V::SpeedOfferCoolDown, 30, {}, kSeconds},
        {R::DYNAMIC_UI_BUTTON, &V::DynamicUIButton, 1, {}, {}},
        {R::PICKAXE_BUTTON_STATUS, &V::PickaxeButtonStatus, 1, {}, {}},
        {R::SHOP_SLOT_BUTTON_VERSION, &V::ShopSlotButtonVersion, 2, {}, kVersion},
        {R::SPEED_OFFER_MULTIPLIER, &V::SpeedOfferMultiplier, 2, {}, kMultiplier},
        {R::UPGRADE_PANEL_VERSION, &V::UpgradePanelVersion, 2, {}, kVersion},
        {R::PLANTS_TRADE_DATA, &V::PlantTradeDatas, 0, kDefaultPlantsTradeData, {}},
        {R::ISLAND_EXPAND_PRICES, &V::IslandExpandPrices, 0, kDefaultIslandExpandPrices, {}},
        {R::ISLAND_PLANT_PREVIEW, &V::IslandPlantPreview, 1, {}, {}},
        {R::UPGRADE_CROPS_OFFER_MULTIPLIER, &V::UpgradeCropsOfferMultiplier, 5, {}, kMultiplier},
        {R::OFFLINE_EARN_OFFER_MONEY_PERCENT, &V::OfflineEarnOfferMoneyPercent, 5, {}, kPercent},
        {R::OFFLINE_EARN_OFFER_MULTIPLIER, &V::OfflineEarnOfferMultiplier, 5, {}, kMultiplier},
        {R::OFFLINE_EARN_OFFER_TIME, &V::OfflineEarnOfferTime, 30, {}, kMinutes},
        {R::ANDROID_HAPTIC, &V::AndroidHaptic, 1, {}, {}},
        {R::SHOP_BUTTON_RW_VERSION, &V::ShopButtonRWVersion, 0, {}, {}},
        {R::DIG_BUTTON_RW_VERSION, &V::DigButtonRWVersion, 0, {}, {}},
        {R::DISCARD_BUTTON_STATUS, &V::DiscardButtonStatus, 1, {}, {}},
        {R::OFFER_ACTIVATE_TIME, &V::OfferActivateTime, 240, {}, kSeconds},
        {R::FIRST_OFFER_ACTIVATE_TIME, &V::FirstOfferActivateTime, 180, {}, kSeconds},
        {R::DISCARD_OFFER_TIME, &V::DiscardOfferTime, 30, {}, kSeconds},
        {R::TRIANGLE_BUTTON_STATUS, &V::TriangleButtonStatus, 1, {}, {}},
        {R::INTER_WAIT_FOR_INPUT, &V::InterWaitForInput, 0, {}, {}},
    };
    return keys;
}

// Runs inside the RemoteValues constructor, so nothing called from here may construct a
// RemoteValues, or the two would call each other without end.
void SetTuningDefaults(RemoteValues& values) {
    for (const TuningKey& key : TuningKeys()) {
        std::visit(
            [&](auto member) {
                using T = std::remove_reference_t<decltype(values.*member)>;
                // Has to come before the arithmetic branch, which bool would also match. A default
                // of 1 gives true and 0 gives false.
                if constexpr (std::is_same_v<T, bool>) {
                    values.*member = key.defaultNumber != 0.0;
                } else if constexpr (std::is_arithmetic_v<T>) {
                    values.*member = static_cast<T>(key.defaultNumber);
                } else if constexpr (std::is_same_v<T, std::vector<OfferType>>) {
                    values.*member = Velmora::StringExt::GetOfferFunnel(key.defaultText);
                } else if constexpr (std::is_same_v<T, std::vector<PlantTradeData>>) {
                    values.*member = GetPlantDatas(key.defaultText);
                } else {
                    // Takes the one alternative left, the island list. A type newly added to
                    // Member would also land here, so it needs a branch of its own.
                    values.*member = GetIslandPriceDatas(key.defaultText);
                }
            },
            key.member);
    }
}

// Works on one key at a time, so a bad value never disturbs another key. `problems` may be null,
// and the same values are then chosen without a report.
void ApplyTuningText(const TuningKey& key, const std::string& text, RemoteValues& values,
                     std::vector<std::string>* problems) {
    std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(values.*member)>;
            if constexpr (std::is_same_v<T, int>) {
                ApplyNumber(key, text, values.*member, sdk::ParseRemoteInt(text), problems);
            } else if constexpr (std::is_same_v<T, float>) {
                ApplyNumber(key, text, values.*member, sdk::ParseRemoteFloat(text), problems);
            } else if constexpr (std::is_same_v<T, bool>) {
                if (std::optional<bool> parsed = sdk::ParseRemoteBool(text))
                    values.*member = *parsed;
                else if (problems != nullptr)
                    problems->push_back("\"" + std::string(key.name) + "\": \"" + text +
                                        "\" is not true or false; the default is used");
            } else if constexpr (std::is_same_v<T, std::vector<OfferType>>) {
                // The offer order goes straight from the parser into the member; no range check
                // follows and no problem is added.
                values.*member = Velmora::StringExt::GetOfferFunnel(text);
            } else if constexpr (std::is_same_v<T, std::vector<PlantTradeData>>) {
                // The parsed list replaces the default list whole, and the two are not merged: a
                // plant the text leaves out is not filled in from the defaults. The check comes
                // second because it edits the stored list.
                values.*member = GetPlantDatas(text);
                CheckPlantPrices(key, values.*member, problems);
            } else {
                values.*member = GetIslandPriceDatas(text);
                CheckAreaPrices(key, values.*member, problems);
            }
        },
        key.member);
}

}  // namespace tessel
