#pragma once

// The real Main scene, headless, for tests that play the game as a player does: taps and drags
// at the screen points the state dump gives, assertions on the dump, the saved game and the
// preference store. Header-only: link the test with the game and content.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "content/Content.h"
#include "engine/input/InputScript.h"
#include "engine/input/SimulatedInput.h"
#include "engine/prefs/Preferences.h"
#include "engine/storage/DeferredWrites.h"
#include "game/core/ActionManager.h"
#include "game/persistence/PrefManager.h"
#include "game/statedump/StateDump.h"
#include "sdk/AdNetworkConfig.h"
#include "sdk/AnalyticsLog.h"
#include "sdk/RemoteConfig.h"
#include "tests/support/TestWorld.h"

namespace testing_support {

class MainSceneTest : public WorldTest {
protected:
    using Json = tessel::StateDump::Json;

    MainSceneTest() { content::RegisterContent(*world); }
    ~MainSceneTest() override { world.reset(); }

    // Builds the scene (call after setting up preferences, the saved game or remote values).
    void Load() { world->LoadSceneNow("Main"); }

    Json Dump() const { return tessel::StateDump::Of(*world).Build(); }

    // The saved game on disk once every pending write is done; null before the first save.
    Json SavedGame() const {
        world->System<engine::DeferredWrites>().Flush();
        std::filesystem::path file = dataDir.path() / "GameData.json";
        if (!std::filesystem::exists(file))
            return Json();
        std::ifstream in(file);
        return Json::parse(in)["name"][0];
    }

    // Screen points in script pixels (origin top left), as the dump gives them.
    static engine::Vector2 Point(const Json& point) {
        return {point.at(0).get<float>(), point.at(1).get<float>()};
    }
    static engine::Vector2 Feed(engine::Vector2 topLeft) {
        return engine::InputScript::FromTopLeft(topLeft);
    }
    void Tap(engine::Vector2 topLeft) {
        engine::SimulatedInput::Tap(Feed(topLeft));
        Frames(3);
    }
    void Tap(const Json& point) { Tap(Point(point)); }
    // Taps a named element of the interface where the dump shows it.
    void TapUi(const std::string& name) {
        Json ui = Dump().at("ui");
        ASSERT_TRUE(ui.contains(name)) << name << " is not in the interface";
        ASSERT_FALSE(ui[name]["screen"].is_null()) << name << " is not on screen";
        Tap(ui[name]["screen"]);
    }
    // Press, glide over `frames` frames, release.
    void Drag(engine::Vector2 from, engine::Vector2 to, int frames = 20) {
        engine::SimulatedInput::Press(Feed(from));
        engine::SimulatedInput::Move(Feed(to), frames);
        engine::SimulatedInput::Release();
        Frames(frames + 4);
    }
    // Taps the veil that starts play.
    void StartPlaying() { TapUi("PlayButton"); }
};

// The Main scene with remote values of the test's own (`remote`; no interstitials) and an ad
// network that always fills, for tests of play that is not about advertisements.
class PlayingSceneTest : public MainSceneTest {
protected:
    PlayingSceneTest() {
        sdk::RemoteConfig::SetCurrent(remote);
        remote->Set("inter_toggle", "false");
        sdk::AdNetworkConfig::SetCurrent({sdk::AdFillMode::Fill, 7});
    }
    ~PlayingSceneTest() override {
        sdk::RemoteConfig::SetCurrent(std::make_shared<sdk::LocalRemoteConfig>());
    }

    // A game past its first-run lessons with `money`, play started.
    void LoadAndPlay(int money) {
        tessel::PrefManager::SetTutorialActive(false);
        tessel::PrefManager::SetMoney(money);
        Load();
        Frames(2);
        StartPlaying();
        Frames(2);
    }

    std::shared_ptr<sdk::LocalRemoteConfig> remote = std::make_shared<sdk::LocalRemoteConfig>();
};

}  // namespace testing_support
