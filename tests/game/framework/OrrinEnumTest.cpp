#include <gtest/gtest.h>

#include <map>
#include <random>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/framework/OrrinEnum.h"
#include "game/framework/PrefabManager.h"

using namespace tessel;
using Velmora::OrrinEnum;
using Velmora::PrefabManager;

namespace {

TEST(OrrinEnum, TurningStaysInTheFamilyAndComesBackAfterAFullRound) {
    struct Case {
        FieldShape start;
        int taps;
    };
    // After as many taps as the family has members, a piece is back where it started.
    for (Case c : {Case{FieldShape::Hexa, 1}, Case{FieldShape::Dot, 2}, Case{FieldShape::DotR, 2},
                   Case{FieldShape::L3, 6}, Case{FieldShape::LR5, 6}, Case{FieldShape::T0, 6},
                   Case{FieldShape::ZR1, 3}, Case{FieldShape::I2, 3}, Case{FieldShape::IR0, 3},
                   Case{FieldShape::Z2, 3}}) {
        FieldShape shape = c.start;
        for (int i = 0; i < c.taps; ++i) {
            shape = PrefabManager::RotatedShape(shape);
            if (i + 1 < c.taps) {
                EXPECT_NE(shape, c.start) << EnumName(c.start) << " came back early";
            }
        }
        EXPECT_EQ(shape, c.start) << EnumName(c.start);
    }
    EXPECT_EQ(PrefabManager::RotatedShape(FieldShape::Dot), FieldShape::DotR);
    EXPECT_EQ(PrefabManager::RotatedShape(FieldShape::L5), FieldShape::L0);
    EXPECT_EQ(PrefabManager::RotatedShape(FieldShape::ZR2), FieldShape::ZR0);
    EXPECT_EQ(PrefabManager::RotatedShape(FieldShape::None), FieldShape::None);

    // No number of taps turns a bar into its mirror image.
    FieldShape shape = FieldShape::I0;
    for (int i = 0; i < 12; ++i) {
        shape = PrefabManager::RotatedShape(shape);
        EXPECT_TRUE(shape == FieldShape::I0 || shape == FieldShape::I1 || shape == FieldShape::I2);
    }
}

TEST(OrrinEnum, RandomShapesFollowTheBagsOdds) {
    engine::World world;
    std::mt19937 seeds(20240601u);
    engine::Random::SetSeedSource([&seeds] { return static_cast<std::uint32_t>(seeds()); });
    constexpr int kDraws = 84000;
    std::map<FieldShape, int> counts;
    for (int i = 0; i < kDraws; ++i)
        ++counts[OrrinEnum::GetRandomFieldShape()];

    auto share = [&](FieldShape s) { return static_cast<double>(counts[s]) / kDraws; };
    EXPECT_EQ(counts.count(FieldShape::None), 0u);
    EXPECT_NEAR(share(FieldShape::Hexa), 7.0 / 42, 0.006);
    EXPECT_NEAR(share(FieldShape::Dot), 4.0 / 42, 0.005);
    EXPECT_NEAR(share(FieldShape::DotR), 1.0 / 42, 0.003);
    EXPECT_NEAR(share(FieldShape::L3), 1.0 / 42, 0.003);
    EXPECT_NEAR(share(FieldShape::ZR2), 1.0 / 42, 0.003);
    EXPECT_EQ(counts.size(), 33u);  // every shape comes up
}

TEST(OrrinEnum, PlantsMapToTheirAnalyticsNames) {
    struct Case {
        PoolType plant;
        EventMessageType name;
        EventMessageType button;
    };
    for (Case c :
         {Case{PoolType::Wheat, EventMessageType::wheat, EventMessageType::wheat_purchase_button},
          Case{PoolType::PineApple, EventMessageType::pineapple,
               EventMessageType::pineapple_purchase_button},
          Case{PoolType::DragonFruit, EventMessageType::dragonfruit,
               EventMessageType::dragonfruit_purchase_button},
          Case{PoolType::WaterMelon, EventMessageType::watermelon,
               EventMessageType::watermelon_purchase_button}}) {
        EXPECT_EQ(OrrinEnum::GetPlantEventMessageType(c.plant), c.name);
        EXPECT_EQ(OrrinEnum::GetPlantPurchaseButtonEventMessage(c.plant), c.button);
    }
    // Every kind has its own name, spelt like the kind.
    for (int i = 0; i < EnumCount<PoolType>(); ++i) {
        auto plant = static_cast<PoolType>(i);
        std::string kind(EnumName(plant));
        for (char& ch : kind)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(EnumName(OrrinEnum::GetPlantEventMessageType(plant)), kind);
        EXPECT_EQ(EnumName(OrrinEnum::GetPlantPurchaseButtonEventMessage(plant)),
                  kind + "_purchase_button");
    }
    EXPECT_EQ(OrrinEnum::GetPlantEventMessageType(static_cast<PoolType>(15)),
              EventMessageType::none);
    EXPECT_EQ(OrrinEnum::GetPlantPurchaseButtonEventMessage(static_cast<PoolType>(-1)),
              EventMessageType::none);
}

TEST(OrrinEnum, OffersUpgradesAndAreasMapToTheirAnalyticsNames) {
    using Pair = std::pair<EventMessageType, EventMessageType>;
    EXPECT_EQ(
        OrrinEnum::GetOfferEventMessage(OfferType::IncrementSpeed),
        Pair(EventMessageType::increment_speed_ad_button, EventMessageType::increment_speed_offer));
    EXPECT_EQ(
        OrrinEnum::GetOfferEventMessage(OfferType::OfflineEarnOffer),
        Pair(EventMessageType::offline_earn_offer_button, EventMessageType::offline_earn_offer));
    EXPECT_EQ(OrrinEnum::GetOfferEventMessage(OfferType::DiscardOffer),
              Pair(EventMessageType::discard_offer_button, EventMessageType::discard_offer));
    EXPECT_EQ(OrrinEnum::GetOfferEventMessage(OfferType::None),
              Pair(EventMessageType::none, EventMessageType::none));
    EXPECT_EQ(OrrinEnum::GetOfferEventMessage(static_cast<OfferType>(9)),
              Pair(EventMessageType::none, EventMessageType::none));

    EXPECT_EQ(OrrinEnum::GetEventMessageType(UpgradeType::Speed),
              EventMessageType::speed_upgrade_button);
    EXPECT_EQ(OrrinEnum::GetEventMessageType(UpgradeType::Length),
              EventMessageType::length_upgrade_button);

    EXPECT_EQ(OrrinEnum::GetAreaTypeEventMessage(AreaType::None), EventMessageType::none);
    EXPECT_EQ(OrrinEnum::GetAreaTypeEventMessage(AreaType::Area1), EventMessageType::field_area_1);
    EXPECT_EQ(OrrinEnum::GetAreaTypeEventMessage(AreaType::Area15),
              EventMessageType::field_area_15);
    EXPECT_EQ(OrrinEnum::GetAreaTypeEventMessage(static_cast<AreaType>(16)),
              EventMessageType::none);
}

TEST(OrrinEnum, AreasFollowOneAnotherAndEndAtTheIslandsCount) {
    EXPECT_EQ(OrrinEnum::GetNextAreaType(AreaType::None), AreaType::Area1);
    EXPECT_EQ(OrrinEnum::GetNextAreaType(AreaType::Area7), AreaType::Area8);
    EXPECT_EQ(OrrinEnum::GetNextAreaType(AreaType::Area15), AreaType::None);
    EXPECT_TRUE(OrrinEnum::IsLastArea(AreaType::Area4, 4));
    EXPECT_FALSE(OrrinEnum::IsLastArea(AreaType::Area4, 5));
    EXPECT_TRUE(OrrinEnum::IsLastArea(AreaType::Area3, 3));
}

}  // namespace
