// The desktop window minimised and restored, as the window system tells it (SDL's events, fed
// to the real window on the offscreen driver): the game pauses as a phone app does and as the
// browser's hidden page does (the time noted, every pending save on the disk), and restored
// after a long absence it offers the offline earnings.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Window.h"
#include "game/core/ActionManager.h"
#include "game/framework/OrrinUtil.h"
#include "game/persistence/GameData.h"
#include "game/persistence/PrefManager.h"
#include "tests/game/offers/OfferScene.h"

namespace {

using tessel::PrefManager;

struct AwayAndBack {
    const char* what;
    SDL_Event away;
    SDL_Event back;
};

SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
}

SDL_Event AppEvent(SDL_EventType type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

class WindowPauseTest : public offer_test::OfferScene {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        engine::WindowOptions options;
        options.width = 270;
        options.height = 480;
        window = engine::Window::Open(options, &error);
        unsetenv("SDL_VIDEODRIVER");
        if (!window)
            GTEST_SKIP() << "no window on the offscreen driver: " << error;
    }

    // The window system's event, as the window takes it in its next frame.
    void Send(SDL_Event e) {
        SDL_PushEvent(&e);
        ASSERT_TRUE(window->PumpEvents());
    }
    std::string StoredOfflineTime() const {
        engine::PrefsStore store((dataDir.path() / "prefs.db").string());
        return store.GetString(Velmora::OrrinUtil::OFFLINE_EARN_TIME);
    }
    // The saved game as it is on the disk now, with nothing waited for.
    Json SavedNow() const {
        std::ifstream in(dataDir.path() / "GameData.json");
        return in.good() ? Json::parse(in)["name"][0] : Json();
    }

    std::unique_ptr<engine::Window> window;
};

TEST_F(WindowPauseTest, OutOfSightTheGamePausesAndSavesAndBackAfterLongItOffersTheEarnings) {
    const AwayAndBack cases[] = {
        {"minimised, restored", WindowEvent(SDL_WINDOWEVENT_MINIMIZED),
         WindowEvent(SDL_WINDOWEVENT_RESTORED)},
        {"hidden, shown", WindowEvent(SDL_WINDOWEVENT_HIDDEN), WindowEvent(SDL_WINDOWEVENT_SHOWN)},
        {"sent to the background and back", AppEvent(SDL_APP_WILLENTERBACKGROUND),
         AppEvent(SDL_APP_DIDENTERFOREGROUND)},
    };
    const auto start = std::chrono::system_clock::now();
    PrefManager::SetTutorialActive(false);
    PrefManager::SetMoney(1000);
    SetClock(start);
    engine::Preferences::SetString(Velmora::OrrinUtil::OFFLINE_EARN_TIME,
                                   PrefManager::FormatTime(PrefManager::Now()));
    Load();
    Frames(2);
    StartPlaying();
    ASSERT_FALSE(PanelOpen());

    auto at = start;
    int speed = 0;
    for (const AwayAndBack& c : cases) {
        SCOPED_TRACE(c.what);
        // An hour of play with no harvest noting the time, and a change not yet saved.
        at += std::chrono::hours(1);
        SetClock(at);
        tessel::GameData* data = tessel::ActionManager::GameData.Ask();
        ASSERT_NE(data, nullptr);
        data->islands.at(0).upgradeData.speedLevel = ++speed;
        tessel::ActionManager::OnDataUpdated.Raise();  // saved at the end of the frame, normally

        Send(c.away);
        EXPECT_TRUE(engine::Application::isPaused());
        EXPECT_EQ(StoredOfflineTime(), PrefManager::FormatTime(PrefManager::Now()))
            << "the time it went away is in the preference file";
        Json saved = SavedNow();
        ASSERT_TRUE(saved.is_object());
        EXPECT_EQ(saved["islands"][0]["upgradeData"]["speedLevel"], speed)
            << "the pending save is on the disk";

        at += std::chrono::minutes(45);
        SetClock(at);
        Send(c.back);
        EXPECT_FALSE(engine::Application::isPaused());
        Frames(2);
        ASSERT_EQ(ShownOffer(), static_cast<int>(tessel::OfferType::OfflineEarnOffer))
            << "45 minutes away: the offline earnings";
        EXPECT_EQ(PrefManager::GetOfflineOfferTimeDiff(), 0) << "the absence is counted once";
        // Paid as at start-up: a share of the balance, as the card says.
        std::string title = Ui("OfferTitleText")["text"];
        std::size_t dollar = title.rfind('$');
        ASSERT_EQ(title.rfind("Your farm made\n$", 0), 0u) << title;
        int made = std::stoi(title.substr(dollar + 1));
        EXPECT_EQ(made, std::max(5, Money() / 20)) << title;
        int before = Money();
        Decline();
        Run(5.0f);  // the coins fly
        EXPECT_EQ(Money(), before + made);
    }
}

// Another window in front is no absence: play goes on, and what the engine holds is written.
TEST_F(WindowPauseTest, AWindowThatOnlyLosesTheFocusPlaysOn) {
    PrefManager::SetTutorialActive(false);
    Load();
    Frames(2);
    StartPlaying();
    engine::Preferences::SetInt("Money", 321);
    Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(engine::Application::isPaused());
    engine::PrefsStore store((dataDir.path() / "prefs.db").string());
    EXPECT_EQ(store.GetInt("Money"), 321);
}

}  // namespace
