/*
 * Runs a GameDataController in a test world against real files in the world's data folder and
 * checks what it loads, writes and sets aside. A test puts a save or preferences in place first
 * and creates the controller afterwards, because loading is finished by the time creation returns.
 * Changes reach the controller through ActionManager events or through its own records, and a save
 * is on disk only after a frame has ended and the deferred writes are flushed. The fixture gathers
 * error lines, so tests can also pin down how often a problem is reported. Tests that create
 * several controllers destroy each before making the next.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Preferences.h"
#include "engine/storage/DeferredWrites.h"
#include "engine/storage/Storage.h"
#include "game/core/ActionManager.h"
#include "game/persistence/GameDataController.h"
#include "game/persistence/GameDataJson.h"
#include "game/persistence/PrefManager.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestWorld.h"
#include "tests/support/Unprivileged.h"

using namespace tessel;
namespace fs = std::filesystem;

namespace {

// Shared ground for the tests: the world and data folder come from WorldTest, and the log sink is
// swapped for one that stores errors.
class GameDataControllerTest : public testing_support::WorldTest {
protected:
    GameDataControllerTest() {
        // The lambda captures this, so it must not outlive the fixture. The destructor puts the
        // earlier sink back before the members go.
        previousSink =
            engine::Debug::SetSink([this](engine::LogLevel level, std::string_view line) {
                // Lines of other levels are dropped, so the counts of errors in the tests say
                // nothing about warnings or information.
                if (level == engine::LogLevel::Error)
                    errors.emplace_back(line);
            });
    }
    // The body runs before the members and the base class are destroyed, so the sink is replaced
    // while errors still exists and the preferences are closed before WorldTest is taken down.
    ~GameDataControllerTest() override {
        engine::Debug::SetSink(std::move(previousSink));
        engine::Preferences::Close();
    }

    // The returned pointer belongs to its game object. Tests read gameData right after this call
    // without running a frame, so files and preferences must be in place beforehand.
    GameDataController* MakeController() {
        return engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>();
    }

    // A change reported as the game reports it, then the end of the frame and the wait for the
    // disk that a clean exit does.
    void SaveChanges() {
        ActionManager::OnDataUpdated.Raise();
        EndFrameAndWait();
    }
    // The frame comes first because a save goes out with the end of its frame; Flush then waits
    // for it to reach the disk. Used alone where the controller has already noted a change by
    // itself.
    void EndFrameAndWait() {
        Frames(1);
        world->System<engine::DeferredWrites>().Flush();
    }

    fs::path SavePath() const { return dataDir.path() / "GameData.json"; }
    // Binary mode keeps comparisons byte for byte. A file that is missing or cannot be opened
    // gives an empty string, so tests that care about the difference also ask fs::exists.
    std::string FileText(const fs::path& path) const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void PutSave(const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the whole text is in the
        // file before a controller reads it. An existing save is replaced.
        std::ofstream(SavePath(), std::ios::binary) << text;
    }
    // The saved file read back as records.
    GameData SavedGame() const {
        std::string error;
        auto records = JsonHelper::FromJson<GameData>(FileText(SavePath()), &error);
        EXPECT_TRUE(records && records->size() == 1) << error;
        // When the text does not parse, the check above has already failed with the parser's
        // message, and an empty game lets the caller go on to its own comparison without reaching
        // for a record that is not there.
        return records && !records->empty() ? records->front() : GameData{};
    }

    // Error lines since the start of the test or the last clear. Tests that loop over cases clear
    // it for each one.
    std::vector<std::string> errors;
    engine::Debug::Sink previousSink;
};

// A played game: three islands open, in a shuffled stored order, with pieces and upgrades.
GameData PlayedGame() {
    GameData game;
    // The order is deliberate: it differs from the type order, so code that takes a position for a
    // type fails. Type 2, which is Island3, sits at index 3. Types 0, 1 and 2 are open.
    for (int type : {3, 1, 0, 2, 4, 5, 6}) {
        Island island;
        island.islandType = static_cast<IslandType>(type);
        island.isPurchased = type <= 2;
        game.islands.push_back(island);
    }
    // Index 3 holds type 2 in the order above, so this is Island3 and not Island4.
    Island& third = game.islands[3];
    third.activatedAreas = {AreaType::Area1, AreaType::Area2};
    FieldData piece;
    piece.shape = FieldShape::Hexa;
    piece.plantType = PoolType::Corn;
    piece.position = {1.25f, 0.0f, -3.5f};
    piece.locatedCellCoords = {4, 7};
    third.locatedFields.push_back(piece);
    // The same cell as the piece above, marked as not empty, so piece and grid agree.
    third.filledGrids.push_back(GridData{{4, 7}, false});
    third.upgradeData.lengthLevel = 2;
    return game;
}

// Neither a save nor a preference exists here, so all that is checked comes from the controller's
// own defaults.
TEST_F(GameDataControllerTest, FirstRunStartsSevenIslandsWithTheFirstOpenAndWritesNothing) {
    GameDataController* controller = MakeController();

    ASSERT_EQ(controller->gameData.islands.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        const Island& island = controller->gameData.islands[static_cast<std::size_t>(i)];
        // Compares the whole record: type i, open only for i == 0, and every list and the upgrade
        // data at their defaults.
        EXPECT_EQ(island, (Island{static_cast<IslandType>(i), i == 0, {}, {}, {}, {}, {}, {}}))
            << "island " << i;
    }
    // These checks compare addresses, not values. activeIsland and the answers point into the
    // islands vector, so adding or removing islands later could leave them dangling.
    EXPECT_EQ(controller->activeIsland, &controller->gameData.islands[0]);
    EXPECT_EQ(ActionManager::ActiveIslandData.Ask(), &controller->gameData.islands[0]);
    EXPECT_EQ(ActionManager::GameData.Ask(), &controller->gameData);
    EXPECT_EQ(ActionManager::GetIslandData.Ask(IslandType::Island5),
              &controller->gameData.islands[4]);
    EXPECT_FALSE(PrefManager::HasTutorialKey()) << "the tutorial preference is left alone";
    // Without a stored key the tutorial counts as active. With a save on disk and no key the
    // outcome is the opposite, as the first row of the next test shows.
    EXPECT_TRUE(PrefManager::IsTutorialActive());
    EXPECT_FALSE(fs::exists(SavePath())) << "nothing is written before the first change";
    EXPECT_TRUE(errors.empty());

    SaveChanges();
    // The first reported change writes the complete game, byte for byte as WriteGameDataDocument
    // lays it out.
    EXPECT_EQ(FileText(SavePath()), WriteGameDataDocument(controller->gameData));
}

// Each row stores a pair of preferences beside the same save and checks which tutorial state and
// which island come out of loading.
TEST_F(GameDataControllerTest, LoadingPicksTheTutorialSwitchAndTheActiveIsland) {
    struct Case {
        const char* label;
        std::optional<int> tutorial;          // stored "Tutorial", if any
        std::optional<int> lastActiveIsland;  // stored "LastActiveIsland", if any
        bool tutorialActiveAfter;
        std::optional<IslandType> active;  // nothing: no island record is active
    };
    // A save without a tutorial key means the game was played before, so the tutorial is switched
    // off and the key is stored. An explicit 1 or 0 is kept. Stored island numbers are type
    // values: 2 is Island3, while 5 is a valid type that is not open in PlayedGame and so gives
    // way to Island1.
    const Case cases[] = {
        {"no keys", std::nullopt, std::nullopt, false, IslandType::Island1},
        {"tutorial still to play", 1, std::nullopt, true, IslandType::Island1},
        {"tutorial done", 0, std::nullopt, false, IslandType::Island1},
        {"last active Island3", std::nullopt, 2, false, IslandType::Island3},
        {"last active Island1", 1, 0, true, IslandType::Island1},
        // An island the player cannot be on: the lowest open one instead, never none.
        {"last active out of range", std::nullopt, 99, false, IslandType::Island1},
        {"last active below range", std::nullopt, -1, false, IslandType::Island1},
        {"last active not open", std::nullopt, 5, false, IslandType::Island1},
    };
    const GameData saved = PlayedGame();
    for (const Case& c : cases) {
        // Preferences outlast a controller, so without this a key from one row, or the tutorial
        // key stored by loading, would decide the next row.
        engine::Preferences::DeleteAll();
        if (c.tutorial)
            engine::Preferences::SetInt("Tutorial", *c.tutorial);
        if (c.lastActiveIsland)
            engine::Preferences::SetInt("LastActiveIsland", *c.lastActiveIsland);
        PutSave(WriteGameDataDocument(saved));

        GameDataController* controller = MakeController();
        // Loading keeps the shuffled order as well, since the comparison covers the island list in
        // sequence.
        EXPECT_EQ(controller->gameData, saved) << c.label;
        EXPECT_TRUE(PrefManager::HasTutorialKey()) << c.label;
        EXPECT_EQ(PrefManager::IsTutorialActive(), c.tutorialActiveAfter) << c.label;
        Island* active = ActionManager::ActiveIslandData.Ask();
        EXPECT_EQ(active, controller->activeIsland) << c.label;
        if (c.active) {
            ASSERT_NE(active, nullptr) << c.label;
            EXPECT_EQ(active->islandType, *c.active) << c.label;
            // Comparing pointers shows that the active island is the stored record and not a copy,
            // so changes made through it end up in the next save.
            EXPECT_EQ(active, controller->GetIslandData(*c.active)) << "the record itself";
        } else {
            EXPECT_EQ(active, nullptr) << c.label;
        }
        EXPECT_EQ(FileText(SavePath()), WriteGameDataDocument(saved)) << "loading writes nothing";
        // Removed at once, so that the next row's controller is not sharing the world with this
        // one.
        engine::Object::DestroyImmediate(controller->gameObject());
    }
    EXPECT_TRUE(errors.empty());
}

// No island preference is stored, so loading makes Island1 active. The test then switches the
// answer to Island3 behind the controller's back.
TEST_F(GameDataControllerTest, UnlockingAPlantAfterAnIslandSwitchGoesToTheNewIsland) {
    PutSave(WriteGameDataDocument(PlayedGame()));
    GameDataController* controller = MakeController();
    Island* third = controller->GetIslandData(IslandType::Island3);
    // The camera makes Island3 active.
    ActionManager::ActiveIslandData.Assign(nullptr, HandlerKey{1}, [third] { return third; });

    // The controller has to ask for the active island at this moment. Relying on the pointer it
    // took at load would book the Tomato on Island1.
    ActionManager::OnPlantButtonPurchased.Raise(FieldBuyButtonData{PoolType::Tomato});

    // Handling the purchase also brings the controller's own pointer up to date.
    EXPECT_EQ(controller->activeIsland, third);
    EXPECT_EQ(third->purchasedButton, std::vector<FieldBuyButtonData>{{PoolType::Tomato}});
    EXPECT_TRUE(controller->GetIslandData(IslandType::Island1)->purchasedButton.empty());
    EXPECT_TRUE(ActionManager::IsPlantPurchased.Ask(IslandType::Island3, PoolType::Tomato));
    EXPECT_FALSE(ActionManager::IsPlantPurchased.Ask(IslandType::Island1, PoolType::Tomato));
    EXPECT_FALSE(ActionManager::IsPlantPurchased.Ask(IslandType::Island3, PoolType::Wheat));
    // OnDataUpdated is not raised here: the unlock by itself must lead to a save.
    EndFrameAndWait();
    EXPECT_EQ(SavedGame(), controller->gameData) << "the unlock is saved with its frame";
}

TEST_F(GameDataControllerTest, PurchasedAreasAreACopy) {
    PutSave(WriteGameDataDocument(PlayedGame()));
    GameDataController* controller = MakeController();
    std::vector<AreaType> areas = ActionManager::GetPurchasedAreas.Ask(IslandType::Island3);
    EXPECT_EQ(areas, (std::vector<AreaType>{AreaType::Area1, AreaType::Area2}));
    // One change grows the list and one overwrites an element. If the answer shared storage with
    // the record, either would show in activatedAreas below.
    areas.push_back(AreaType::Area9);
    areas[0] = AreaType::Area5;
    EXPECT_EQ(controller->GetIslandData(IslandType::Island3)->activatedAreas,
              (std::vector<AreaType>{AreaType::Area1, AreaType::Area2}));
    // Island2 is open but has no areas, which gives an empty list.
    EXPECT_TRUE(ActionManager::GetPurchasedAreas.Ask(IslandType::Island2).empty());
}

// Applies a series of small changes and reads the file back after each one, so a save that lags
// one change behind is caught at the step where it happens.
TEST_F(GameDataControllerTest, EverySaveHoldsAllChangesSoFarAndLoadsBackTheSame) {
    GameDataController* controller = MakeController();
    // The changes of placing a two-triangle piece and opening an area, each reported at once.
    const std::vector<std::function<void(GameData&)>> changes = {
        [](GameData& g) {
            g.islands[0].filledGrids.push_back({{4, 7}, false});
        },
        [](GameData& g) {
            g.islands[0].filledGrids.push_back({{5, 7}, false});
        },
        [](GameData& g) { g.islands[0].fieldSlots.clear(); },
        [](GameData& g) {
            FieldData piece;
            piece.shape = FieldShape::I0;
            piece.position = {0.9f, 0.0f, -0.1f};
            piece.locatedCellCoords = {4, 7};
            g.islands[0].locatedFields.push_back(piece);
        },
        [](GameData& g) { g.islands[0].activatedAreas.push_back(AreaType::Area2); },
        [](GameData& g) { g.islands[1].isPurchased = true; },
        [](GameData& g) { g.islands[0].upgradeData.speedLevel = 3; },
    };
    // A separate copy that gets the same changes. Comparing the file with the controller's own
    // game alone would miss a change lost from both.
    GameData expected = controller->gameData;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        // Changes the live game through the pointer that ActionManager hands out, the way other
        // game code reaches it.
        changes[i](*ActionManager::GameData.Ask());
        changes[i](expected);
        SaveChanges();
        EXPECT_EQ(SavedGame(), expected) << "after change " << i;
    }
    EXPECT_TRUE(controller->lastWriteSucceeded());

    // The next scene reads exactly that.
    engine::Object::DestroyImmediate(controller->gameObject());
    // A new controller in the same world has only the file to go by, so equality here proves the
    // full round trip.
    EXPECT_EQ(MakeController()->gameData, expected);
}

TEST_F(GameDataControllerTest, UnreadableSaveIsKeptAsideAndANewGameStarts) {
    // None of these yields a game record: an empty file, JSON cut off, plain text, an empty record
    // list, islands of the wrong type and a list at the top level.
    const std::string cases[] = {
        "",
        "{ \"name\": [",
        "not a saved game",
        R"({"name": []})",
        R"({"name": [{"islands": 5}]})",
        R"([1, 2, 3])",
    };
    for (const std::string& bad : cases) {
        // A file left by the previous case would take the plain name and push this one to
        // GameData.unreadable-2.json.
        fs::remove(dataDir.path() / "GameData.unreadable.json");
        errors.clear();
        PutSave(bad);

        GameDataController* controller = MakeController();
        EXPECT_EQ(controller->gameData.islands.size(), 7u) << bad;
        EXPECT_TRUE(controller->gameData.islands[0].isPurchased) << bad;
        EXPECT_EQ(controller->keptAsideAs(), "GameData.unreadable.json") << bad;
        EXPECT_EQ(FileText(dataDir.path() / "GameData.unreadable.json"), bad);
        // An unreadable save is moved, not copied, so nothing is left under the usual name until
        // the next save.
        EXPECT_FALSE(fs::exists(SavePath())) << bad;
        // An assertion that ends the test, because the next lines read errors[0].
        ASSERT_EQ(errors.size(), 1u) << bad;
        EXPECT_NE(errors[0].find("GameData.unreadable.json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("new game"), std::string::npos) << errors[0];

        // The new game can be saved at once, since the old text already sits under its other name.
        // The checks after it make sure that this save leaves the kept file alone and logs nothing
        // further.
        SaveChanges();
        EXPECT_EQ(SavedGame(), controller->gameData) << bad;
        EXPECT_EQ(FileText(dataDir.path() / "GameData.unreadable.json"), bad);
        EXPECT_EQ(errors.size(), 1u) << "said once";
        engine::Object::DestroyImmediate(controller->gameObject());
    }
}

// The plain name is tried first and numbering starts at 2, so two damaged saves in a row both
// survive.
TEST_F(GameDataControllerTest, AnEarlierKeptFileIsNeverReplaced) {
    std::ofstream(dataDir.path() / "GameData.unreadable.json") << "first damaged";
    PutSave("second damaged");
    GameDataController* controller = MakeController();
    EXPECT_EQ(controller->keptAsideAs(), "GameData.unreadable-2.json");
    EXPECT_EQ(FileText(dataDir.path() / "GameData.unreadable.json"), "first damaged");
    EXPECT_EQ(FileText(dataDir.path() / "GameData.unreadable-2.json"), "second damaged");
}

// With no name free for the old text, GameData.json holds its only copy. The controller still
// starts a new game in memory but refuses to write it.
TEST_F(GameDataControllerTest, SaveThatCannotBeKeptAsideIsNeverOverwritten) {
    // Every spare name taken stops the move for every user, root included.
    for (int n = 1; n <= engine::Storage::kAsideNames; ++n)
        std::ofstream(dataDir.path() /
                      (n == 1 ? std::string("GameData.unreadable.json")
                              : "GameData.unreadable-" + std::to_string(n) + ".json"));
    PutSave("damaged");
    GameDataController* controller = MakeController();
    EXPECT_EQ(controller->gameData.islands.size(), 7u);
    EXPECT_EQ(controller->keptAsideAs(), "");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("every spare name"), std::string::npos) << errors[0];
    // The direct write is refused as well, not just the deferred one that follows.
    EXPECT_FALSE(controller->WriteDataNow());
    SaveChanges();
    EXPECT_EQ(FileText(SavePath()), "damaged") << "held back for the whole run";
}

// One row of the table in the next test: the text of a save, a check on the game loaded from it
// and what becomes of the file.
struct DamagedFile {
    const char* label;
    std::string text;
    // What the loaded game must hold.
    std::function<bool(const GameData&)> holds;
    const char* keptAs;  // the copy or moved file, "" for none
    bool moved;          // the file itself went aside (unreadable) rather than being copied
};

// Separates three outcomes: values that are merely missing are filled in silently, values that
// cannot be read are dropped after a copy is made, and a file with nothing readable is moved
// aside.
TEST_F(GameDataControllerTest, DamagedSavesLoadWhatCanBeReadAndKeepTheOriginalAside) {
    const std::string intact = WriteGameDataDocument(PlayedGame());
    // Each type from 0 to 6 must occur exactly once. The size check then rules out extra records:
    // a record of type 9 left in the list would make it 8.
    auto islandsAllThere = [](const GameData& g) {
        for (int type = 0; type < 7; ++type) {
            if (std::count_if(g.islands.begin(), g.islands.end(), [&](const Island& i) {
                    return static_cast<int>(i.islandType) == type;
                }) != 1)
                return false;
        }
        return g.islands.size() == 7;
    };
    // Searches by type because repairs can change positions. The 99 for a missing island matches
    // neither of the counts expected below, 0 and 1.
    auto piecesOfIsland3 = [](const GameData& g) {
        for (const Island& i : g.islands) {
            if (i.islandType == IslandType::Island3)
                return i.locatedFields.size();
        }
        return std::size_t{99};
    };
    // Changes the first occurrence only. The searched text must occur in the intact save, or
    // std::string::replace throws out_of_range.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = intact;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const DamagedFile cases[] = {
        {"a piece of shape 40", replaced("\"shape\": 1", "\"shape\": 40"),
         [&](const GameData& g) { return islandsAllThere(g) && piecesOfIsland3(g) == 0; },
         "GameData.damaged.json", false},
        {"a length level of 1.0", replaced("\"lengthLevel\": 2", "\"lengthLevel\": 1.0"),
         [&](const GameData& g) {
             // The stored order is kept, so index 3 is still Island3. Only the level is touched by
             // the damage; the piece beside it survives.
             return islandsAllThere(g) && piecesOfIsland3(g) == 1 &&
                    g.islands[3].upgradeData.lengthLevel == 1;
         },
         "GameData.damaged.json", false},
        {"an island of type 9", replaced("\"islandType\": 3", "\"islandType\": 9"),
         [&](const GameData& g) {
             // Island4's record is added again, as a new game has it.
             return islandsAllThere(g) && piecesOfIsland3(g) == 1 &&
                    !g.islands.back().isPurchased &&
                    g.islands.back().islandType == IslandType::Island4;
         },
         "GameData.damaged.json", false},
        {"an empty saved game", R"({"name":[{}]})",
         [&](const GameData& g) {
             // A record without islands is filled up to the seven of a new game, in type order and
             // with Island1 alone open.
             return islandsAllThere(g) && g.islands[0].islandType == IslandType::Island1 &&
                    g.islands[0].isPurchased &&
                    std::count_if(g.islands.begin(), g.islands.end(),
                                  [](const Island& i) { return i.isPurchased; }) == 1;
         },
         "", false},
        {"two islands, neither open",
         R"({"name":[{"islands":[{"islandType":2,"upgradeData":{"speedLevel":4}},{"islandType":0}]}]})",
         [&](const GameData& g) {
             // The stored order 2, 0 is kept and five islands are added. Since neither record is
             // open, the lowest type is opened, not the first in the list: index 1 is Island1 and
             // opens, while Island3 at index 0 keeps its speed level of 4 and stays closed.
             return islandsAllThere(g) && g.islands[0].upgradeData.speedLevel == 4 &&
                    !g.islands[0].isPurchased && g.islands[1].isPurchased &&
                    g.islands[1].islandType == IslandType::Island1;
         },
         "", false},
        {"a file cut short: what comes before the cut is kept",
         intact.substr(0, intact.size() * 2 / 3),
         [&](const GameData& g) { return islandsAllThere(g) && piecesOfIsland3(g) == 1; },
         "GameData.damaged.json", false},
        {"a file of zeros", std::string(4096, '\0'),
         [&](const GameData& g) { return islandsAllThere(g) && piecesOfIsland3(g) == 0; },
         "GameData.unreadable.json", true},
    };
    for (const DamagedFile& c : cases) {
        // The previous save must go too: the saves of one row create it, and a damaged file in the
        // next row would then be loaded from it instead of being repaired.
        for (const char* name :
             {"GameData.damaged.json", "GameData.unreadable.json", "GameData.previous.json"})
            fs::remove(dataDir.path() / name);
        errors.clear();
        PutSave(c.text);

        GameDataController* controller = MakeController();
        EXPECT_TRUE(c.holds(controller->gameData)) << c.label;
        EXPECT_EQ(controller->keptAsideAs(), c.keptAs) << c.label;
        // An empty name means that nothing was kept, and then no error may be logged either.
        if (*c.keptAs != '\0') {
            EXPECT_EQ(FileText(dataDir.path() / c.keptAs), c.text) << c.label;
            ASSERT_EQ(errors.size(), 1u) << c.label;
            EXPECT_NE(errors[0].find(c.keptAs), std::string::npos) << errors[0];
        } else {
            // gtest evaluates the streamed message only when the check fails, and in that case
            // errors[0] exists.
            EXPECT_TRUE(errors.empty()) << c.label << ": " << errors[0];
        }
        // A copied save stays in place after loading; only a moved one is gone.
        EXPECT_EQ(fs::exists(SavePath()), !c.moved) << c.label;

        // The first save holds every island, and the kept file stays as it was.
        SaveChanges();
        EXPECT_EQ(SavedGame(), controller->gameData) << c.label;
        if (*c.keptAs != '\0') {
            EXPECT_EQ(FileText(dataDir.path() / c.keptAs), c.text) << c.label;
        }
        engine::Object::DestroyImmediate(controller->gameObject());
    }
}

// Copies of damaged saves are numbered like unreadable ones, but under a name of their own.
TEST_F(GameDataControllerTest, ADamagedSaveIsCopiedUnderTheNextFreeNumber) {
    std::ofstream(dataDir.path() / "GameData.damaged.json") << "an earlier copy";
    const std::string damaged = R"({"name":[{"islands":[{"islandType":0,"isPurchased":true,
        "locatedFields":[{"shape":40}]}]}]})";
    PutSave(damaged);
    GameDataController* controller = MakeController();
    EXPECT_EQ(controller->keptAsideAs(), "GameData.damaged-2.json");
    EXPECT_EQ(FileText(dataDir.path() / "GameData.damaged.json"), "an earlier copy");
    EXPECT_EQ(FileText(dataDir.path() / "GameData.damaged-2.json"), damaged);
    ASSERT_EQ(errors.size(), 1u);
    // The error gives the path to the damaged value inside the record and the value itself, so the
    // line alone is enough to find it in the file.
    EXPECT_NE(errors[0].find("locatedFields[0] (shape: 40 is not a FieldShape"), std::string::npos)
        << errors[0];
}

TEST_F(GameDataControllerTest, ADamagedSaveThatCannotBeCopiedIsLoadedButNeverOverwritten) {
    std::ofstream(dataDir.path() / "GameData.damaged.json");
    for (int n = 2; n <= engine::Storage::kAsideNames; ++n)
        std::ofstream(dataDir.path() / ("GameData.damaged-" + std::to_string(n) + ".json"));
    // The negative speed level is the damage; the rest of the record is readable.
    const std::string damaged =
        R"({"name":[{"islands":[{"islandType":0,"isPurchased":true,"upgradeData":{"speedLevel":-1}}]}]})";
    PutSave(damaged);
    GameDataController* controller = MakeController();
    // The file names a single island and the other six are added, so the game is playable even
    // though it cannot be saved.
    EXPECT_EQ(controller->gameData.islands.size(), 7u);
    EXPECT_EQ(controller->keptAsideAs(), "");
    SaveChanges();
    // No copy of the damaged text could be made, so the save is held back and the file keeps its
    // bytes.
    EXPECT_EQ(FileText(SavePath()), damaged);
    ASSERT_EQ(errors.size(), 1u) << "one line at load; the held-back saves say nothing more";
}

TEST_F(GameDataControllerTest, ASaveThatCannotBeReadIsNoDamageAndIsLeftAlone) {
    // A file without read permission. First, so that the child process that checks it as an
    // unprivileged user starts the background writer of its own.
    const std::string saved = WriteGameDataDocument(PlayedGame());
    PutSave(saved);
    const bool leftAlone = testing_support::WherePermissionsBind(dataDir.path(), [&] {
        // Writing stays allowed while reading is not, so the permissions on the file do not stop
        // it from being overwritten; the controller has to hold back.
        fs::permissions(SavePath(), fs::perms::owner_write);
        GameDataController* unreadable = MakeController();
        SaveChanges();
        // Reading is allowed again before the checks, as FileText would otherwise return an empty
        // string.
        fs::permissions(SavePath(), fs::perms::owner_read | fs::perms::owner_write);
        // The result travels back as a bool because the check may run in a child process, whose
        // gtest failures and error list do not reach this one.
        const bool alone = unreadable->gameData.islands.size() == 7 &&
                           unreadable->keptAsideAs().empty() && FileText(SavePath()) == saved &&
                           !fs::exists(dataDir.path() / "GameData.unreadable.json") &&
                           errors.size() == 1 &&
                           errors[0].find("left as it is") != std::string::npos;
        engine::Object::DestroyImmediate(unreadable->gameObject());
        return alone;
    });
    EXPECT_TRUE(leftAlone);
    EXPECT_EQ(FileText(SavePath()), saved);
    // The file has to go before a folder can take its name, and errors are cleared in case the
    // check above ran in this process.
    fs::remove(SavePath());
    errors.clear();

    // A folder of that name.
    fs::create_directories(SavePath() / "inside");
    GameDataController* controller = MakeController();
    EXPECT_EQ(controller->gameData.islands.size(), 7u);
    EXPECT_EQ(controller->keptAsideAs(), "");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("left as it is"), std::string::npos) << errors[0];
    // The folder and its contents must outlast a reported change too, with no second error line.
    SaveChanges();
    EXPECT_TRUE(fs::is_directory(SavePath() / "inside"));
    EXPECT_EQ(errors.size(), 1u) << "reported once";
}

TEST_F(GameDataControllerTest, FailingSaveIsReportedAndLeavesTheOldFile) {
    // The file-size limit refuses the write for every user, root included.
    PutSave(WriteGameDataDocument(PlayedGame()));
    GameDataController* controller = MakeController();
    // Taken before the limit is set, to show later that failed writes neither cut nor emptied the
    // old file.
    const std::string before = FileText(SavePath());
    testing_support::FileSizeLimit limit(512);
    // Without a working limit the saves would succeed and the checks would mean nothing.
    ASSERT_TRUE(limit.active());

    controller->GetIslandData(IslandType::Island1)->upgradeData.speedLevel = 4;
    SaveChanges();
    // Two reported saves and one direct write fail in a row, yet only one error line may come of
    // them.
    SaveChanges();
    // The result is kept in a variable and checked after the limit is lifted, since a limit on
    // file size could also hit test output that goes to a file.
    const bool secondTry = controller->WriteDataNow();

    limit.Lift();
    EXPECT_FALSE(secondTry);
    EXPECT_FALSE(controller->lastWriteSucceeded());
    EXPECT_EQ(FileText(SavePath()), before);
    ASSERT_EQ(errors.size(), 1u) << "one line for a run of failures";
    EXPECT_NE(errors[0].find("could not be saved"), std::string::npos) << errors[0];

    // Once the disk accepts writes again, the next save carries the change made during the
    // failures.
    SaveChanges();
    EXPECT_TRUE(controller->lastWriteSucceeded());
    EXPECT_EQ(SavedGame(), controller->gameData);
}

}  // namespace

namespace {

// Differs from the test before in that no change is reported after the limit is lifted: the
// retries alone must bring the pending save to the disk.
TEST_F(GameDataControllerTest, AFailedSaveIsTriedAgainUntilItLandsWithOneLineEachWay) {
    std::vector<std::string> lines;
    // Records lines of every level, unlike the fixture's sink, so the message about recovery is
    // caught whatever its level.
    auto errorsSink = engine::Debug::SetSink(
        [&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    PutSave(WriteGameDataDocument(PlayedGame()));
    GameDataController* controller = MakeController();
    testing_support::FileSizeLimit limit(512);
    ASSERT_TRUE(limit.active());
    controller->GetIslandData(IslandType::Island1)->upgradeData.speedLevel = 4;
    SaveChanges();
    EXPECT_FALSE(controller->lastWriteSucceeded());
    Frames(200);  // retried with pauses while the disk still refuses
    EXPECT_FALSE(controller->lastWriteSucceeded());

    // Space comes back: the pending save lands on its own, with no new change reported.
    limit.Lift();
    // 2400 frames, which must outlast the pause between two tries.
    Frames(60 * 40);
    world->System<engine::DeferredWrites>().Flush();
    EXPECT_TRUE(controller->lastWriteSucceeded());
    EXPECT_EQ(SavedGame(), controller->gameData);
    // The sink refers to the local list of lines, so the fixture's sink goes back in before that
    // list ends.
    engine::Debug::SetSink(std::move(errorsSink));
    // One line for the whole run of failures and one for the recovery; the retries in between are
    // silent.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("could not be saved"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("saved again"), std::string::npos) << lines[1];
}

// Saves speed level 1 and then 2, so the level found after loading tells which of the two files it
// came from.
TEST_F(GameDataControllerTest, EachSaveKeepsTheOneBeforeItAndADamagedSaveFallsBackToIt) {
    PutSave(WriteGameDataDocument(PlayedGame()));
    GameDataController* controller = MakeController();
    controller->GetIslandData(IslandType::Island1)->upgradeData.speedLevel = 1;
    SaveChanges();
    const std::string first = FileText(SavePath());
    controller->GetIslandData(IslandType::Island1)->upgradeData.speedLevel = 2;
    SaveChanges();
    // The second save has set the first aside unchanged, byte for byte.
    EXPECT_EQ(FileText(dataDir.path() / "GameData.previous.json"), first);
    engine::Object::DestroyImmediate(controller->gameObject());

    // The current save loses its last island and a piece: the one before it is whole.
    const std::string current = FileText(SavePath());
    // Cuts the text just before the first shape key, which belongs to the piece of Island3, the
    // fourth record in stored order.
    const std::string damaged = current.substr(0, current.find("\"shape\""));
    PutSave(damaged);
    errors.clear();
    controller = MakeController();
    // Island1 is stored third, before the cut, so repairing the damaged text would have given 2.
    // The 1 shows that the previous save was loaded whole.
    EXPECT_EQ(controller->GetIslandData(IslandType::Island1)->upgradeData.speedLevel, 1);
    EXPECT_EQ(controller->GetIslandData(IslandType::Island3)->locatedFields.size(), 1u);
    EXPECT_EQ(controller->keptAsideAs(), "GameData.damaged.json");
    // Falling back does not discard the damaged text; it is copied aside like any other.
    EXPECT_EQ(FileText(dataDir.path() / "GameData.damaged.json"), damaged);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("GameData.previous.json"), std::string::npos) << errors[0];
    // Written back at load: the next start finds a whole file and keeps no second copy.
    EXPECT_EQ(FileText(SavePath()), first);
    engine::Object::DestroyImmediate(controller->gameObject());
    errors.clear();
    // Starting once more shows that the damage has been dealt with for good: no error and no
    // further copy.
    MakeController();
    EXPECT_TRUE(errors.empty()) << errors[0];
    EXPECT_FALSE(fs::exists(dataDir.path() / "GameData.damaged-2.json"));
}

TEST_F(GameDataControllerTest, AnIslandStoredTwiceKeepsTheRecordThatHoldsMore) {
    GameData game = PlayedGame();
    Island empty;
    empty.islandType = IslandType::Island3;
    // The empty record goes first, so keeping whichever comes first would lose the piece of
    // Island3.
    game.islands.insert(game.islands.begin(), empty);
    const std::string text = WriteGameDataDocument(game);
    PutSave(text);
    GameDataController* controller = MakeController();
    EXPECT_EQ(controller->gameData.islands.size(), 7u);
    EXPECT_EQ(controller->GetIslandData(IslandType::Island3)->locatedFields.size(), 1u);
    EXPECT_EQ(controller->keptAsideAs(), "GameData.damaged.json");
    EXPECT_EQ(FileText(dataDir.path() / "GameData.damaged.json"), text);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("a second record of Island3"), std::string::npos) << errors[0];
    // No change was reported, so the file can match only because the repaired game was written
    // back at load.
    EXPECT_EQ(SavedGame(), controller->gameData);
}

}  // namespace
