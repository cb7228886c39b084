/*
 * Gives the game's enumerations dense values from 0 and a parallel table of texts, so that a value
 * can be turned into its name or a whole enumeration counted without a switch. EnumName and
 * EnumCount are generic and reach the table through the EnumNames specialisation that follows each
 * enumeration. The two halves are tied only by position, so an enumerator and its text must be
 * added, moved or removed together. Everything here is constexpr and holds no mutable state.
 * Enumerations in other headers, such as AudioType, join in by specialising the same template.
 */
#pragma once

// Enumerations shared by the whole game, with the name of every value.
//
// Namespaces: the in-house framework (manager assets, VelmoraManagers, GameManager, Singleton, Log,
// OrrinUtil, OrrinEnum and the utility groups) lives in `Velmora`; everything else of the game
// (event hub, preferences, records, components) lives in `tessel`.

#include <array>
#include <string_view>
#include <type_traits>

namespace tessel {

// Names of an enumeration's values, indexed by value (every game enumeration counts from 0).
template <class T>
struct EnumNames;

// The identifier name of `value`, or an empty text for a value outside the enumeration.
template <class T>
constexpr std::string_view EnumName(T value) {
    // The primary EnumNames template has no definition, so calling this with an enumeration that
    // lacks a specialisation fails to compile rather than giving an empty name at run time.
    const auto& names = EnumNames<T>::values;
    auto index = static_cast<std::underlying_type_t<T>>(value);
    // A value cast from a plain integer may lie outside the table, so both ends are tested before
    // indexing. For PoolType, 14 gives "WaterMelon", while 15 and -1 give an empty text. Callers
    // can therefore use an empty name as the sign of an invalid value, as AudioManager::FindClip
    // does.
    if (index < 0 || static_cast<std::size_t>(index) >= names.size())
        return {};
    // The view points at a string literal, so it stays valid for the whole program and needs no
    // copy.
    return names[static_cast<std::size_t>(index)];
}

// Number of values of a game enumeration.
template <class T>
constexpr int EnumCount() {
    // The count comes from the table, not from the enumeration, and includes placeholder entries
    // such as None. It is an int so that it compares with loop counters and cast values without
    // sign conversions.
    return static_cast<int>(EnumNames<T>::values.size());
}

// The fifteen plant kinds; the same values key the pools of the plants' collectables.
enum class PoolType : int {
    // Wheat is 0, so a value-initialised PoolType means wheat; there is no entry for "no plant".
    Wheat = 0,
    Corn,
    Tomato,
    Carrot,
    Tulip,
    Pumpkin,
    Sunflower,
    PineApple,
    Lavender,
    EggPlant,
    Raspberry,
    DragonFruit,
    Strawberry,
    Cabbage,
    WaterMelon,
};

template <>
struct EnumNames<PoolType> {
    // The size is written out by hand. Too many texts for it fail to compile, but too few leave
    // empty names at the end, so a new enumerator needs both its text and a larger size. The same
    // holds for the other tables below.
    static constexpr std::array<std::string_view, 15> values = {
        "Wheat",     "Corn",        "Tomato",     "Carrot",   "Tulip",
        "Pumpkin",   "Sunflower",   "PineApple",  "Lavender", "EggPlant",
        "Raspberry", "DragonFruit", "Strawberry", "Cabbage",  "WaterMelon"};
};

// Shapes of field pieces. `None` is never a piece's shape: it asks for a random one.
enum class FieldShape : int {
    // Real shapes fill 0 to 32 without a gap, so an index in that range can be cast straight to a
    // shape.
    Dot = 0,
    Hexa,
    I0,
    I1,
    I2,
    IR0,
    IR1,
    IR2,
    L0,
    L1,
    L2,
    L3,
    L4,
    L5,
    LR0,
    LR1,
    LR2,
    LR3,
    LR4,
    LR5,
    T0,
    T1,
    T2,
    T3,
    T4,
    T5,
    Z0,
    Z1,
    Z2,
    ZR0,
    ZR1,
    ZR2,
    DotR,
    // Kept last, at 33, so that leaving it out of a random pick only means stopping one short of
    // EnumCount. A shape added after it would break that.
    None,
};

template <>
struct EnumNames<FieldShape> {
    // The 34 entries are 33 shapes plus "None", so EnumCount<FieldShape>() is one more than the
    // number of shapes a piece can have.
    static constexpr std::array<std::string_view, 34> values = {
        "Dot", "Hexa", "I0",  "I1",  "I2",  "IR0", "IR1", "IR2", "L0",   "L1",  "L2", "L3",
        "L4",  "L5",   "LR0", "LR1", "LR2", "LR3", "LR4", "LR5", "T0",   "T1",  "T2", "T3",
        "T4",  "T5",   "Z0",  "Z1",  "Z2",  "ZR0", "ZR1", "ZR2", "DotR", "None"};
};

// The purchasable areas of an island, in opening order.
enum class AreaType : int {
    // With None at 0, an area's value equals its number: Area7 is 7. A loop over real areas starts
    // at 1 and ends below EnumCount, which is 16.
    None = 0,
    Area1,
    Area2,
    Area3,
    Area4,
    Area5,
    Area6,
    Area7,
    Area8,
    Area9,
    Area10,
    Area11,
    Area12,
    Area13,
    Area14,
    Area15,
};

template <>
struct EnumNames<AreaType> {
    static constexpr std::array<std::string_view, 16> values = {
        "None",  "Area1", "Area2",  "Area3",  "Area4",  "Area5",  "Area6",  "Area7",
        "Area8", "Area9", "Area10", "Area11", "Area12", "Area13", "Area14", "Area15"};
};

// The seven islands of the chain, in opening order.
enum class IslandType : int {
    // Unlike areas, islands have no None, so the value is one less than the number in the name:
    // Island1 is 0 and Island7 is 6.
    Island1 = 0,
    Island2,
    Island3,
    Island4,
    Island5,
    Island6,
    Island7,
};

template <>
struct EnumNames<IslandType> {
    static constexpr std::array<std::string_view, 7> values = {
        "Island1", "Island2", "Island3", "Island4", "Island5", "Island6", "Island7"};
};

// Plants and mill arms cycle through these in this order.
enum class GrowthState : int {
    // The values are consecutive, so the next state is (value + 1) % 3: Seed 0 leads to Water 1,
    // then Harvest 2, then back to Seed. A state inserted here becomes a step of that cycle.
    Seed = 0,
    Water,
    Harvest,
};

template <>
struct EnumNames<GrowthState> {
    static constexpr std::array<std::string_view, 3> values = {"Seed", "Water", "Harvest"};
};

// Whether a grid cell or a triangle of a piece points up or down.
enum class TriDirection : int {
    // Having just the values 0 and 1, a direction is flipped by taking 1 minus its value.
    Up = 0,
    Down,
};

template <>
struct EnumNames<TriDirection> {
    static constexpr std::array<std::string_view, 2> values = {"Up", "Down"};
};

// The two mill upgrades.
enum class UpgradeType : int {
    // Both values can index a two-element array directly, with Length first.
    Length = 0,
    Speed,
};

template <>
struct EnumNames<UpgradeType> {
    static constexpr std::array<std::string_view, 2> values = {"Length", "Speed"};
};

// Rewarded offers and timed boosts.
enum class OfferType : int {
    IncrementSpeed = 0,
    IncomeBoost,
    OfflineEarnOffer,
    UpgradeCropsOffer,
    // None sits in the middle at 4, not at 0 or at the end. A value-initialised OfferType is
    // therefore IncrementSpeed, and a loop over real offers has to skip 4 rather than shorten its
    // range.
    None,
    TriangleOffer,
    DiscardOffer,
};

template <>
struct EnumNames<OfferType> {
    static constexpr std::array<std::string_view, 7> values = {
        "IncrementSpeed", "IncomeBoost",   "OfflineEarnOffer", "UpgradeCropsOffer",
        "None",           "TriangleOffer", "DiscardOffer"};
};

// How a rewarded advertisement ended; only Finished grants the reward.
enum class RewardedAdResult : int {
    // Failure is 0, so a value-initialised result grants nothing.
    Failed = 0,
    Skipped,
    Finished,
};

template <>
struct EnumNames<RewardedAdResult> {
    static constexpr std::array<std::string_view, 3> values = {"Failed", "Skipped", "Finished"};
};

// Advertisement events reported to analytics.
enum class AdvertisementEventStatus : int {
    // Enumerators are in lower case with underscores because EnumName yields the identifier's own
    // spelling; the table below repeats them exactly.
    rw_ad_tapped = 0,
    rw_ad_impression,
    rw_ad_completed,
    banner_ad_tapped,
    int_ad_impression,
    int_ad_completed,
};

template <>
struct EnumNames<AdvertisementEventStatus> {
    static constexpr std::array<std::string_view, 6> values = {
        "rw_ad_tapped",     "rw_ad_impression",  "rw_ad_completed",
        "banner_ad_tapped", "int_ad_impression", "int_ad_completed"};
};

// Places from which an advertisement or an analytics event starts. Analytics sends a
// value's name as text, so the names are part of the reported data.
enum class EventMessageType : int {
    // Here the empty choice is 0, so a value-initialised source reads as "none".
    none = 0,
    retry_button,
    game_end_panel,
    next_button,
    money,
    dynamic_reward_button,
    dynamic_reward_panel,
    dynamic_nothanks_button,
    increment_speed_offer,
    income_boost_offer,
    increment_speed_ad_button,
    income_boost_ad_button,
    sell_plant,
    length_upgrade_button,
    speed_upgrade_button,
    upgrade_panel_button,
    buy_new_field_area,
    // The fifteen areas are consecutive and in AreaType order, so a message is the area's value
    // plus 16: Area1 (1) gives 17 and Area15 (15) gives 31. AreaType::None would land on
    // buy_new_field_area.
    field_area_1,
    field_area_2,
    field_area_3,
    field_area_4,
    field_area_5,
    field_area_6,
    field_area_7,
    field_area_8,
    field_area_9,
    field_area_10,
    field_area_11,
    field_area_12,
    field_area_13,
    field_area_14,
    field_area_15,
    // The plants run from 32 to 47 in an order that differs from PoolType, and lettuce has no
    // PoolType at all. No fixed offset links the two: Wheat is 0 there and 37 here, Corn is 1
    // there and 33 here. Matching has to go by name, where lower-casing is enough, as "PineApple"
    // becomes "pineapple".
    lettuce,
    corn,
    tomato,
    carrot,
    tulip,
    wheat,
    sunflower,
    pumpkin,
    pineapple,
    lavender,
    eggplant,
    raspberry,
    dragonfruit,
    strawberry,
    cabbage,
    watermelon,
    offline_earn_offer,
    offline_earn_rw_offer,
    // The purchase buttons repeat the plant order above exactly, so each is its plant's value plus
    // 18: corn is 33 and corn_purchase_button is 51. A plant added to one run must be added at the
    // same place in the other.
    lettuce_purchase_button,
    corn_purchase_button,
    tomato_purchase_button,
    carrot_purchase_button,
    tulip_purchase_button,
    wheat_purchase_button,
    sunflower_purchase_button,
    pumpkin_purchase_button,
    pineapple_purchase_button,
    lavender_purchase_button,
    eggplant_purchase_button,
    raspberry_purchase_button,
    dragonfruit_purchase_button,
    strawberry_purchase_button,
    cabbage_purchase_button,
    watermelon_purchase_button,
    field_buy_panel,
    dig_button,
    triangle_tile_button,
    discard_button,
    offline_earn_offer_button,
    upgrade_crops_offer_button,
    upgrade_crops_offer,
    triangle_offer_button,
    triangle_offer,
    discard_offer_button,
    discard_offer,
};

template <>
struct EnumNames<EventMessageType> {
    // With 77 entries, a text out of place would report a wrong source without any error, since
    // only the total is checked. Entry 48, "offline_earn_offer", is the first after the plants and
    // is a handy point for checking the alignment.
    static constexpr std::array<std::string_view, 77> values = {"none",
                                                                "retry_button",
                                                                "game_end_panel",
                                                                "next_button",
                                                                "money",
                                                                "dynamic_reward_button",
                                                                "dynamic_reward_panel",
                                                                "dynamic_nothanks_button",
                                                                "increment_speed_offer",
                                                                "income_boost_offer",
                                                                "increment_speed_ad_button",
                                                                "income_boost_ad_button",
                                                                "sell_plant",
                                                                "length_upgrade_button",
                                                                "speed_upgrade_button",
                                                                "upgrade_panel_button",
                                                                "buy_new_field_area",
                                                                "field_area_1",
                                                                "field_area_2",
                                                                "field_area_3",
                                                                "field_area_4",
                                                                "field_area_5",
                                                                "field_area_6",
                                                                "field_area_7",
                                                                "field_area_8",
                                                                "field_area_9",
                                                                "field_area_10",
                                                                "field_area_11",
                                                                "field_area_12",
                                                                "field_area_13",
                                                                "field_area_14",
                                                                "field_area_15",
                                                                "lettuce",
                                                                "corn",
                                                                "tomato",
                                                                "carrot",
                                                                "tulip",
                                                                "wheat",
                                                                "sunflower",
                                                                "pumpkin",
                                                                "pineapple",
                                                                "lavender",
                                                                "eggplant",
                                                                "raspberry",
                                                                "dragonfruit",
                                                                "strawberry",
                                                                "cabbage",
                                                                "watermelon",
                                                                "offline_earn_offer",
                                                                "offline_earn_rw_offer",
                                                                "lettuce_purchase_button",
                                                                "corn_purchase_button",
                                                                "tomato_purchase_button",
                                                                "carrot_purchase_button",
                                                                "tulip_purchase_button",
                                                                "wheat_purchase_button",
                                                                "sunflower_purchase_button",
                                                                "pumpkin_purchase_button",
                                                                "pineapple_purchase_button",
                                                                "lavender_purchase_button",
                                                                "eggplant_purchase_button",
                                                                "raspberry_purchase_button",
                                                                "dragonfruit_purchase_button",
                                                                "strawberry_purchase_button",
                                                                "cabbage_purchase_button",
                                                                "watermelon_purchase_button",
                                                                "field_buy_panel",
                                                                "dig_button",
                                                                "triangle_tile_button",
                                                                "discard_button",
                                                                "offline_earn_offer_button",
                                                                "upgrade_crops_offer_button",
                                                                "upgrade_crops_offer",
                                                                "triangle_offer_button",
                                                                "triangle_offer",
                                                                "discard_offer_button",
                                                                "discard_offer"};
};

}  // namespace tessel
