/*
 * Checks that many change events within one frame lead to a single write of the saved game.
 * PlacePiece alters the controller's GameData and raises OnDataUpdated along the way, a frame then
 * lets the text be made, and after a Flush of DeferredWrites the file is read back and compared.
 * The other tests cover two moments at which a pending change could be lost: a scene reload in the
 * same frame and the end of the world.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/prefs/Preferences.h"
#include "engine/storage/DeferredWrites.h"
#include "game/core/ActionManager.h"
#include "game/persistence/GameDataController.h"
#include "game/persistence/GameDataJson.h"
#include "tests/support/TestWorld.h"

using namespace tessel;
namespace fs = std::filesystem;

namespace {

class SaveCoalescingTest : public testing_support::WorldTest {
protected:
    ~SaveCoalescingTest() override { engine::Preferences::Close(); }

    static GameDataController* MakeController() {
        return engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>();
    }
    engine::DeferredWrites& saves() { return world->System<engine::DeferredWrites>(); }

    fs::path SavePath() const { return dataDir.path() / "GameData.json"; }
    GameData SavedGame() const {
        std::ifstream in(SavePath(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        auto records = JsonHelper::FromJson<GameData>(text.str(), &error);
        EXPECT_TRUE(records && records->size() == 1) << error;
        // The check above does not stop the test, so a file that cannot be read yields an empty
        // game and the caller's comparison fails too.
        return records && !records->empty() ? records->front() : GameData{};
    }

    // The six raises of a placed piece of four triangles: one per covered cell, one for the
    // freed slot, one for the piece record.
    static void PlacePiece(GameData& game, float x) {
        Island& island = game.islands[0];
        island.fieldSlots.push_back({0, FieldShape::L0, PoolType::Corn});
        for (int cell = 0; cell < 4; ++cell) {
            island.filledGrids.push_back({{x + float(cell), 2}, false});
            ActionManager::OnDataUpdated.Raise();
        }
        island.fieldSlots.clear();
        ActionManager::OnDataUpdated.Raise();
        FieldData piece;
        piece.shape = FieldShape::L0;
        piece.locatedCellCoords = {x, 2};
        island.locatedFields.push_back(piece);
        ActionManager::OnDataUpdated.Raise();
    }
};

TEST_F(SaveCoalescingTest, TheRaisesOfOneFrameAreOneWriteOfTheFinalState) {
    GameDataController* controller = MakeController();
    // Taken after the controller exists, so the differences below leave out whatever its creation
    // counted.
    const long long textsBefore = saves().textsMade();
    const long long writesBefore = saves().writesDone();

    PlacePiece(controller->gameData, 4);
    EXPECT_FALSE(fs::exists(SavePath())) << "nothing is written within the frame";
    Frames(1);
    saves().Flush();
    EXPECT_EQ(saves().textsMade() - textsBefore, 1);
    EXPECT_EQ(saves().writesDone() - writesBefore, 1);
    EXPECT_EQ(SavedGame(), controller->gameData);

    // A frame without changes writes nothing; each frame with changes writes once.
    Frames(3);
    for (float x : {8.0f, 12.0f, 16.0f}) {
        PlacePiece(controller->gameData, x);
        Frames(1);
    }
    saves().Flush();
    // One text from the first frame and one for each of the three later ones. The number of writes
    // is left open here, since there was no Flush between those frames.
    EXPECT_EQ(saves().textsMade() - textsBefore, 4);
    EXPECT_EQ(SavedGame(), controller->gameData) << "the newest text is the one on disk";
    EXPECT_EQ(controller->gameData.islands[0].locatedFields.size(), 4u);
    EXPECT_TRUE(controller->lastWriteSucceeded());
}

TEST_F(SaveCoalescingTest, ASceneReloadInTheFrameOfAChangeLoadsTheChange) {
    world->RegisterScene("Farm", [] { MakeController(); });
    world->LoadSceneNow("Farm");
    GameData* game = ActionManager::GameData.Ask();
    ASSERT_NE(game, nullptr);
    PlacePiece(*game, 4);
    // A copy, because the pointer leads into the old scene's controller and must not be used after
    // the reload.
    const GameData expected = *game;

    world->LoadScene("Farm");
    Frames(1);
    GameData* reloaded = ActionManager::GameData.Ask();
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(*reloaded, expected);
}

TEST_F(SaveCoalescingTest, TheEndOfTheRunWritesWhatIsPending) {
    GameDataController* controller = MakeController();
    PlacePiece(controller->gameData, 4);
    const GameData expected = controller->gameData;
    // Destroying the world takes the controller with it, so the expected state was copied first.
    // SavedGame needs only the data directory, which is still there.
    world.reset();
    EXPECT_EQ(SavedGame(), expected);
}

}  // namespace
