/*
 * Plays the real main scene and checks which events reach each analytics channel, and that a
 * restart neither loses saved progress nor sets up the services twice. The fixture loads the scene
 * in its constructor, so each test starts from a loaded scene and moves it on with Frames and
 * StartPlaying. The event checks read the shared sdk::AnalyticsLog, which keeps growing until it
 * is cleared, so the lists compared are complete histories rather than the latest call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/MainScene.h"
#include "engine/prefs/Preferences.h"
#include "game/core/ActionManager.h"
#include "game/framework/GameManager.h"
#include "game/persistence/GameDataController.h"
#include "game/persistence/Island.h"
#include "game/persistence/PrefManager.h"
#include "game/scene/PlayButton.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/ImpressionAnalyticsController.h"
#include "sdk/AdImpressions.h"
#include "sdk/AnalyticsLog.h"
#include "tests/support/MainScene.h"

using namespace tessel;

namespace {

class MainSceneAnalyticsTest : public testing_support::MainSceneTest {
protected:
    MainSceneAnalyticsTest() { Load(); }

    static std::vector<std::string> Sent(const std::string& sdkName) {
        std::vector<std::string> events;
        for (const sdk::AnalyticsCall& call : sdk::AnalyticsLog::Shared().CallsOf(sdkName)) {
            if (!call.event.empty())  // set-up calls carry no event
                events.push_back(call.event);
        }
        return events;
    }
};

TEST_F(MainSceneAnalyticsTest, PressingPlaySendsTheLevelStartOfTheStoredLevel) {
    Frames(2);
    EXPECT_TRUE(Sent("social").empty()) << "nothing before play";
    // Set after loading and before the press, so the level must be read when play starts; level 10
    // reaches the attribution channel padded to three digits as lvl010.
    PrefManager::SetLevel(10);
    StartPlaying();
    EXPECT_EQ(Sent("social"), std::vector<std::string>{"started_level"});
    EXPECT_EQ(Sent("publisher"), std::vector<std::string>{"level_started"});
    EXPECT_EQ(Sent("attribution"), std::vector<std::string>{"lvl010"});
    EXPECT_EQ(sdk::AnalyticsLog::Shared().CallsOf("publisher").front().level, 10);
    EXPECT_TRUE(std::filesystem::exists(dataDir.path() / "analytics.jsonl"));
}

TEST_F(MainSceneAnalyticsTest, TheSceneLoadsTheSavedGameAndSurvivesARestart) {
    Island* first = ActionManager::ActiveIslandData.Ask();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->islandType, IslandType::Island1);
    EXPECT_FALSE(std::filesystem::exists(dataDir.path() / "GameData.json"));
    first->activatedAreas.push_back(AreaType::Area1);
    ActionManager::OnDataUpdated.Raise();

    AnalyticsEvents* analytics = AnalyticsEvents::Instance();
    ImpressionAnalyticsController* impressions = ImpressionAnalyticsController::Instance();
    // A farm saved before the tutorial's key was stored (the first-run lessons store it).
    engine::Preferences::DeleteKey("Tutorial");
    Velmora::GameManager::Instance()->RestartLevel();
    Frames(2);

    EXPECT_EQ(AnalyticsEvents::Instance(), analytics);
    EXPECT_EQ(ImpressionAnalyticsController::Instance(), impressions);
    // Asked for again because the reload may replace the island data that the earlier pointer led
    // to.
    Island* reloaded = ActionManager::ActiveIslandData.Ask();
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->activatedAreas, std::vector<AreaType>{AreaType::Area1});
    EXPECT_FALSE(PrefManager::IsTutorialActive()) << "a saved game without the key skips it";

    // The banner has shown by now and reported its own impression.
    sdk::AnalyticsLog::Shared().Clear();
    // One report must become exactly two events in this order; without the clear, the banner's own
    // report would be in the list too.
    sdk::AdImpressions::Report({"network", "banner", "Default", "BID", 0.02});
    EXPECT_EQ(Sent("app_analytics"),
              (std::vector<std::string>{"ad_impression", "custom_ad_impression"}));
    // A listener left over from before the restart would send this event twice.
    StartPlaying();
    EXPECT_EQ(Sent("social"), std::vector<std::string>{"started_level"});
}

}  // namespace
