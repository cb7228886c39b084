#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "game/core/GameEnums.h"
#include "game/persistence/PrefManager.h"
#include "tests/game/shop/ShopScene.h"

// A tap on a panel that covers the screen (or on its veil) is the panel's: whatever of the farm
// or the shop lies under the finger never hears of it. Each case opens one panel the way play
// opens it, taps one thing of the world under it where the dump shows that thing, and finds the
// shop, the money and the farm as they were.

using namespace tessel;
using shop_test::Json;

namespace {

enum class Cover { Settings, OfferCard, Interstitial, RewardedVideo, NewIslandCard };
enum class Target { RedCross, TriangleTile, Slot, PriceTag };

const char* Name(Cover cover) {
    switch (cover) {
        case Cover::Settings:
            return "Settings";
        case Cover::OfferCard:
            return "OfferCard";
        case Cover::Interstitial:
            return "Interstitial";
        case Cover::RewardedVideo:
            return "RewardedVideo";
        case Cover::NewIslandCard:
            return "NewIslandCard";
    }
    return "";
}

const char* Name(Target target) {
    switch (target) {
        case Target::RedCross:
            return "RedCross";
        case Target::TriangleTile:
            return "TriangleTile";
        case Target::Slot:
            return "Slot";
        case Target::PriceTag:
            return "PriceTag";
    }
    return "";
}

class CoveringPanels : public shop_test::ShopScene {
protected:
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.25f)
            world->Step(0.25f);
    }

    // A farm past its lessons with a piece in every slot and money for anything the taps
    // could buy; the island's first `areas` areas open.
    void Prepare(int areas) {
        std::vector<FieldSlotData> slots;
        for (int i = 0; i < 3; ++i)
            slots.push_back(Held(i, FieldShape::L0));
        SaveFarm(slots);
        if (areas > 1) {
            GameData saved;
            std::ifstream in(dataDir.path() / "GameData.json");
            Json document = Json::parse(in);
            for (int a = 2; a <= areas; ++a)
                document["name"][0]["islands"][0]["activatedAreas"].push_back(a);
            std::ofstream(dataDir.path() / "GameData.json") << document.dump(2);
        }
        remote->Set("first_offer_activate_time", "2");
        remote->Set("discard_offer_time", "100000");
    }

    void Open(Cover cover) {
        switch (cover) {
            case Cover::Settings:
                LoadAndPlay(25000);
                TapUi("SettingsButton");
                Frames(30);
                break;
            case Cover::OfferCard:
                LoadAndPlay(25000);
                Run(3.0f);
                ASSERT_TRUE(Dump()["ui"]["OfferPanelState"]["open"].get<bool>());
                Frames(30);
                break;
            case Cover::RewardedVideo:
                LoadAndPlay(25000);
                Run(3.0f);
                TapUi("OfferRWButton");
                Frames(5);
                ASSERT_EQ(Dump()["ads"]["open"], "rewarded");
                break;
            case Cover::Interstitial:
                remote->Set("inter_toggle", "true");
                remote->Set("interstitial_first_timeout", "2");
                remote->Set("first_offer_activate_time", "1000");
                LoadAndPlay(25000);
                Run(3.0f);
                ASSERT_EQ(Dump()["ads"]["open"], "interstitial");
                Run(3.5f);  // its close button shows once it has played
                break;
            case Cover::NewIslandCard:
                remote->Set("first_offer_activate_time", "1000");
                LoadAndPlay(25000);
                Tap(Dump()["islands"][0]["areas"][5]["screen"]);
                ASSERT_TRUE(Dump()["islands"][1]["purchased"].get<bool>());
                for (int i = 0; i < 200 && !Dump()["ui"]["IslandUnlockPanel"]["visible"]; ++i)
                    Frames(1);
                ASSERT_TRUE(Dump()["ui"]["IslandUnlockPanel"]["visible"].get<bool>());
                Frames(25);  // the card has grown
                break;
        }
    }

    // Where the target is on screen now, null when it is not.
    static Json PointOf(const Json& dump, Target target) {
        switch (target) {
            case Target::RedCross:
                return dump["ui"]["DiscardButton_0"]["screen"];
            case Target::TriangleTile:
                return dump["ui"]["TriangleButton"]["screen"];
            case Target::Slot:
                return dump["shop"][0]["screen"];
            case Target::PriceTag:
                for (const Json& island : dump["islands"]) {
                    for (const Json& area : island["areas"]) {
                        if (area["state"] == "purchasable" && !area["screen"].is_null())
                            return area["screen"];
                    }
                }
                return Json();
        }
        return Json();
    }

    // What a tap must not change: the slots, the money, every island's pieces and areas.
    static Json Farm(const Json& dump) {
        Json farm;
        farm["shop"] = dump["shop"];
        farm["money"] = dump["money"];
        farm["held"] = dump["held"];
        for (const Json& island : dump["islands"]) {
            Json areas = Json::array();
            for (const Json& area : island["areas"])
                areas.push_back(area["state"]);
            farm["islands"].push_back({{"purchased", island["purchased"]},
                                       {"areas", areas},
                                       {"pieces", island["pieces"]}});
        }
        return farm;
    }
};

class CoveringPanelsTest : public CoveringPanels,
                           public ::testing::WithParamInterface<std::tuple<Cover, Target>> {};

TEST_P(CoveringPanelsTest, ATapOnThePanelNeverReachesTheWorldUnderIt) {
    auto [cover, target] = GetParam();
    Prepare(cover == Cover::NewIslandCard ? 5 : 1);
    Open(cover);
    if (HasFatalFailure())
        return;
    Json before = Dump();
    ASSERT_TRUE(before["uiLocked"].get<bool>()) << "the panel covers the screen";
    Json point = PointOf(before, target);
    if (point.is_null())
        GTEST_SKIP() << "nothing of the kind is on screen under this panel";
    Tap(point);
    Frames(15);  // a turned piece would have turned by now
    Json after = Dump();
    EXPECT_EQ(Farm(after), Farm(before));
}

INSTANTIATE_TEST_SUITE_P(
    PanelsAndTargets, CoveringPanelsTest,
    ::testing::Combine(::testing::Values(Cover::Settings, Cover::OfferCard, Cover::Interstitial,
                                         Cover::RewardedVideo, Cover::NewIslandCard),
                       ::testing::Values(Target::RedCross, Target::TriangleTile, Target::Slot,
                                         Target::PriceTag)),
    [](const ::testing::TestParamInfo<std::tuple<Cover, Target>>& info) {
        return std::string(Name(std::get<0>(info.param))) + "Over" + Name(std::get<1>(info.param));
    });

}  // namespace

namespace {

using CoveringPanelsWindowTest = CoveringPanels;

// In a 540x960 window the interstitial's close button lies over a slot's red cross: closing the
// advertisement closes it and throws nothing away.
TEST_F(CoveringPanelsWindowTest, ClosingAnInterstitialInASmallWindowKeepsEverySlotsPiece) {
    world->screen.width = 540;
    world->screen.height = 960;
    Prepare(1);
    Open(Cover::Interstitial);
    if (HasFatalFailure())
        return;
    Json before = Dump();
    TapUi("AdCloseButton");
    Frames(15);
    Json after = Dump();
    EXPECT_TRUE(after["ads"]["open"].is_null()) << "the advertisement is closed";
    EXPECT_EQ(Farm(after), Farm(before));
    EXPECT_EQ(ShownSlots().size(), 3u);
}

}  // namespace
