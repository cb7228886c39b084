// Dragging a piece: it snaps to the cell one row above the finger, or, where it does not fit
// there, to the nearest fitting cell within about a cell's width on screen, stays on its anchor
// until another is clearly nearer, and lands where it was shown. A piece with no room anywhere is
// dimmed in its slot. Played on the real Main scene through the shop's first slot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/input/SimulatedInput.h"
#include "game/framework/ManagerAssets.h"
#include "game/framework/MaterialManager.h"
#include "game/persistence/GameData.h"
#include "game/persistence/GameDataJson.h"
#include "sdk/Haptics.h"
#include "tests/game/fields/PieceScene.h"

using namespace tessel;
using piece_test::Json;

namespace {

class SnapAssistTest : public piece_test::PieceScene {
protected:
    // A saved game with Island1's areas 1 to `areas` open.
    void SaveFarm(int areas) {
        GameData saved;
        for (int i = 0; i < 7; ++i) {
            Island island;
            island.islandType = static_cast<IslandType>(i);
            island.isPurchased = i == 0;
            saved.islands.push_back(island);
        }
        for (int a = 1; a <= areas; ++a)
            saved.islands[0].activatedAreas.push_back(static_cast<AreaType>(a));
        std::ofstream(dataDir.path() / "GameData.json") << WriteGameDataDocument(saved);
    }
    // Picks the first slot's piece up and glides the finger to `to` over `frames` frames.
    void Carry(engine::Vector2 to, int frames = 10) {
        engine::SimulatedInput::Press(Feed(SlotPoint()));
        engine::SimulatedInput::Move(Feed(to), frames);
        Frames(frames + 4);
    }
    Json Held() { return Dump()["held"]; }
    static int Lights() {
        int n = 0;
        for (sdk::HapticPulse pulse : sdk::Haptics::Current().played())
            n += pulse == sdk::HapticPulse::Light ? 1 : 0;
        return n;
    }
};

// Island1 of a new game: the ring round the mill is open, row 9 from x 13 to 17 (up cells at odd
// x), row 10 closed above it.
struct OffCase {
    const char* why;
    FieldShape shape;
    int aimX, aimY;    // the cell one row above the finger
    int landX, landY;  // where it lands; landX -1: either neighbour along the row
};

class SnapOffCellTest : public SnapAssistTest, public ::testing::WithParamInterface<OffCase> {};

TEST_P(SnapOffCellTest, AFingerOneCellOffAFittingAnchorSnapsThereShowsGreenAndPlacesThere) {
    const OffCase& c = GetParam();
    LoadAndPlay();
    FieldController* field = Generate(c.shape, PoolType::Wheat);
    Carry(AimAt(c.aimX, c.aimY));
    Json held = Held();
    ASSERT_TRUE(held["fits"].get<bool>()) << "snapped to a fitting anchor nearby";
    auto& materials = *Velmora::FindManager<Velmora::MaterialManager>();
    EXPECT_EQ(field->CurrentMaterial(), materials.FieldFitMat());
    Json target = held["target"];
    if (c.landX >= 0) {
        EXPECT_EQ(target, Json::array({c.landX, c.landY}));
    } else {
        EXPECT_EQ(target[1], c.aimY);
        EXPECT_EQ(std::abs(target[0].get<int>() - c.aimX), 1) << target;
    }
    engine::SimulatedInput::Release();
    Frames(4);
    Json pieces = Pieces();
    ASSERT_EQ(pieces.size(), 1u) << "placed on release";
    EXPECT_EQ(pieces[0]["coords"], target) << "where it was shown";
    EXPECT_TRUE(Slot()->IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SnapOffCellTest,
    ::testing::Values(OffCase{"a triangle over a cell pointing the other way", FieldShape::Dot, 14,
                              9, -1, 9},
                      OffCase{"a down triangle over an up cell", FieldShape::DotR, 15, 9, -1, 9},
                      OffCase{"a bar one step along the row", FieldShape::I0, 16, 9, 15, 9},
                      OffCase{"a bar one row above the open ring", FieldShape::I0, 15, 10, 15, 9},
                      OffCase{"a bar over the mill's start cells", FieldShape::IR0, 15, 8, 15, 9}),
    [](const auto& info) {
        std::string name = info.param.why;
        for (char& ch : name)
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST_F(SnapAssistTest, WithNoFittingAnchorInReachThePieceShowsRedAndGoesHome) {
    LoadAndPlay();
    FieldController* field = Generate(FieldShape::Hexa, PoolType::Wheat);
    Carry(AimAt(15, 9));
    Json held = Held();
    EXPECT_FALSE(held["fits"].get<bool>());
    EXPECT_EQ(held["target"], Json::array({15, 9})) << "aimed at the cell above the finger";
    auto& materials = *Velmora::FindManager<Velmora::MaterialManager>();
    EXPECT_EQ(field->CurrentMaterial(), materials.FieldAlertMat());
    EXPECT_EQ(Lights(), 0) << "no snap, no pulse";
    engine::SimulatedInput::Release();
    Frames(30);
    ExpectHome(field);
    EXPECT_TRUE(Pieces().empty());
}

TEST_F(SnapAssistTest, ASlowDragBetweenTwoAnchorsMovesOnceWithoutFlickerAndPulsesPerAnchor) {
    LoadAndPlay();
    Generate(FieldShape::Dot, PoolType::Wheat);
    Carry(AimAt(13, 9));
    ASSERT_EQ(Held()["target"], Json::array({13, 9}));
    sdk::Haptics::Current().ClearPlayed();

    // Two up cells apart along the row, crossed slowly: a frame at a time.
    engine::SimulatedInput::Move(Feed(AimAt(15, 9)), 90);
    std::vector<Json> targets{Held()["target"]};
    for (int frame = 0; frame < 94; ++frame) {
        Frames(1);
        Json held = Held();
        ASSERT_TRUE(held["fits"].get<bool>()) << "green all the way, frame " << frame;
        if (held["target"] != targets.back())
            targets.push_back(held["target"]);
    }
    EXPECT_EQ(targets, (std::vector<Json>{Json::array({13, 9}), Json::array({15, 9})}))
        << "one move, never back";
    EXPECT_EQ(Lights(), 1) << "one pulse for the one new anchor";
    engine::SimulatedInput::Release();
    Frames(4);
    EXPECT_EQ(Pieces()[0]["coords"], Json::array({15, 9}));
}

TEST_F(SnapAssistTest, APieceWithNoRoomIsDimmedInItsSlotAndBrightensWhenAnAreaOpens) {
    tessel::PrefManager::SetMoney(100);
    LoadAndPlay();
    Generate(FieldShape::Hexa, PoolType::Wheat);
    Frames(2);
    engine::GameObject* mark = Slot()->transform()->Find("NoRoom")->gameObject();
    EXPECT_FALSE(Dump()["shop"][0]["fitsSomewhere"].get<bool>()) << "the ring is one row wide";
    EXPECT_TRUE(mark->activeSelf());
    EXPECT_TRUE(Dump()["shop"][1]["fitsSomewhere"].is_null()) << "an empty slot";

    Tap(Dump()["islands"][0]["areas"][1]["screen"]);
    ASSERT_EQ(Dump()["islands"][0]["areas"][1]["state"], "open");
    Advance(1.4f);  // the new cells rise
    EXPECT_TRUE(Dump()["shop"][0]["fitsSomewhere"].get<bool>());
    EXPECT_FALSE(mark->activeSelf());
}

TEST_F(SnapAssistTest, TheLowestOpenCellsAreReachedFromTheShopBelowThem) {
    // Every area that opens is open: the lowest open land lies right above the shop.
    SaveFarm(6);
    LoadAndPlay();
    std::vector<Json> open;
    Json dump = Dump();
    for (const Json& cell : dump["islands"][0]["cells"]) {
        if (cell["open"].get<bool>() && cell["empty"].get<bool>() && cell["screen"].is_array() &&
            !cell["start"].get<bool>())
            open.push_back(cell);
    }
    std::sort(open.begin(), open.end(), [](const Json& a, const Json& b) {
        return a["screen"][1].get<float>() > b["screen"][1].get<float>();
    });
    ASSERT_GE(open.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const Json& cell = open[i];
        ASSERT_TRUE(cell["targetFrom"].is_array()) << cell;
        int x = cell["coords"][0], y = cell["coords"][1];
        FieldShape shape = cell["direction"] == 0 ? FieldShape::Dot : FieldShape::DotR;
        Generate(shape, PoolType::Wheat);
        Carry(Point(cell["targetFrom"]));
        Json held = Held();
        EXPECT_TRUE(held["fits"].get<bool>()) << x << "," << y;
        EXPECT_EQ(held["target"], Json::array({x, y}));
        engine::SimulatedInput::Release();
        Frames(4);
        EXPECT_EQ(Pieces().size(), i + 1) << "placed on " << x << "," << y;
    }

    // A finger on the top of a shop slot still aims at the farm above the shop.
    engine::Vector2 onSlot = Point(Dump()["shop"][1]["screen"]) - engine::Vector2{0.0f, 95.0f};
    Generate(FieldShape::Dot, PoolType::Wheat);
    Carry(onSlot);
    Json held = Held();
    EXPECT_TRUE(held["fits"].get<bool>()) << "snapped on the farm";
    engine::SimulatedInput::Release();
    Frames(4);
    ASSERT_EQ(Pieces().size(), 4u);
    EXPECT_EQ(Pieces()[3]["coords"], held["target"]);
}

}  // namespace
