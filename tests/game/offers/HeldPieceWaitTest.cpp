#include <gtest/gtest.h>

#include <string>

#include "engine/input/SimulatedInput.h"
#include "game/core/GameEnums.h"
#include "tests/game/offers/OfferScene.h"

// An offer that comes due while the player carries a piece waits for the finger to be free, and
// comes however the piece is let go: placed on the farm, sent back to its slot, or thrown in
// the bin.

using namespace tessel;
using offer_test::Json;

namespace {

enum class LetGo { Placed, SentBack, Binned };

struct LetGoCase {
    const char* name;
    LetGo how;
};

class HeldPieceWaitTest : public offer_test::OfferScene,
                          public ::testing::WithParamInterface<LetGoCase> {
protected:
    // An open cell a single triangle can take, as the point the finger lets go at (the cell one
    // row below it).
    engine::Vector2 FreeCellAim() {
        Json dump = Dump();
        const Json& cells = dump["islands"][0]["cells"];
        for (const Json& cell : cells) {
            if (!cell["open"].get<bool>() || !cell["empty"].get<bool>() ||
                cell["start"].get<bool>() || cell["direction"] != 0)
                continue;
            for (const Json& below : cells) {
                if (below["coords"][0] == cell["coords"][0] &&
                    below["coords"][1] == cell["coords"][1].get<int>() - 1 &&
                    !below["screen"].is_null())
                    return Point(below["screen"]);
            }
        }
        ADD_FAILURE() << "no free cell";
        return {};
    }
};

TEST_P(HeldPieceWaitTest, AnOfferThatWaitsForTheHeldPieceComesOnceItIsLetGo) {
    SaveFarm({Held(0, FieldShape::Dot)});
    remote->Set("first_offer_activate_time", "2");
    remote->Set("discard_offer_time", "100000");
    LoadAndPlay(100);
    engine::Vector2 to;
    switch (GetParam().how) {
        case LetGo::Placed:
            to = FreeCellAim();
            break;
        case LetGo::SentBack:
            to = {540.0f, 300.0f};
            break;  // the sky over the islands
        case LetGo::Binned:
            to = Point(Ui("TrashButton")["screen"]);
            break;
    }
    engine::SimulatedInput::Press(Feed(Point(Slot(0)["screen"])));
    engine::SimulatedInput::Move(Feed(to), 10);
    Frames(14);
    ASSERT_FALSE(Dump()["held"].is_null()) << "the piece is carried";
    Run(3.0f);
    EXPECT_FALSE(PanelOpen()) << "the offer waits while the piece is carried";

    engine::SimulatedInput::Release();
    Frames(40);
    EXPECT_TRUE(PanelOpen()) << "the offer comes once the piece is let go";
    Json dump = Dump();
    EXPECT_TRUE(dump["held"].is_null());
    std::size_t pieces = dump["islands"][0]["pieces"].size();
    bool inSlot = !dump["shop"][0]["shape"].is_null();
    switch (GetParam().how) {
        case LetGo::Placed:
            EXPECT_EQ(pieces, 1u);
            EXPECT_FALSE(inSlot);
            break;
        case LetGo::SentBack:
            EXPECT_EQ(pieces, 0u);
            EXPECT_TRUE(inSlot) << "back in its slot";
            break;
        case LetGo::Binned:
            EXPECT_EQ(pieces, 0u);
            EXPECT_FALSE(inSlot) << "thrown away";
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, HeldPieceWaitTest,
                         ::testing::Values(LetGoCase{"Placed", LetGo::Placed},
                                           LetGoCase{"SentBack", LetGo::SentBack},
                                           LetGoCase{"Binned", LetGo::Binned}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
