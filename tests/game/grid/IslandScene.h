#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/MainScene.h"
#include "engine/core/World.h"
#include "engine/input/SimulatedInput.h"
#include "engine/storage/DeferredWrites.h"
#include "game/core/ActionManager.h"
#include "game/persistence/GameData.h"
#include "game/persistence/GameDataJson.h"
#include "game/persistence/PrefManager.h"
#include "game/scene/PlayButton.h"
#include "game/statedump/StateDump.h"
#include "tests/support/MainScene.h"

namespace island_test {

using Json = tessel::StateDump::Json;

// The real "Main" scene, headless, seen through the state dump and driven by taps at the points
// it gives. A saved game or preferences can be put in place before the scene loads.
class IslandScene : public testing_support::MainSceneTest {
protected:
    // A farm past its first-run lessons unless a test says otherwise.
    IslandScene() { tessel::PrefManager::SetTutorialActive(false); }
    void Load() {
        world->LoadSceneNow("Main");
        Frames(2);
    }
    void StartPlay() { StartPlaying(); }
    // Writes GameData.json as the game would keep it.
    void SaveGame(const tessel::GameData& data) {
        std::ofstream(dataDir.path() / "GameData.json") << tessel::WriteGameDataDocument(data);
    }

    static Json Dump() { return tessel::StateDump::Get().Build(); }
    static Json IslandOf(const Json& dump, int island) { return dump["islands"][island]; }
    static Json AreaOf(const Json& dump, int island, int area) {
        return dump["islands"][island]["areas"][area - 1];
    }
    static std::string StateOf(const Json& dump, int island, int area) {
        return AreaOf(dump, island, area)["state"].get<std::string>();
    }
    static engine::Vector2 ScriptPoint(const Json& point) {
        EXPECT_TRUE(point.is_array()) << "the point is on screen";
        if (!point.is_array())
            return {};
        return {point[0].get<float>(), point[1].get<float>()};
    }
    // Input points have their origin at the bottom left; the dump's at the top left.
    void TapAt(const Json& point) {
        engine::Vector2 p = ScriptPoint(point);
        engine::SimulatedInput::Tap({p.x, static_cast<float>(world->screen.height) - p.y});
        Frames(3);
    }
    void TapArea(int island, int area) { TapAt(AreaOf(Dump(), island, area)["screen"]); }

    // A saved game with every island's record, Island1 open with `island1Areas` areas and,
    // when `island2Open`, Island2 open with its first area.
    static tessel::GameData SavedFarm(int island1Areas, bool island2Open) {
        tessel::GameData saved;
        for (int i = 0; i < 7; ++i) {
            tessel::Island island;
            island.islandType = static_cast<tessel::IslandType>(i);
            island.isPurchased = i == 0 || (i == 1 && island2Open);
            saved.islands.push_back(island);
        }
        for (int a = 1; a <= island1Areas; ++a)
            saved.islands[0].activatedAreas.push_back(static_cast<tessel::AreaType>(a));
        if (island2Open)
            saved.islands[1].activatedAreas = {tessel::AreaType::Area1};
        return saved;
    }
};

}  // namespace island_test
