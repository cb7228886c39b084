#pragma once

// A new player's first session on the real Main scene, driven only by pointer input at the
// points the state dump gives: the first-run lessons, then the first island played until the
// second island opens. A remote tuning keeps it short: cheap areas, wheat that sells well.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "sdk/AnalyticsLog.h"
#include "tests/game/tutorial/TutorialScene.h"

namespace first_session {

using Json = tessel::StateDump::Json;
using tutorial_test::Anchor;

inline void UseShortTuning(sdk::LocalRemoteConfig& remote) {
    remote.Set("island_expand_prices",
               "A1(E1,0,1)-A1(E2,20,1)-A1(E3,30,1)-A1(E4,40,1)-A1(E5,50,1)-A1(E6,60,1)-"
               "A2(E1,0,1)-A2(E2,2500,1)");
    remote.Set("plants_trade_data", "wheat(s30,p10)-corn(s30,p15)");
    remote.Set("inter_toggle", "false");
}

class FirstSession : public tutorial_test::TutorialScene {
protected:
    FirstSession() { UseShortTuning(*remote); }

    // Every lesson in order, as a new player follows them.
    void PlayTheLessons() {
        PlaceLessonPieces();
        TapUi("FieldBuyButton_Wheat");
        Wait(0.6f);
        TapUi("DiscardButton_0");
        Frames(4);
        TapUi("FieldBuyButton_Wheat");
        TapSlot(0);
        DragSlotTo(0, tutorial_test::kBoughtPieceAnchor);
        TapArea(1);
        Wait(1.3f);  // the new area's cells rise
    }

    // Picks up the slot's piece and moves it over the open free cells until it fits, then lets
    // go there; lets go over the shop when it fits nowhere. True when the piece was placed.
    bool PlaceAnywhere(int slot) {
        Json dump = Dump();
        engine::Vector2 from = Point(dump["shop"][slot]["screen"]);
        // Where the finger goes for each free cell: the cell one row below it.
        std::map<std::pair<int, int>, engine::Vector2> screen;
        std::vector<std::pair<int, int>> free;
        for (const Json& cell : dump["islands"][0]["cells"]) {
            std::pair<int, int> at{cell["coords"][0].get<int>(), cell["coords"][1].get<int>()};
            if (!cell["screen"].is_null())
                screen[at] = Point(cell["screen"]);
            if (cell["open"].get<bool>() && cell["empty"].get<bool>())
                free.push_back(at);
        }
        engine::SimulatedInput::Press(Feed(from));
        Frames(2);
        for (std::pair<int, int> candidate : free) {
            auto finger = screen.find({candidate.first, candidate.second - 1});
            if (finger == screen.end())
                continue;
            engine::SimulatedInput::Move(Feed(finger->second), 4);
            Frames(6);
            Json held = Dump()["held"];
            if (!held.is_null() && held["fits"].get<bool>()) {
                engine::SimulatedInput::Release();
                Frames(6);
                return true;
            }
        }
        engine::SimulatedInput::Move(Feed(from), 4);
        engine::SimulatedInput::Release();
        Frames(10);
        return false;
    }

    // Buys a wheat piece and places it as a player would: turned when it fits nowhere, thrown in
    // the bin for another when no turn fits. True once a piece is on the farm.
    bool BuyAndPlaceWheat() {
        for (int tries = 0; tries < 6; ++tries) {
            TapUi("FieldBuyButton_Wheat");
            if (Shapes()[0] < 0)
                return false;
            for (int turn = 0; turn < 3; ++turn) {
                if (PlaceAnywhere(0))
                    return true;
                TapSlot(0);
            }
            Drag(Point(Dump()["shop"][0]["screen"]), Point(Dump()["ui"]["TrashButton"]["screen"]),
                 20);
        }
        return false;
    }

    // Waits in steps of game time until the balance reaches `money`; false after `limit`.
    bool WaitForMoney(int money, float limit) {
        for (float waited = 0.0f; waited < limit; waited += 1.0f) {
            if (tessel::PrefManager::GetMoney() >= money)
                return true;
            Wait(1.0f);
        }
        return tessel::PrefManager::GetMoney() >= money;
    }

    // Calls of `event` sent to the analytics service `sdkName`, or to any of them.
    static int Count(const std::string& event, const std::string& sdkName = "") {
        int count = 0;
        for (const sdk::AnalyticsCall& call : sdk::AnalyticsLog::Shared().calls()) {
            if (sdkName.empty() || call.sdk == sdkName)
                count += call.event == event ? 1 : 0;
        }
        return count;
    }
    std::string AreaState(int area) {
        return Dump()["islands"][0]["areas"][area]["state"].get<std::string>();
    }
};

}  // namespace first_session
