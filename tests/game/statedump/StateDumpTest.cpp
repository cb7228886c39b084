/*
 * Loads the main scene and checks the JSON dump of the game's state: its values before and after
 * play starts, the order of its keys, and that taking a dump leaves the UI as it was. Keys can be
 * registered on the world's StateDump before the scene loads, and each dump then calls for their
 * values. The last test takes the same dump through an input script, which writes it to a file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "engine/input/InputScript.h"
#include "game/statedump/StateDump.h"
#include "tests/support/MainScene.h"

namespace {

using testing_support::MainSceneTest;
using Json = tessel::StateDump::Json;

class StateDumpTest : public MainSceneTest {};

std::vector<std::string> Keys(const Json& object) {
    // The names come in the object's own iteration order, so comparing the vector checks the order
    // as well as the presence of keys.
    std::vector<std::string> keys;
    for (auto& [key, value] : object.items())
        keys.push_back(key);
    return keys;
}

TEST_F(StateDumpTest, NewGameBeforePlayShowsThePlayVeilOnScreen) {
    Load();
    Frames(2);
    Json dump = Dump();
    EXPECT_EQ(dump["gameStarted"], false);
    EXPECT_EQ(dump["money"], 100) << "the first-run lessons start with 100";
    EXPECT_EQ(dump["uiLocked"], false);
    ASSERT_TRUE(dump["ui"].contains("PlayButton"));
    const Json& veil = dump["ui"]["PlayButton"];
    EXPECT_EQ(veil["visible"], true);
    EXPECT_EQ(veil["interactable"], true);
    // The veil covers the screen: its centre is the screen's.
    EXPECT_EQ(veil["screen"], Json::array({540.0, 960.0}));
    EXPECT_EQ(dump["toasts"], Json::array());
}

TEST_F(StateDumpTest, KeysComeInTheirOrderWhoeverRegistersFirst) {
    tessel::StateDump& dump = tessel::StateDump::Of(*world);
    dump.SetKey("ads", [] { return Json::object(); });
    // The cells stand before the type here, yet the built dump is expected to list type first.
    dump.SetKey("islands", [] {
        return Json::array({Json{{"cells", Json::array()}, {"type", 0}}});
    });
    dump.SetIslandKey("mill", [](tessel::IslandType) { return Json{{"state", 0}}; });
    dump.SetIslandKey("pieces", [](tessel::IslandType) { return Json::array(); });
    dump.SetKey("extra", [] { return Json(1); });
    // A key whose function gives nullopt is left out altogether: "shop" is missing from the
    // expected list below.
    dump.SetKey("shop", []() -> std::optional<Json> { return std::nullopt; });
    Load();
    Json built = Dump();
    EXPECT_EQ(Keys(built),
              (std::vector<std::string>{"time", "gameStarted", "money", "level", "activeIsland",
                                        "uiLocked", "camera", "islands", "held", "ui", "toasts",
                                        "ads", "tutorial", "extra"}));
    EXPECT_EQ(Keys(built["islands"][0]),
              (std::vector<std::string>{"type", "cells", "pieces", "mill"}));
}

TEST_F(StateDumpTest, TappingThePlayVeilWhereTheDumpShowsItStartsPlay) {
    Load();
    Frames(2);
    // The boxes aside: the title's label breathes, so its box changes from frame to frame.
    auto withoutBoxes = [](Json ui) {
        // The UI came in by value, so erasing here leaves the caller's dump whole. Entries that
        // are not objects are skipped because erasing by key throws on them.
        for (auto& [name, element] : ui.items()) {
            if (element.is_object())
                element.erase("rect");
        }
        return ui;
    };
    Json before = Dump();
    Frames(1);
    EXPECT_EQ(withoutBoxes(Dump()["ui"]), withoutBoxes(before["ui"])) << "dumping changes nothing";
    StartPlaying();
    Json after = Dump();
    EXPECT_EQ(after["gameStarted"], true);
    EXPECT_EQ(after["ui"]["PlayButton"]["visible"], false);
    // A hidden element keeps its entry, but its screen position becomes null.
    EXPECT_TRUE(after["ui"]["PlayButton"]["screen"].is_null());
}

TEST_F(StateDumpTest, ScriptStepWritesTheDumpAndAnUnwritableFileOnlyWarns) {
    Load();
    std::string path = (dataDir.path() / "state.json").string();
    std::string error;
    ASSERT_TRUE(engine::InputScript::Play(
        "wait 0.5\ndump " + path + "\ndump /no/such/folder/state.json\n", "test.txt", &error))
        << error;
    // The file is looked for only after this second has passed. A time between 0.5 and 0.7 shows
    // that the dump was taken right after the wait and not at the end.
    Advance(1.0f);
    std::ifstream in(path);
    ASSERT_TRUE(in.good());
    std::stringstream text;
    text << in.rdbuf();
    Json written = Json::parse(text.str());
    EXPECT_GE(written["time"].get<double>(), 0.5);
    EXPECT_LT(written["time"].get<double>(), 0.7);

    std::vector<engine::SimulatedStep> steps;
    EXPECT_FALSE(engine::InputScript::Parse("dump\n", "bad.txt", &steps, &error));
    EXPECT_NE(error.find("bad.txt:1"), std::string::npos) << error;
}

}  // namespace
