#pragma once

// Enumerations shared by the whole game, with the name of every value.
//
// Namespaces: the in-house framework (manager assets, VelmoraManagers, GameManager, Singleton, Log,
// OrrinUtil, OrrinEnum and the utility groups) lives in `Velmora`; everything else of the game
// (event hub, preferences, records, components) lives in `tessel`.

#include <array>
#include <cstddef>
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

// Whether the names of `T` run exactly to its last value `last` (every game enumeration counts
// from 0 in steps of one): a value added without its name, or a name without its value, fails
// the build at the static_assert after each enumeration. (PoolType and EventMessageType are
// made from one list each, value and name together.)
template <class T>
constexpr bool NamesEndAt(T last) {
    return EnumNames<T>::values.size() ==
           static_cast<std::size_t>(static_cast<std::underlying_type_t<T>>(last)) + 1;
}

// Every plant kind, in value order (the values are saved: add a kind at the end), with the name
// analytics reports it by: its EventMessageType value, and that name followed by
// "_purchase_button" for the button that unlocks it. A kind is this one line here and one row of
// the content's plant table (content/PlantKinds.cpp), which gives its colour, models and prices.
// clang-format off
#define TESSEL_PLANT_KINDS(X) \
    X(Wheat, wheat) \
    X(Corn, corn) \
    X(Tomato, tomato) \
    X(Carrot, carrot) \
    X(Tulip, tulip) \
    X(Pumpkin, pumpkin) \
    X(Sunflower, sunflower) \
    X(PineApple, pineapple) \
    X(Lavender, lavender) \
    X(EggPlant, eggplant) \
    X(Raspberry, raspberry) \
    X(DragonFruit, dragonfruit) \
    X(Strawberry, strawberry) \
    X(Cabbage, cabbage) \
    X(WaterMelon, watermelon)
// clang-format on

// The plant kinds; the same values key the pools of the plants' collectables.
enum class PoolType : int {
#define TESSEL_PLANT_KIND_VALUE(kind, analytics) kind,
    TESSEL_PLANT_KINDS(TESSEL_PLANT_KIND_VALUE)
#undef TESSEL_PLANT_KIND_VALUE
};

template <>
struct EnumNames<PoolType> {
#define TESSEL_PLANT_KIND_NAME(kind, analytics) #kind,
    static constexpr auto values =
        std::to_array<std::string_view>({TESSEL_PLANT_KINDS(TESSEL_PLANT_KIND_NAME)});
#undef TESSEL_PLANT_KIND_NAME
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
    static constexpr auto values = std::to_array<std::string_view>(
        {"Dot", "Hexa", "I0",  "I1",  "I2",  "IR0", "IR1", "IR2", "L0",   "L1",  "L2", "L3",
         "L4",  "L5",   "LR0", "LR1", "LR2", "LR3", "LR4", "LR5", "T0",   "T1",  "T2", "T3",
         "T4",  "T5",   "Z0",  "Z1",  "Z2",  "ZR0", "ZR1", "ZR2", "DotR", "None"});
};
static_assert(NamesEndAt(FieldShape::None), "a name for every FieldShape");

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
    static constexpr auto values = std::to_array<std::string_view>(
        {"None", "Area1", "Area2", "Area3", "Area4", "Area5", "Area6", "Area7", "Area8", "Area9",
         "Area10", "Area11", "Area12", "Area13", "Area14", "Area15"});
};
static_assert(NamesEndAt(AreaType::Area15), "a name for every AreaType");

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
    static constexpr auto values = std::to_array<std::string_view>(
        {"Island1", "Island2", "Island3", "Island4", "Island5", "Island6", "Island7"});
};
static_assert(NamesEndAt(IslandType::Island7), "a name for every IslandType");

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
    static constexpr auto values = std::to_array<std::string_view>({"Seed", "Water", "Harvest"});
};
static_assert(NamesEndAt(GrowthState::Harvest), "a name for every GrowthState");

// Whether a grid cell or a triangle of a piece points up or down.
enum class TriDirection : int {
    // Having just the values 0 and 1, a direction is flipped by taking 1 minus its value.
    Up = 0,
    Down,
};

template <>
struct EnumNames<TriDirection> {
    static constexpr auto values = std::to_array<std::string_view>({"Up", "Down"});
};
static_assert(NamesEndAt(TriDirection::Down), "a name for every TriDirection");

// The two mill upgrades.
enum class UpgradeType : int {
    // Both values can index a two-element array directly, with Length first.
    Length = 0,
    Speed,
};

