/*
 * Reports ad impressions through sdk::AdImpressions and checks what ImpressionAnalyticsController
 * forwards to app analytics, read back from the shared log. The fixture installs a local analytics
 * object and an error-collecting log sink, but leaves creating the controller to the tests,
 * because settings and dependency status have to be in place first. The tests follow the
 * controller from its dependency check at start, through forwarding, to scene reloads and the end
 * of its subscription.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/services/AnalyticsSettings.h"
#include "game/services/ImpressionAnalyticsController.h"
#include "sdk/AdImpressions.h"
#include "sdk/AnalyticsLog.h"
#include "sdk/AppAnalytics.h"
#include "tests/support/TestWorld.h"

using namespace tessel;

namespace {

// Replaces two process-wide hooks, the current app analytics and the debug sink. The sink is put
// back at the end.
class ImpressionAnalyticsControllerTest : public testing_support::WorldTest {
protected:
    ImpressionAnalyticsControllerTest() {
        sdk::AppAnalytics::SetCurrent(appAnalytics);
        // SetSink returns the sink it replaces, which is kept for the destructor. While this one
        // is installed, messages below Error are dropped. The text arrives as a string_view, so a
        // std::string copy is stored.
        previousSink = engine::Debug::SetSink([this](engine::LogLevel level, std::string_view l) {
            if (level == engine::LogLevel::Error)
                errors.emplace_back(l);
        });
    }
    // The installed sink captures this, so it must be replaced before the errors vector is
    // destroyed.
    ~ImpressionAnalyticsControllerTest() override {
        engine::Debug::SetSink(std::move(previousSink));
    }

    // Call it after registering settings or setting the dependency status, since the controller
    // does its start-up work on being created.
    ImpressionAnalyticsController* MakeController() {
        return engine::GameObject::Create("ImpressionAnalytics")
            ->AddComponent<ImpressionAnalyticsController>();
    }
    // Filters by call name because the app analytics records also include set-up calls such as
    // check_dependencies.
    static std::vector<std::string> Lines(const std::string& call) {
        std::vector<std::string> lines;
        for (const sdk::AnalyticsCall& c : sdk::AnalyticsLog::Shared().CallsOf("app_analytics")) {
            if (c.call == call)
                lines.push_back(c.ToJsonLine());
        }
        return lines;
    }

    std::shared_ptr<sdk::LocalAppAnalytics> appAnalytics =
        std::make_shared<sdk::LocalAppAnalytics>();
    std::vector<std::string> errors;
    engine::Debug::Sink previousSink;
};

// Two reports give two lines, not four: the one with revenue goes out under two event names with
// identical parameters, and the one without is skipped.
TEST_F(ImpressionAnalyticsControllerTest, EachImpressionWithRevenueIsSentTwice) {
    MakeController();
    sdk::AdImpressions::Report({"network_a", "rewarded_video", "Default", "BID", 0.0125});
    // nullopt means that no revenue is known, which is different from a revenue of zero.
    sdk::AdImpressions::Report({"network_b", "banner", "Default", "RATE", std::nullopt});
    const std::string params =
        R"("params":{"ad_platform":"LocalMediation","ad_source":"network_a",)"
        R"("ad_unit_name":"rewarded_video","ad_format":"Default","value":0.0125,)"
        R"("currency":"USD","precision":"BID"}})";
    EXPECT_EQ(Lines("log_event"),
              (std::vector<std::string>{
                  R"({"sdk":"app_analytics","call":"log_event","event":"ad_impression",)" + params,
                  R"({"sdk":"app_analytics","call":"log_event","event":"custom_ad_impression",)" +
                      params}));
}

TEST_F(ImpressionAnalyticsControllerTest, ThePlatformNameIsASetting) {
    auto settings = std::make_unique<AnalyticsSettings>();
    settings->mediationPlatform = "OtherMediation";
    // Registered before the controller exists, so the name is in place whenever the controller
    // reads it.
    world->RegisterAsset(AnalyticsSettings::kFolder, AnalyticsSettings::kName, std::move(settings));
    MakeController();
    sdk::AdImpressions::Report({"n", "interstitial", "Default", "BID", 1.5});
    auto calls = sdk::AnalyticsLog::Shared().CallsOf("app_analytics");
    ASSERT_FALSE(calls.empty());
    // The last record is the latest event of the report. The ASSERT above guards back() against an
    // empty list.
    EXPECT_EQ(calls.back().params["ad_platform"], "OtherMediation");
}

// The dependency status decides whether the default app is initialized and whether an error is
// logged. Collection is switched on in both cases.
TEST_F(ImpressionAnalyticsControllerTest, StartingChecksDependenciesThenSwitchesCollectionOn) {
    struct Case {
        sdk::DependencyStatus status;
        bool initializesApp;
        bool logsError;
    };
    const Case cases[] = {{sdk::DependencyStatus::Available, true, false},
                          {sdk::DependencyStatus::UnavailableMissing, false, true}};
    for (const Case& c : cases) {
        // Reset first, so the old world and its controller are gone before the new world is
        // constructed. Assigning directly would build the new one while the old still lived.
        world.reset();
        world = std::make_unique<engine::World>();
        errors.clear();
        // A fresh object per case, so flags set by the previous case cannot satisfy the checks.
        appAnalytics = std::make_shared<sdk::LocalAppAnalytics>();
        appAnalytics->SetDependencyStatus(c.status);
        sdk::AppAnalytics::SetCurrent(appAnalytics);

        MakeController();
        EXPECT_TRUE(appAnalytics->collectionEnabled());
        EXPECT_EQ(appAnalytics->defaultAppInitialized(), c.initializesApp);
        EXPECT_EQ(errors.size(), c.logsError ? 1u : 0u);
        if (c.logsError) {
            EXPECT_NE(errors[0].find("UnavailableMissing"), std::string::npos) << errors[0];
        }
        // Impressions are reported either way.
        sdk::AdImpressions::Report({"n", "banner", "Default", "BID", 0.5});
        // Two in both passes, not two and then four, so the log is expected to start empty with
        // the new world.
        EXPECT_EQ(Lines("log_event").size(), 2u);
    }
}

// Copies made by scene loads must neither replace the first controller nor subscribe, otherwise
// one impression would be counted several times.
TEST_F(ImpressionAnalyticsControllerTest, SceneReloadsMakeNoSecondSubscription) {
    ImpressionAnalyticsController* first = MakeController();
    EXPECT_EQ(ImpressionAnalyticsController::Instance(), first);
    world->RegisterScene("Main", [] {
        engine::GameObject::Create("ImpressionAnalytics")
            ->AddComponent<ImpressionAnalyticsController>();
    });
    // Loading twice creates two copies, so the test covers more than the first reload.
    world->LoadSceneNow("Main");
    world->LoadSceneNow("Main");
    Frames(1);
    EXPECT_EQ(ImpressionAnalyticsController::Instance(), first);
    EXPECT_EQ(world->FindObjectsOfType<ImpressionAnalyticsController>(true).size(), 1u);
    EXPECT_EQ(Lines("check_dependencies").size(), 1u) << "copies do nothing more";

    // One report must yield one pair of events; a second subscriber would make it four.
    sdk::AdImpressions::Report({"n", "banner", "Default", "BID", 0.5});
    std::vector<std::string> events;
    for (const sdk::AnalyticsCall& c : sdk::AnalyticsLog::Shared().CallsOf("app_analytics")) {
        if (c.call == "log_event")
            events.push_back(c.event);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"ad_impression", "custom_ad_impression"}));

    // DestroyImmediate is used so that the subscriber count can be read without running another
    // frame.
    for (ImpressionAnalyticsController* c :
         world->FindObjectsOfType<ImpressionAnalyticsController>(true))
        engine::Object::DestroyImmediate(c->gameObject());
    EXPECT_EQ(sdk::AdImpressions::SubscriberCount(), 0u) << "gone with its object";
}

}  // namespace
