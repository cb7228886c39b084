/*
 * Checks what the analytics component writes to the shared log, down to the exact JSON text and
 * order, and which calls it drops. The fixture provides an active island through ActionManager,
 * creates the component and clears the log, so start-up calls do not mix with those under test.
 * Tests then set the level in the preferences, send events and compare. Game events go to the
 * social SDK first and the publisher second, advertisement events go to the publisher alone, and
 * level starts at certain levels also reach attribution. The last tests cover the single instance
 * and the game manager's signals.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/prefs/Preferences.h"
#include "game/core/ActionManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/VelmoraManagers.h"
#include "game/persistence/Island.h"
#include "game/persistence/PrefManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/AnalyticsSettings.h"
#include "sdk/AnalyticsLog.h"
#include "tests/support/TestWorld.h"

using namespace tessel;
using E = EventMessageType;

namespace {

// Builds the expected line for the social SDK. The comparison is on text, so field order and
// spacing count, and params must already be a complete JSON object. A level appears only if the
// caller puts it in params.
std::string Social(const std::string& event, const std::string& params) {
    return R"({"sdk":"social","call":"log_app_event","event":")" + event + R"(","params":)" +
           params + "}";
}
// Builds the expected line for a custom publisher event. Here the level is a field of its own
// ahead of params, so it is not repeated inside them. Level and transaction events use other call
// names and are written out in full in the table.
std::string Custom(const std::string& event, int level, const std::string& params) {
    return R"({"sdk":"publisher","call":"custom_event","event":")" + event + R"(","level":)" +
           std::to_string(level) + R"(,"params":)" + params + "}";
}

class AnalyticsEventsTest : public testing_support::WorldTest {
protected:
    AnalyticsEventsTest() {
        island.islandType = IslandType::Island2;
        // The handler returns a pointer to the fixture's island each time it is asked, so a test
        // can change islandType later and the next event sees the new value.
        ActionManager::ActiveIslandData.Assign(nullptr, HandlerKey{1}, [this] { return &island; });
        events = engine::GameObject::Create("AnalyticsEvents")->AddComponent<AnalyticsEvents>();
        // Creating the component already logs the start of the social SDK. Without this, every
        // comparison of the whole log would have to allow for it.
        Log().Clear();
    }

    static sdk::AnalyticsLog& Log() { return sdk::AnalyticsLog::Shared(); }
    // Turns the whole log into text in sending order, so one comparison covers the number of
    // calls, their order and their content.
    static std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        for (const sdk::AnalyticsCall& call : Log().calls())
            lines.push_back(call.ToJsonLine());
        return lines;
    }

    Island island;
    AnalyticsEvents* events = nullptr;
};

TEST_F(AnalyticsEventsTest, EveryEventHasItsNameParametersAndGuard) {
    struct Case {
        const char* label;
        // Gets the component as an argument so that the rows need no captures. The advertisement
        // rows ignore it because their function is static.
        std::function<void(AnalyticsEvents&)> send;
        std::vector<std::string> lines;  // empty: nothing is sent
    };
    // The raw strings in the table repeat this 7 as plain text, so changing the constant alone
    // would make those rows fail.
    const int L = 7;
    // The sign of an amount picks the event: -50 goes out as cash_spent with its minus sign kept,
    // and 25 as cash_earned. An amount of 0 sends nothing. Several rows pass none as source,
    // button, area or field and expect an empty list, which pins the guard of each method.
    const Case cases[] = {
        {"level started",
         [](AnalyticsEvents& a) { a.Start_level_Event(); },
         {Social("started_level", R"({"level":7})"),
          R"({"sdk":"publisher","call":"level_started","event":"level_started","level":7,)"
          R"("params":{}})"}},
        {"level completed",
         [](AnalyticsEvents& a) { a.Completed_level_Event(); },
         {Social("completed_level", R"({"level":7})"),
          R"({"sdk":"publisher","call":"level_completed","event":"level_completed","level":7,)"
          R"("params":{}})"}},
        {"level failed",
         [](AnalyticsEvents& a) { a.Fail_level_Event(); },
         {Social("fail_level", R"({"level":7})"),
          R"({"sdk":"publisher","call":"level_failed","event":"level_failed","level":7,)"
          R"("params":{}})"}},
        {"cash spent",
         [](AnalyticsEvents& a) { a.MoneyTransactionEvent(-50, 70, E::money); },
         {Social("cash_spent",
                 R"({"level":7,"change_amount":-50,"final_amount":70,"source":"money"})"),
          R"({"sdk":"publisher","call":"transaction","event":"cash_spent","level":7,)"
          R"("params":{"amount":-50,"final_amount":70,"source":"money"}})"}},
        {"cash earned",
         [](AnalyticsEvents& a) { a.MoneyTransactionEvent(25, 125, E::sell_plant); },
         {Social("cash_earned",
                 R"({"level":7,"change_amount":25,"final_amount":125,"source":"sell_plant"})"),
          R"({"sdk":"publisher","call":"transaction","event":"cash_earned","level":7,)"
          R"("params":{"amount":25,"final_amount":125,"source":"sell_plant"}})"}},
        {"no change", [](AnalyticsEvents& a) { a.MoneyTransactionEvent(0, 70, E::money); }, {}},
        {"no source", [](AnalyticsEvents& a) { a.MoneyTransactionEvent(30, 100, E::none); }, {}},
        {"upgrade",
         [](AnalyticsEvents& a) {
             // The upgrade level is a number here but goes out as the text "4". The island is part
             // of the publisher's line only; the social line has the level instead.
             a.UpgradeButtonEvent(E::length_upgrade_button, 4, IslandType::Island3);
         },
         {Social("upgrade_button_event",
                 R"({"level":7,"button_name":"length_upgrade_button","upgrade_level":"4"})"),
          Custom("upgrade_button_event", L,
                 R"({"button_name":"length_upgrade_button","island":"Island3",)"
                 R"("upgrade_level":"4"})")}},
        {"upgrade of none",
         [](AnalyticsEvents& a) { a.UpgradeButtonEvent(E::none, 4, IslandType::Island3); },
         {}},
        {"area",
         [](AnalyticsEvents& a) { a.AreaUnlockedEvent(E::field_area_3, IslandType::Island1); },
         {Social("area_unlocked", R"({"level":7,"area_name":"field_area_3","island":"Island1"})"),
          Custom("area_unlocked", L, R"({"area_name":"field_area_3","island":"Island1"})")}},
        {"area none",
         [](AnalyticsEvents& a) { a.AreaUnlockedEvent(E::none, IslandType::Island1); },
         {}},
        {"rewarded button",
         [](AnalyticsEvents& a) { a.ButtonEvent(E::dig_button, true, E::dig_button); },
         {Social("rw_button_tapped",
                 R"({"button_name":"dig_button","source":"dig_button","level_id":"Island2"})"),
          Custom("rw_button_tapped", L,
                 R"({"button_name":"dig_button","source":"dig_button","level_id":"Island2"})")}},
        {"plain button",
         [](AnalyticsEvents& a) {
             // The false flag selects button_tapped where true gives rw_button_tapped. The
             // parameters have the same shape in both cases, and level_id names the active island,
             // Island2 from the fixture.
             a.ButtonEvent(E::upgrade_panel_button, false, E::upgrade_panel_button);
         },
         {Social("button_tapped", R"({"button_name":"upgrade_panel_button",)"
                                  R"("source":"upgrade_panel_button","level_id":"Island2"})"),
          Custom("button_tapped", L,
                 R"({"button_name":"upgrade_panel_button","source":"upgrade_panel_button",)"
                 R"("level_id":"Island2"})")}},
        {"button none",
         [](AnalyticsEvents& a) { a.ButtonEvent(E::none, true, E::dig_button); },
         {}},
        {"discard",
         [](AnalyticsEvents& a) { a.DiscardButtonEvent(E::discard_button); },
         {Social("discard_button_click",
                 R"({"button_name":"discard_button","level_id":"Island2"})"),
          Custom("discard_button_click", L,
                 R"({"button_name":"discard_button","level_id":"Island2"})")}},
        {"island",
         [](AnalyticsEvents& a) { a.IslandUnlockedEvent(IslandType::Island4); },
         {Social("island_unlocked", R"({"island_name":"Island4","level_id":"Island2"})"),
          Custom("island_unlocked", L, R"({"island_name":"Island4","level_id":"Island2"})")}},
        {"offer accepted",
         [](AnalyticsEvents& a) { a.OfferActivationEvent(E::income_boost_offer, true); },
         {Social("offer_activated", R"({"offer_name":"income_boost_offer","is_accepted":"True",)"
                                    R"("level_id":"Island2"})"),
          Custom("offer_activated", L,
                 R"({"offer_name":"income_boost_offer","is_accepted":"True",)"
                 R"("level_id":"Island2"})")}},
        {"offer declined",
         [](AnalyticsEvents& a) { a.OfferActivationEvent(E::triangle_offer, false); },
         {Social("offer_activated", R"({"offer_name":"triangle_offer","is_accepted":"False",)"
                                    R"("level_id":"Island2"})"),
          Custom("offer_activated", L,
                 R"({"offer_name":"triangle_offer","is_accepted":"False",)"
                 R"("level_id":"Island2"})")}},
        {"field",
         [](AnalyticsEvents& a) { a.FieldBuyEvent(E::wheat, IslandType::Island1); },
         {Social("field_purchased",
                 R"({"level":7,"field_name":"wheat","belonging_island":"Island1"})"),
          Custom("field_purchased", L, R"({"field_name":"wheat","belonging_island":"Island1"})")}},
        {"field none",
         [](AnalyticsEvents& a) { a.FieldBuyEvent(E::none, IslandType::Island1); },
         {}},
        {"pickaxe",
         [](AnalyticsEvents& a) { a.SpecialButtonEvent(E::dig_button); },
         {Social("pickaxe_button", R"({"level_id":"Island2"})"),
          Custom("pickaxe_button", L, R"({"level_id":"Island2"})")}},
        {"triangle tile",
         [](AnalyticsEvents& a) { a.SpecialButtonEvent(E::triangle_tile_button); },
         {Social("triangle_tile_button", R"({"level_id":"Island2"})"),
          Custom("triangle_tile_button", L, R"({"level_id":"Island2"})")}},
        {"special discard",
         [](AnalyticsEvents& a) { a.SpecialButtonEvent(E::discard_button); },
         {}},
        {"special none", [](AnalyticsEvents& a) { a.SpecialButtonEvent(E::none); }, {}},
        {"ad status",
         [](AnalyticsEvents&) {
             // Called on the class, without the component. One publisher line is expected and no
             // social one, unlike the game events above.
             AnalyticsEvents::AdvertisementEvent(AdvertisementEventStatus::rw_ad_impression);
         },
         {Custom("rw_ad_impression", L, R"({"level_id":""})")}},
        {"ad status banner",
         [](AnalyticsEvents&) {
             // The name of the status value itself becomes the event name, so renaming an
             // enumerator would change what is reported.
             AnalyticsEvents::AdvertisementEvent(AdvertisementEventStatus::banner_ad_tapped);
         },
         {Custom("banner_ad_tapped", L, R"({"level_id":""})")}},
    };
    // The rows hold only text and functions, so it is enough to set the level here, after the
    // table is built and before the first row sends.
    PrefManager::SetLevel(L);
    for (const Case& c : cases) {
        // Cleared for each row, since the comparison below takes the entire log as that row's
        // output.
        Log().Clear();
        c.send(*events);
        // Whole lists are compared, so a missing, extra or reordered call fails too. The label
        // tells which row it was.
        EXPECT_EQ(Lines(), c.lines) << c.label;
    }
}

TEST_F(AnalyticsEventsTest, LevelIdIsTheActiveIslandAtThatMoment) {
    // The fixture's handler was assigned while this was still Island2. Seeing Island7 in the event
    // shows that the island is asked for at each sending and not remembered.
    island.islandType = IslandType::Island7;
    events->SpecialButtonEvent(E::dig_button);
    // With the handler removed nobody answers the question for the active island, and the event
    // must still be sent.
    ActionManager::ActiveIslandData.Clear();
    events->SpecialButtonEvent(E::dig_button);
    // Two events to two SDKs make four calls, so indexes 0 and 2 are the social halves of the
    // first and second event.
    ASSERT_EQ(Log().calls().size(), 4u);
    EXPECT_EQ(Log().calls()[0].params["level_id"], "Island7");
    EXPECT_EQ(Log().calls()[2].params["level_id"], "") << "no active island";
}

TEST_F(AnalyticsEventsTest, AttributionHearsOnlyTheFiveMilestoneLevels) {
    struct Case {
        int level;
        std::vector<std::string> tokens;
    };
    // 9 and 11 check that only the exact level counts, while 60 and 100 check that not every
    // multiple of ten does. No settings asset is registered in this test, so these tokens are the
    // ones used without it.
    const Case cases[] = {{1, {}},          {9, {}},          {10, {"lvl010"}}, {11, {}},
                          {20, {"lvl020"}}, {30, {"lvl030"}}, {40, {"lvl040"}}, {50, {"lvl050"}},
                          {60, {}},         {100, {}},        {0, {}}};
    for (const Case& c : cases) {
        PrefManager::SetLevel(c.level);
        Log().Clear();
        // Only the attribution calls are picked out below, because a start also logs its social
        // and publisher lines at every level.
        events->Start_level_Event();
        std::vector<std::string> tokens;
        for (const sdk::AnalyticsCall& call : Log().CallsOf("attribution"))
            tokens.push_back(call.event);
        EXPECT_EQ(tokens, c.tokens) << "level " << c.level;
        events->Completed_level_Event();
        events->Fail_level_Event();
        // Completing and failing the same level must add nothing, so the count stays at 1 for a
        // milestone such as 10 and at 0 for the others.
        EXPECT_EQ(Log().CallsOf("attribution").size(), c.tokens.size()) << "start only";
    }
}

TEST_F(AnalyticsEventsTest, AttributionTokensComeFromTheSettings) {
    auto settings = std::make_unique<AnalyticsSettings>();
    settings->attributionTokens = {"aaaaaa", "bbbbbb", "cccccc", "dddddd", "eeeeee"};
    // The asset is registered when the component already exists, so the settings must be looked up
    // later than its creation. Ownership moves to the world here and the local pointer is empty
    // afterwards.
    world->RegisterAsset(AnalyticsSettings::kFolder, AnalyticsSettings::kName, std::move(settings));
    PrefManager::SetLevel(30);
    events->Start_level_Event();
    auto calls = Log().CallsOf("attribution");
    ASSERT_EQ(calls.size(), 1u);
    // The tokens follow the order of the milestones 10, 20, 30, 40 and 50, so level 30 takes the
    // third of the five.
    EXPECT_EQ(calls[0].event, "cccccc");
}

TEST_F(AnalyticsEventsTest, PlacingTheLevelsLastPieceRaisesTheLevelFirst) {
    PrefManager::SetLevel(4);
    events->TileCompleteLevelEvent();
    // The level is raised from 4 to 5 before anything is sent, and both lines below carry 5.
    // Sending first would report the completion under the old number.
    EXPECT_EQ(PrefManager::GetLevel(), 5);
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{Social("completed_level", R"({"level":5})"),
                                        R"({"sdk":"publisher","call":"level_completed",)"
                                        R"("event":"level_completed","level":5,"params":{}})"}));
}

TEST_F(AnalyticsEventsTest, OneInstanceSurvivesSceneLoadsAndCopiesRemoveThemselves) {
    EXPECT_EQ(AnalyticsEvents::Instance(), events);
    EXPECT_TRUE(events->gameObject()->keptAcrossLoads());
    // The next scene brings its own copy of the component, which is how a duplicate arises when
    // the first one is kept across loads.
    world->RegisterScene("Next", [] {
        engine::GameObject::Create("AnalyticsEvents")->AddComponent<AnalyticsEvents>();
    });
    world->LoadSceneNow("Next");
    // The frame lets the copy's removal take effect before the instances are counted.
    Frames(1);
    EXPECT_EQ(AnalyticsEvents::Instance(), events);
    EXPECT_EQ(world->FindObjectsOfType<AnalyticsEvents>().size(), 1u);
    std::vector<std::string> inits;
    for (const sdk::AnalyticsCall& call : Log().CallsOf("social"))
        inits.push_back(call.call);
    // The fixture cleared the log after the first component's own init, so the single entry found
    // here can only come from the copy, which starts the SDK before it is removed.
    EXPECT_EQ(inits, std::vector<std::string>{"init"}) << "the copy starts the social SDK too";
}

TEST_F(AnalyticsEventsTest, GameStartWinAndFailSendTheLevelEvents) {
    engine::Subscriptions subscriptions;
    // Level 3 is no milestone, so no attribution call is added and a start logs exactly two calls.
    PrefManager::SetLevel(3);
    Velmora::VelmoraManagers::Instance();
    Velmora::GameManager* manager = Velmora::GameManager::Instance();
    bool startedSeen = false;
    // This handler is subscribed after the managers are set up. It therefore observes what earlier
    // handlers have done: the started flag is set and both start lines are in the log.
    subscriptions += manager->GameStart.Subscribe(nullptr, HandlerKey{7}, [&] {
        startedSeen = manager->IsGameStarted;
        EXPECT_EQ(Log().calls().size(), 2u) << "started_level goes out before later handlers";
    });
    manager->GameStart.Raise();
    manager->GameWin.Raise();
    manager->GameFail.Raise();
    // No frame is stepped after the raise, so handlers have to run inside it for this flag to be
    // set.
    EXPECT_TRUE(startedSeen);
    std::vector<std::string> sent;
    for (const sdk::AnalyticsCall& call : Log().calls())
        sent.push_back(call.sdk + " " + call.event);
    // Three signals with two SDKs each give six entries. The order shows that each signal finishes
    // its social and publisher calls before the next one begins.
    EXPECT_EQ(sent, (std::vector<std::string>{"social started_level", "publisher level_started",
                                              "social completed_level", "publisher level_completed",
                                              "social fail_level", "publisher level_failed"}));
}

}  // namespace
