/*
 * Translates game enum values into other enum values and draws random shop shapes. The functions
 * keep no state of their own, and the message lookups answer none for a value they do not cover,
 * apart from the upgrade lookup, which has just two outcomes. Plants and offers go through
 * switches, while the area functions calculate with the enum's numbers and so depend on the order
 * in which the values are declared.
 */
#include "game/framework/OrrinEnum.h"

#include <array>

#include "game/framework/IEnumerableExt.h"

namespace Velmora {

using tessel::AreaType;
using tessel::EventMessageType;
using tessel::FieldShape;
using tessel::OfferType;
using tessel::PoolType;

namespace {

// The bag the shop draws its shapes from.
std::array<FieldShape, 42> RandomShapeBag() {
    std::array<FieldShape, 42> bag{};
    // Of the 42 slots, 6 go to extra Hexa and 3 to extra Dot, which leaves 33 for the run from Dot
    // to DotR. That run must have consecutive values and exactly this length: more shapes would
    // write past the array, fewer would leave slots at value 0.
    std::size_t next = 0;
    for (int shape = static_cast<int>(FieldShape::Dot); shape <= static_cast<int>(FieldShape::DotR);
         ++shape)
        bag[next++] = static_cast<FieldShape>(shape);
    for (int i = 0; i < 6; ++i)
        bag[next++] = FieldShape::Hexa;
    for (int i = 0; i < 3; ++i)
        bag[next++] = FieldShape::Dot;
    return bag;
}

}  // namespace

FieldShape OrrinEnum::GetRandomFieldShape() {
    return IEnumerableExt::RandomAt(RandomShapeBag());
}

// Both from the kind's analytics name in TESSEL_PLANT_KINDS: a kind whose names are missing from
// EventMessageType does not build.
EventMessageType OrrinEnum::GetPlantPurchaseButtonEventMessage(PoolType plant) {
    // The macro expands to one case per plant kind; a value outside the list ends at the none
    // below.
    switch (plant) {
#define TESSEL_PLANT_PURCHASE_BUTTON(kind, analytics) \
    case PoolType::kind:                              \
        return EventMessageType::analytics##_purchase_button;
        TESSEL_PLANT_KINDS(TESSEL_PLANT_PURCHASE_BUTTON)
#undef TESSEL_PLANT_PURCHASE_BUTTON
    }
    return EventMessageType::none;
}

EventMessageType OrrinEnum::GetPlantEventMessageType(PoolType plant) {
    switch (plant) {
#define TESSEL_PLANT_MESSAGE(kind, analytics) \
    case PoolType::kind:                      \
        return EventMessageType::analytics;
        TESSEL_PLANT_KINDS(TESSEL_PLANT_MESSAGE)
#undef TESSEL_PLANT_MESSAGE
    }
    return EventMessageType::none;
}

std::pair<EventMessageType, EventMessageType> OrrinEnum::GetOfferEventMessage(OfferType offer) {
    switch (offer) {
        case OfferType::IncrementSpeed:
            return {EventMessageType::increment_speed_ad_button,
                    EventMessageType::increment_speed_offer};
        case OfferType::IncomeBoost:
            return {EventMessageType::income_boost_ad_button, EventMessageType::income_boost_offer};
        case OfferType::OfflineEarnOffer:
            return {EventMessageType::offline_earn_offer_button,
                    EventMessageType::offline_earn_offer};
        case OfferType::UpgradeCropsOffer:
            return {EventMessageType::upgrade_crops_offer_button,
                    EventMessageType::upgrade_crops_offer};
        case OfferType::TriangleOffer:
            return {EventMessageType::triangle_offer_button, EventMessageType::triangle_offer};
        case OfferType::DiscardOffer:
            return {EventMessageType::discard_offer_button, EventMessageType::discard_offer};
        case OfferType::None:
            break;
    }
    return {EventMessageType::none, EventMessageType::none};
}

EventMessageType OrrinEnum::GetEventMessageType(tessel::UpgradeType upgrade) {
    // Anything other than Speed counts as a length upgrade.
    return upgrade == tessel::UpgradeType::Speed ? EventMessageType::speed_upgrade_button
                                                 : EventMessageType::length_upgrade_button;
}

EventMessageType OrrinEnum::GetAreaTypeEventMessage(AreaType area) {
    int value = static_cast<int>(area);
    if (value < static_cast<int>(AreaType::Area1) || value > static_cast<int>(AreaType::Area15))
        return EventMessageType::none;
    // The area messages must sit in the same order exactly 16 places above the areas, so an area
    // of value 3 becomes message 19.
    return static_cast<EventMessageType>(value + 16);
}

AreaType OrrinEnum::GetNextAreaType(AreaType area) {
    int next = static_cast<int>(area) + 1;
    if (next < tessel::EnumCount<AreaType>())
        return static_cast<AreaType>(next);
    return AreaType::None;
}

bool OrrinEnum::IsLastArea(AreaType area, int areaCount) {
    // Takes the area's value as its one-based position: with 5 areas, the area of value 5 is the
    // last.
    return static_cast<int>(area) == areaCount;
}

}  // namespace Velmora
