/*
 * Checks when the game asks the store for a review and how it copes when the store refuses. The
 * fixture installs a configurable StoreReview as the current one, and the tests read its counters
 * for requests, launches and shown prompts. Asking takes two steps, a request and then a launch
 * that waits for it, each with its own error, and the delay is played through with Advance. Play
 * starts once per scene, so another game needs Restart before PlayAtLevel.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/framework/GameManager.h"
#include "game/persistence/PrefManager.h"
#include "sdk/RemoteConfig.h"
#include "sdk/StoreReview.h"
#include "tests/game/framework/LogCapture.h"
#include "tests/support/MainScene.h"

using namespace tessel;
using sdk::ReviewErrorCode;

namespace {

class RateUsRequestTest : public testing_support::MainSceneTest {
protected:
    // Installed before any scene loads, while loading itself is left to the tests so that they can
    // configure the store or the remote values first.
    RateUsRequestTest() {
        review = std::make_shared<sdk::StoreReview>();
        sdk::StoreReview::SetCurrent(review);
    }

    // Loads the scene with the stored level, presses play and lets the store answer.
    void PlayAtLevel(int level) {
        // Loads only when no scene is active, so a scene that a test has loaded or restarted is
        // kept.
        if (world->activeSceneName().empty())
            Load();
        PrefManager::SetLevel(level);
        Frames(2);
        StartPlaying();
        Advance(1.0f);
    }
    void Restart() {
        Velmora::GameManager::Instance()->RestartLevel();
        Frames(2);
    }

    // The log lines about the store review.
    static std::vector<std::string> ReviewLines(const testing_util::LogCapture& log) {
        std::vector<std::string> lines;
        for (const std::string& line : log.lines) {
            if (line.find("review") != std::string::npos)
                lines.push_back(line);
        }
        return lines;
    }

    std::shared_ptr<sdk::StoreReview> review;
};

TEST_F(RateUsRequestTest, OnlyAGameStartedAtTheTunedLevelAsksForAReview) {
    struct Case {
        const char* remoteValue;  // nullptr: the built-in default (2)
        int level;
        int requests;
    };
    // A remote value replaces the default rather than adding to it: with "5", level 5 asks and
    // level 2 no longer does.
    const Case cases[] = {{nullptr, 1, 0}, {nullptr, 2, 1}, {nullptr, 3, 0},
                          {"5", 5, 1},     {"5", 2, 0},     {"0", 1, 0}};
    for (const Case& c : cases) {
        std::map<std::string, std::string, std::less<>> values;
        if (c.remoteValue != nullptr)
            values["rate_us_request"] = c.remoteValue;
        sdk::RemoteConfig::SetCurrent(std::make_shared<sdk::LocalRemoteConfig>(values));
        review = std::make_shared<sdk::StoreReview>();
        sdk::StoreReview::SetCurrent(review);
        // Loaded explicitly since PlayAtLevel would keep the previous case's scene, where play has
        // already started; the fresh StoreReview brings the counters back to zero.
        Load();
        PlayAtLevel(c.level);
        EXPECT_EQ(review->requestCount(), c.requests)
            << "tuned " << (c.remoteValue ? c.remoteValue : "default") << ", level " << c.level;
        EXPECT_EQ(review->promptsShown(), c.requests);
    }
}

TEST_F(RateUsRequestTest, TheReviewWaitsForTheStoreAndIsAskedOncePerGame) {
    review->Configure({ReviewErrorCode::NoError, ReviewErrorCode::NoError, 0.5f});
    Load();
    PrefManager::SetLevel(2);
    Frames(2);
    // Started by hand because PlayAtLevel would advance a full second, past the half-second wait
    // that is under test.
    StartPlaying();
    EXPECT_EQ(review->requestCount(), 1);
    EXPECT_EQ(review->launchCount(), 0) << "the launch waits until the request is granted";
    Advance(0.6f);
    EXPECT_EQ(review->launchCount(), 1);

    // The play button starts play once per scene; nothing asks again in this game.
    Advance(5.0f);
    EXPECT_EQ(review->requestCount(), 1);

    // A restart at the same level is a new game at that level: the store is asked again and
    // decides itself whether to show the prompt. Once the level has moved on, nothing asks.
    Restart();
    PlayAtLevel(2);
    EXPECT_EQ(review->requestCount(), 2);
    Restart();
    PlayAtLevel(3);
    EXPECT_EQ(review->requestCount(), 2);
}

TEST_F(RateUsRequestTest, AFailedStepIsLoggedWithItsErrorAndTheGameGoesOn) {
    testing_util::LogCapture log;
    review->Configure({ReviewErrorCode::NetworkError, ReviewErrorCode::NoError, 0.25f});
    PlayAtLevel(2);
    EXPECT_EQ(review->launchCount(), 0) << "no launch after a failed request";
    std::vector<std::string> lines = ReviewLines(log);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("request"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("NetworkError"), std::string::npos) << lines[0];

    // Emptied so that the single line expected below can only come from the second failure.
    log.lines.clear();
    review->Configure({ReviewErrorCode::NoError, ReviewErrorCode::QuotaExceeded, 0.25f});
    Restart();
    PlayAtLevel(2);
    // A launch counts as soon as it is attempted, so one launch with no prompt shown is the mark
    // of a refused launch.
    EXPECT_EQ(review->launchCount(), 1);
    EXPECT_EQ(review->promptsShown(), 0);
    lines = ReviewLines(log);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("launch"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("QuotaExceeded"), std::string::npos) << lines[0];
    EXPECT_TRUE(Velmora::GameManager::Instance()->ExecuteGame());
}

}  // namespace