template <>
struct EnumNames<UpgradeType> {
    static constexpr auto values = std::to_array<std::string_view>({"Length", "Speed"});
};
static_assert(NamesEndAt(UpgradeType::Speed), "a name for every UpgradeType");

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
    static constexpr auto values = std::to_array<std::string_view>(
        {"IncrementSpeed", "IncomeBoost", "OfflineEarnOffer", "UpgradeCropsOffer", "None",
         "TriangleOffer", "DiscardOffer"});
};
static_assert(NamesEndAt(OfferType::DiscardOffer), "a name for every OfferType");

// How a rewarded advertisement ended; only Finished grants the reward.
enum class RewardedAdResult : int {
    // Failure is 0, so a value-initialised result grants nothing.
    Failed = 0,
    Skipped,
    Finished,
};

template <>
struct EnumNames<RewardedAdResult> {
    static constexpr auto values =
        std::to_array<std::string_view>({"Failed", "Skipped", "Finished"});
};
static_assert(NamesEndAt(RewardedAdResult::Finished), "a name for every RewardedAdResult");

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
    static constexpr auto values = std::to_array<std::string_view>(
        {"rw_ad_tapped", "rw_ad_impression", "rw_ad_completed", "banner_ad_tapped",
         "int_ad_impression", "int_ad_completed"});
};
static_assert(NamesEndAt(AdvertisementEventStatus::int_ad_completed),
              "a name for every AdvertisementEventStatus");

// Places from which an advertisement or an analytics event starts, in value order. Analytics
// sends a value's name as text, so the names are part of the reported data: add at the end.
// clang-format off
#define TESSEL_EVENT_MESSAGES(X) \
    X(none) \
    X(retry_button) \
    X(game_end_panel) \
    X(next_button) \
    X(money) \
    X(dynamic_reward_button) \
    X(dynamic_reward_panel) \
    X(dynamic_nothanks_button) \
    X(increment_speed_offer) \
    X(income_boost_offer) \
    X(increment_speed_ad_button) \
    X(income_boost_ad_button) \
    X(sell_plant) \
    X(length_upgrade_button) \
    X(speed_upgrade_button) \
    X(upgrade_panel_button) \
    X(buy_new_field_area) \
    X(field_area_1) \
    X(field_area_2) \
    X(field_area_3) \
    X(field_area_4) \
    X(field_area_5) \
    X(field_area_6) \
    X(field_area_7) \
    X(field_area_8) \
    X(field_area_9) \
    X(field_area_10) \
    X(field_area_11) \
    X(field_area_12) \
    X(field_area_13) \
    X(field_area_14) \
    X(field_area_15) \
    X(lettuce) \
    X(corn) \
    X(tomato) \
    X(carrot) \
    X(tulip) \
    X(wheat) \
    X(sunflower) \
    X(pumpkin) \
    X(pineapple) \
    X(lavender) \
    X(eggplant) \
    X(raspberry) \
    X(dragonfruit) \
    X(strawberry) \
    X(cabbage) \
    X(watermelon) \
    X(offline_earn_offer) \
    X(offline_earn_rw_offer) \
    X(lettuce_purchase_button) \
    X(corn_purchase_button) \
    X(tomato_purchase_button) \
    X(carrot_purchase_button) \
    X(tulip_purchase_button) \
    X(wheat_purchase_button) \
    X(sunflower_purchase_button) \
    X(pumpkin_purchase_button) \
    X(pineapple_purchase_button) \
    X(lavender_purchase_button) \
    X(eggplant_purchase_button) \
    X(raspberry_purchase_button) \
    X(dragonfruit_purchase_button) \
    X(strawberry_purchase_button) \
    X(cabbage_purchase_button) \
    X(watermelon_purchase_button) \
    X(field_buy_panel) \
    X(dig_button) \
    X(triangle_tile_button) \
    X(discard_button) \
    X(offline_earn_offer_button) \
    X(upgrade_crops_offer_button) \
    X(upgrade_crops_offer) \
    X(triangle_offer_button) \
    X(triangle_offer) \
    X(discard_offer_button) \
    X(discard_offer)
// clang-format on

enum class EventMessageType : int {
#define TESSEL_EVENT_MESSAGE_VALUE(name) name,
    TESSEL_EVENT_MESSAGES(TESSEL_EVENT_MESSAGE_VALUE)
#undef TESSEL_EVENT_MESSAGE_VALUE
};

template <>
struct EnumNames<EventMessageType> {
#define TESSEL_EVENT_MESSAGE_NAME(name) #name,
    static constexpr auto values =
        std::to_array<std::string_view>({TESSEL_EVENT_MESSAGES(TESSEL_EVENT_MESSAGE_NAME)});
#undef TESSEL_EVENT_MESSAGE_NAME
};

}  // namespace tessel
