#pragma once

// The real Main scene with its shop: three slots on the table, the plant buttons, the triangle
// tile button, the bin and the discard buttons, driven by taps and drags at the points the state
// dump gives, with helpers that read the saved slot records.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/DeferredWrites.h"
#include "game/persistence/GameData.h"
#include "game/persistence/GameDataJson.h"
#include "game/persistence/PrefManager.h"
#include "sdk/AdNetworkConfig.h"
#include "sdk/RemoteConfig.h"
#include "tests/support/MainScene.h"

namespace shop_test {

using Json = tessel::StateDump::Json;

class ShopScene : public testing_support::PlayingSceneTest {
protected:
    // A saved farm: Island1 (and Island2 when open) with its first area, Island1's slots
    // holding `slots`.
    void SaveFarm(const std::vector<tessel::FieldSlotData>& slots, bool island2Open = false,
                  const std::vector<tessel::FieldSlotData>& island2Slots = {}) {
        tessel::GameData saved;
        for (int i = 0; i < 7; ++i) {
            tessel::Island island;
            island.islandType = static_cast<tessel::IslandType>(i);
            island.isPurchased = i == 0 || (i == 1 && island2Open);
            if (island.isPurchased)
                island.activatedAreas = {tessel::AreaType::Area1};
            saved.islands.push_back(island);
        }
        saved.islands[0].fieldSlots = slots;
        saved.islands[1].fieldSlots = island2Slots;
        std::ofstream(dataDir.path() / "GameData.json") << tessel::WriteGameDataDocument(saved);
    }
    static tessel::FieldSlotData Held(int slot, tessel::FieldShape shape,
                                      tessel::PoolType plant = tessel::PoolType::Wheat) {
        tessel::FieldSlotData data;
        data.slotIndex = slot;
        data.holdingShape = shape;
        data.holdingPlant = plant;
        return data;
    }

    Json Slot(int index) { return Dump()["shop"][index]; }
    // The shape each slot shows, -1 for an empty slot.
    std::vector<int> Shapes() {
        std::vector<int> shapes;
        Json dump = Dump();
        for (const Json& slot : dump["shop"])
            shapes.push_back(slot["shape"].is_null() ? -1 : slot["shape"].get<int>());
        return shapes;
    }
    void TapSlot(int index) {
        Tap(Slot(index)["screen"]);
        Frames(10);  // the turn takes a tenth of a second
    }
    void BuyWheat() { TapUi("FieldBuyButton_Wheat"); }
    int Money() { return Dump()["money"].get<int>(); }
    std::vector<std::string> Toasts() { return Dump()["toasts"].get<std::vector<std::string>>(); }

    // Where the finger goes to drop a piece with its anchor on (x, y): the cell one row below.
    engine::Vector2 AimAt(int x, int y, int island = 0) {
        Json dump = Dump();
        for (const Json& cell : dump["islands"][island]["cells"]) {
            if (cell["coords"][0] == x && cell["coords"][1] == y - 1)
                return Point(cell["screen"]);
        }
        ADD_FAILURE() << "no cell " << x << "," << y - 1;
        return {};
    }

    // The saved slot records of an island as (slot, shape, plant), in slot order.
    std::vector<std::vector<int>> SavedSlots(int island = 0) {
        std::vector<std::vector<int>> slots;
        Json saved = SavedGame();
        if (saved.is_null())
            return slots;
        for (const Json& slot : saved["islands"][island]["fieldSlots"])
            slots.push_back({slot["slotIndex"].get<int>(), slot["holdingShape"].get<int>(),
                             slot["holdingPlant"].get<int>()});
        std::sort(slots.begin(), slots.end());
        return slots;
    }
    // The slots as the dump shows them, in the same form (empty slots left out).
    std::vector<std::vector<int>> ShownSlots() {
        std::vector<std::vector<int>> slots;
        Json dump = Dump();
        for (const Json& slot : dump["shop"]) {
            if (!slot["shape"].is_null())
                slots.push_back(
                    {slot["slot"].get<int>(), slot["shape"].get<int>(), slot["plant"].get<int>()});
        }
        return slots;
    }
};

}  // namespace shop_test
