#pragma once

// The real Main scene of a new game, where the first-run lessons run: helpers that drag the
// lesson pieces from their slots to the cells a lesson marks, read the tutorial's part of the
// state dump and the saved game.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/DeferredWrites.h"
#include "game/framework/GameManager.h"
#include "game/persistence/PrefManager.h"
#include "sdk/AdNetworkConfig.h"
#include "sdk/RemoteConfig.h"
#include "tests/support/MainScene.h"

namespace tutorial_test {

using Json = tessel::StateDump::Json;

// Where each lesson's piece goes (its anchor cell), and the cell the bought piece fits on once
// turned.
struct Anchor {
    int x;
    int y;
};
inline constexpr Anchor kLessonAnchors[] = {{16, 6}, {15, 9}, {13, 7}};
inline constexpr Anchor kBoughtPieceAnchor = {18, 8};

class TutorialScene : public testing_support::PlayingSceneTest {
protected:
    void LoadAndPlay() {
        Load();
        Frames(2);
        StartPlaying();
        Frames(2);
    }

    Json Tutorial() { return Dump()["tutorial"]; }
    std::string Step() { return Tutorial()["step"].get<std::string>(); }
    std::string Instruction() {
        Json ui = Dump()["ui"];
        return ui["TutorialPanel"]["visible"].get<bool>()
                   ? ui["TutorialText"]["text"].get<std::string>()
                   : std::string();
    }
    int Money() { return Dump()["money"].get<int>(); }
    // The shape in each slot, -1 for an empty one.
    std::vector<int> Shapes() {
        std::vector<int> shapes;
        Json dump = Dump();
        for (const Json& slot : dump["shop"])
            shapes.push_back(slot["shape"].is_null() ? -1 : slot["shape"].get<int>());
        return shapes;
    }
    // The coordinates of the first island's cells that take a piece now, as "x,y" texts.
    std::vector<std::string> FreeCells() {
        std::vector<std::string> free;
        Json dump = Dump();
        for (const Json& cell : dump["islands"][0]["cells"]) {
            if (cell["open"].get<bool>() && cell["empty"].get<bool>())
                free.push_back(std::to_string(cell["coords"][0].get<int>()) + "," +
                               std::to_string(cell["coords"][1].get<int>()));
        }
        return free;
    }
    int PiecesOnFarm() { return static_cast<int>(Dump()["islands"][0]["pieces"].size()); }

    // Where the finger goes so that a piece's anchor lands on (x, y): one row below.
    engine::Vector2 AimAt(Anchor anchor) {
        Json dump = Dump();
        for (const Json& cell : dump["islands"][0]["cells"]) {
            if (cell["coords"][0] == anchor.x && cell["coords"][1] == anchor.y - 1)
                return Point(cell["screen"]);
        }
        ADD_FAILURE() << "no cell " << anchor.x << "," << anchor.y - 1;
        return {};
    }
    void DragSlotTo(int slot, Anchor anchor) {
        Drag(Point(Dump()["shop"][slot]["screen"]), AimAt(anchor), 30);
        Frames(6);
    }
    void TapSlot(int slot) {
        Tap(Dump()["shop"][slot]["screen"]);
        Frames(10);  // the turn takes a tenth of a second
    }
    void Wait(float seconds) { Advance(seconds); }

    void PlaceLessonPieces() {
        for (int n = 0; n < 3; ++n)
            DragSlotTo(n, kLessonAnchors[n]);
    }
    void TapArea(int area) {
        Tap(Dump()["islands"][0]["areas"][area]["screen"]);
        Frames(4);
    }

    // Does what the lesson under way asks, as a player following it would.
    void FollowTheLesson() {
        std::string step = Step();
        if (step == "placing") {
            int lesson = Tutorial()["lesson"].get<int>();
            DragSlotTo(lesson - 1, kLessonAnchors[lesson - 1]);
        } else if (step == "buying") {
            TapUi("FieldBuyButton_Wheat");
        } else if (step == "discarding") {
            Wait(0.6f);  // the cross is shown half a second into the lesson
            TapUi("DiscardButton_0");
            Frames(4);
        } else if (step == "tapping") {
            TapSlot(0);
        } else if (step == "placingBought") {
            DragSlotTo(0, kBoughtPieceAnchor);
        } else if (step == "area") {
            TapArea(1);
            Wait(1.3f);  // the new area's cells rise
        } else {
            ADD_FAILURE() << "no lesson to follow at step " << step;
        }
    }
    // Follows the lessons to their end; the steps seen on the way, in order.
    std::vector<std::string> FollowToTheEnd() {
        std::vector<std::string> seen;
        for (int guard = 0; guard < 16 && Step() != "done" && Step() != "off"; ++guard) {
            if (seen.empty() || seen.back() != Step())
                seen.push_back(Step());
            FollowTheLesson();
        }
        return seen;
    }
    // Pieces anywhere: on the first island and in the shop.
    int PiecesInShop() {
        int held = 0;
        for (int shape : Shapes())
            held += shape >= 0 ? 1 : 0;
        return held;
    }
    void Restart() {
        Velmora::GameManager::Instance()->RestartLevel();
        Frames(3);
        StartPlaying();
        Frames(2);
    }
};

}  // namespace tutorial_test
