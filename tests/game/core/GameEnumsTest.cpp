/*
 * Pins the number and the spelling of selected enum values, so that a change to the lists is
 * noticed. The cases sit where a run of related names starts or ends: a value inserted or removed
 * earlier in the list shifts the numbers after it and fails here. Names are looked up from the
 * value, and values outside the enum are tried as well.
 */
#include <gtest/gtest.h>

#include "game/core/GameEnums.h"

using namespace tessel;

namespace {

// Values are stored in saved games and names are sent to analytics: both must stay put.
TEST(GameEnumsTest, ValuesAndNamesAtTheEdgesOfEachRun) {
    struct Case {
        int value;
        std::string_view name;
        int expectedValue;
        std::string_view expectedName;
    };
    // Field areas 1 to 15 fill 17 to 31, so lettuce follows at 32. Numbering isn't uniform:
    // Island7 has the value 6, while Area15 has the value 15.
    const Case cases[] = {
        {int(EventMessageType::none), EnumName(EventMessageType::none), 0, "none"},
        {int(EventMessageType::buy_new_field_area), EnumName(EventMessageType::buy_new_field_area),
         16, "buy_new_field_area"},
        {int(EventMessageType::field_area_1), EnumName(EventMessageType::field_area_1), 17,
         "field_area_1"},
        {int(EventMessageType::field_area_15), EnumName(EventMessageType::field_area_15), 31,
         "field_area_15"},
        {int(EventMessageType::lettuce), EnumName(EventMessageType::lettuce), 32, "lettuce"},
        {int(EventMessageType::discard_offer), EnumName(EventMessageType::discard_offer), 76,
         "discard_offer"},
        {int(FieldShape::LR0), EnumName(FieldShape::LR0), 14, "LR0"},
        {int(FieldShape::DotR), EnumName(FieldShape::DotR), 32, "DotR"},
        {int(FieldShape::None), EnumName(FieldShape::None), 33, "None"},
        {int(PoolType::WaterMelon), EnumName(PoolType::WaterMelon), 14, "WaterMelon"},
        {int(AreaType::Area15), EnumName(AreaType::Area15), 15, "Area15"},
        {int(IslandType::Island7), EnumName(IslandType::Island7), 6, "Island7"},
        {int(OfferType::None), EnumName(OfferType::None), 4, "None"},
        {int(OfferType::DiscardOffer), EnumName(OfferType::DiscardOffer), 6, "DiscardOffer"},
        {int(AdvertisementEventStatus::int_ad_completed),
         EnumName(AdvertisementEventStatus::int_ad_completed), 5, "int_ad_completed"},
        {int(RewardedAdResult::Finished), EnumName(RewardedAdResult::Finished), 2, "Finished"},
    };
    for (const Case& c : cases) {
        // The expected name is added to the failure text, since the bare numbers wouldn't say
        // which row failed.
        EXPECT_EQ(c.value, c.expectedValue) << c.expectedName;
        EXPECT_EQ(c.name, c.expectedName);
    }
    // Values run from 0 to 76, which makes 77.
    EXPECT_EQ(EnumCount<EventMessageType>(), 77);
    // WaterMelon, at 14, is the last pool type, so 15 lies just past the end. Such a value gives
    // an empty name and not a failure.
    EXPECT_EQ(EnumName(static_cast<PoolType>(15)), "");
    EXPECT_EQ(EnumName(static_cast<EventMessageType>(-1)), "");
}

}  // namespace
