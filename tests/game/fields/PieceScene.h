#pragma once

// The real Main scene with pieces to drag out of the shop's first slot, past the tutorial, and
// helpers that find cells and read the saved game.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/storage/DeferredWrites.h"
#include "game/core/ActionManager.h"
#include "game/fields/FieldController.h"
#include "game/persistence/PrefManager.h"
#include "game/shop/FieldButtonController.h"
#include "tests/support/MainScene.h"

namespace piece_test {

using Json = tessel::StateDump::Json;

class PieceScene : public testing_support::MainSceneTest {
protected:
    // The scene with play started and the tutorial done.
    void LoadAndPlay() {
        tessel::PrefManager::SetTutorialActive(false);
        Load();
        Frames(2);
        StartPlaying();
        Frames(1);
    }

    // The shop's slot with `index`.
    tessel::FieldButtonController* Slot(int index = 0) {
        for (auto* slot : world->FindObjectsOfType<tessel::FieldButtonController>()) {
            if (slot->Index() == index)
                return slot;
        }
        ADD_FAILURE() << "no slot " << index;
        return nullptr;
    }
    // A new piece in the first slot.
    tessel::FieldController* Generate(tessel::FieldShape shape, tessel::PoolType plant) {
        tessel::FieldController* field = Slot()->GenerateField(plant, shape);
        EXPECT_NE(field, nullptr) << "the first slot is full";
        return field;
    }
    engine::Vector2 SlotPoint() { return Point(Dump()["shop"][0]["screen"]); }
    // The first slot holds `field` again, back at rest in its display.
    void ExpectHome(tessel::FieldController* field) {
        tessel::FieldButtonController* slot = Slot();
        EXPECT_EQ(slot->HoldingField(), field);
        EXPECT_FALSE(slot->IsDragged());
        EXPECT_EQ(field->transform()->parent(), slot->FieldDisplay()->transform());
        EXPECT_EQ(field->transform()->localPosition(), field->defaultLocalPos);
    }

    // A cell of an island as the dump shows it.
    Json Cell(int x, int y, int island = 0) {
        Json dump = Dump();
        for (const Json& cell : dump["islands"][island]["cells"]) {
            if (cell["coords"][0] == x && cell["coords"][1] == y)
                return cell;
        }
        ADD_FAILURE() << "no cell " << x << "," << y;
        return Json::object();
    }
    // Where the finger goes to drop a piece with its anchor on (x, y): the cell one row below.
    engine::Vector2 AimAt(int x, int y) { return Point(Cell(x, y - 1)["screen"]); }
    // Drags the slot's piece onto the cell (x, y) and lets go.
    void DropOn(int x, int y) { Drag(SlotPoint(), AimAt(x, y)); }

    Json Pieces(int island = 0) { return Dump()["islands"][island]["pieces"]; }

    // The saved game on disk once every pending write is done; null when nothing has been saved.
    Json SavedIsland(int island = 0) {
        world->System<engine::DeferredWrites>().Flush();
        std::filesystem::path file = dataDir.path() / "GameData.json";
        if (!std::filesystem::exists(file))
            return Json();
        std::ifstream in(file);
        return Json::parse(in)["name"][0]["islands"][island];
    }
    static bool HasFilled(const Json& island, int x, int y) {
        for (const Json& cell : island["filledGrids"]) {
            if (cell["coords"]["x"] == x && cell["coords"]["y"] == y)
                return true;
        }
        return false;
    }
};

}  // namespace piece_test
