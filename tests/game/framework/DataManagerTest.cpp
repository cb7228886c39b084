/*
 * Runs DataManager against the data folder of the test and compares both what it returns and what
 * is left on disk. A write turns records into JSON text, scrambles it with the key word if asked,
 * and stores it in a file named after the record type or a given name; a read goes the other way.
 * Failures come back as false or as no value, mostly with a text in lastError, and refused calls
 * are logged. The fixture catches log lines and reads or plants raw files, so a test can look past
 * the store itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/storage/TextAsset.h"
#include "game/framework/DataManager.h"
#include "game/persistence/GameDataJson.h"
#include "tests/support/TestWorld.h"

using Velmora::DataManager;
using namespace tessel;
namespace fs = std::filesystem;

namespace {

// Sets the coordinates and leaves the other fields at their defaults, so tests can tell cells
// apart by their coordinates alone.
GridData Cell(float x, float y) {
    GridData cell;
    cell.coords = {x, y};
    return cell;
}

// Keeps order and duplicates but drops the other fields, so comparisons made through it say
// nothing about those.
std::vector<engine::Vector2> CoordsOf(const std::vector<GridData>& cells) {
    std::vector<engine::Vector2> out;
    for (const GridData& cell : cells)
        out.push_back(cell.coords);
    return out;
}

// Fills a flag, enum values, a list of enums and a nested cell, so that a round trip passes
// through several kinds of field.
GameData SmallGame() {
    GameData game;
    Island island;
    island.islandType = IslandType::Island2;
    island.isPurchased = true;
    island.activatedAreas = {AreaType::Area1, AreaType::Area3};
    island.filledGrids = {Cell(4, 7)};
    game.islands.push_back(island);
    return game;
}

class DataManagerTest : public testing_support::WorldTest {
protected:
    DataManagerTest() {
        // SetSink hands back the sink that was there before, which is kept so that the destructor
        // can restore it.
        previousSink = engine::Debug::SetSink(
            [this](engine::LogLevel, std::string_view line) { logLines.emplace_back(line); });
    }
    // The sink writes to logLines of this fixture, so it has to be replaced before the members are
    // destroyed. The destructor body runs ahead of that.
    ~DataManagerTest() override { engine::Debug::SetSink(std::move(previousSink)); }

    // Binary mode keeps line ends as they are stored, which byte-for-byte comparisons need. A file
    // that can't be opened reads as empty text.
    std::string FileText(const std::string& name) const {
        std::ifstream in(dataDir.path() / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Replaces what the file held before. The temporary stream is closed at the end of the
    // statement, so the whole text is on disk when the method returns.
    void PutFile(const std::string& name, const std::string& text) const {
        std::ofstream(dataDir.path() / name, std::ios::binary) << text;
    }
    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dataDir.path()))
            names.push_back(entry.path().filename().string());
        // A directory iterator gives entries in no fixed order, so the names are sorted before
        // they are compared.
        std::sort(names.begin(), names.end());
        return names;
    }
    // The stored cells, read back through the store.
    std::vector<engine::Vector2> StoredCells(const std::string& fileName = "") {
        auto cells = store.ReadJson<GridData>(false, false, fileName);
        // An ASSERT can't be used in a method that returns a value. A failed read is therefore
        // recorded here and the method goes on to return an empty list.
        EXPECT_TRUE(cells) << store.lastError;
        return cells ? CoordsOf(*cells) : std::vector<engine::Vector2>{};
    }

    DataManager store;
    std::vector<std::string> logLines;
    engine::Debug::Sink previousSink;
};

TEST_F(DataManagerTest, SavedGameIsGameDataJsonPrettyPrintedAndReadsBack) {
    const GameData game = SmallGame();
    EXPECT_FALSE(store.HasJSONData<GameData>());
    // The three flags ask, in this order, to add to the stored records, to write to resources and
    // to scramble the text. The tests further down turn each of them on.
    ASSERT_TRUE(store.WriteJson<GameData>(game, false, false, false)) << store.lastError;

    EXPECT_EQ(store.dataPath, (dataDir.path() / "GameData.json").string());
    EXPECT_TRUE(store.HasJSONData<GameData>());
    EXPECT_EQ(FileText("GameData.json"), WriteGameDataDocument(game));
    auto read = store.ReadJson<GameData>(false, false);
    ASSERT_TRUE(read);
    // A file holds a list of records, so a single saved game is read back as a list of one.
    EXPECT_EQ(*read, std::vector<GameData>{game});
    // One name in the folder shows that the write left no helper file behind.
    EXPECT_EQ(Listing(), std::vector<std::string>{"GameData.json"});
}

TEST_F(DataManagerTest, ReplacingWriteHoldsExactlyTheNewRecord) {
    // Two records are stored first, so that anything left over from the longer text would show
    // after the shorter write.
    ASSERT_TRUE(store.WriteJson<GridData>({Cell(1, 1), Cell(2, 2)}, false, false, false));
    ASSERT_TRUE(store.WriteJson<GridData>(Cell(3, 3), false, false, false));
    EXPECT_EQ(FileText("GridData.json"),
              JsonHelper::ToJson(std::vector<GridData>{Cell(3, 3)}, true));
}

TEST_F(DataManagerTest, WritesUnderACallerGivenNameUseThatFileOnly) {
    ASSERT_TRUE(store.WriteJson<GridData>(Cell(9, 9), false, false, false));
    // The file does not exist yet. Adding to a missing file creates it, and the next two calls
    // append to it in order.
    ASSERT_TRUE(store.WriteJson<GridData>(Cell(1, 1), true, false, false, "Named"));
    ASSERT_TRUE(store.WriteJson<GridData>(Cell(2, 2), true, false, false, "Named"));
    ASSERT_TRUE(store.WriteJson<GridData>({Cell(3, 3), Cell(4, 4)}, true, false, false, "Named"));
    EXPECT_EQ(store.dataPath, (dataDir.path() / "Named.json").string());
    EXPECT_EQ(StoredCells("Named"), (std::vector<engine::Vector2>{{1, 1}, {2, 2}, {3, 3}, {4, 4}}));
    // The file under the default name still holds its own record, untouched by the three writes to
    // the named one.
    EXPECT_EQ(StoredCells(), (std::vector<engine::Vector2>{{9, 9}}));

    // The adding form puts the new record first.
    ASSERT_TRUE(store.WriteJson<GridData>(Cell(0, 0), false, false, "Named"));
    EXPECT_EQ(StoredCells("Named"),
              (std::vector<engine::Vector2>{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}));
    // The adding form also creates a file that is not there yet.
    ASSERT_TRUE(store.WriteJson<GridData>(Cell(5, 5), false, false, "Fresh"));
    EXPECT_EQ(StoredCells("Fresh"), (std::vector<engine::Vector2>{{5, 5}}));
}

TEST_F(DataManagerTest, ReadingGivesNothingForMissingOrEmptyTextAndAListOtherwise) {
    // A read can give no value at all or a list that happens to be empty. The field gives tells
    // these apart, since both have 0 records.
    struct Case {
        const char* label;
        const char* text;  // nullptr: no file
        bool gives;
        std::size_t records;
    };
    // Valid JSON without a "name" list reads as an empty list, and an empty object inside the list
    // still counts as a record. Text that is empty, broken or of the wrong shape gives no value.
    const Case cases[] = {
        {"no file", nullptr, false, 0},
        {"empty text", "", false, 0},
        {"not JSON", "{\"name\": [", false, 0},
        {"wrong shape", R"({"name": {"coords": 1}})", false, 0},
        {"empty list", R"({"name": []})", true, 0},
        {"no list at all", R"({})", true, 0},
        {"two records", R"({"name": [{"coords": {"x": 1, "y": 2}}, {}]})", true, 2},
    };
    for (const Case& c : cases) {
        // Takes away the file of the previous case, so that each case sees its own text or no
        // file.
        fs::remove(dataDir.path() / "GridData.json");
        if (c.text != nullptr)
            PutFile("GridData.json", c.text);
        auto read = store.ReadJson<GridData>(false, false);
        EXPECT_EQ(read.has_value(), c.gives) << c.label;
        EXPECT_EQ(read ? read->size() : 0u, c.records) << c.label;
        // HasJSONData answers whether the file is there, not whether it can be read, so empty and
        // broken texts count as present.
        EXPECT_EQ(store.HasJSONData<GridData>(), c.text != nullptr) << c.label;
    }
}

TEST_F(DataManagerTest, FindsTheFirstMatchingRecord) {
    GridData first = Cell(1, 2);
    // The flag marks the earlier of two cells with the same coordinates, so the test can see which
    // of them was returned.
    first.isEmpty = true;
    ASSERT_TRUE(store.WriteJson<GridData>({Cell(0, 0), first, Cell(1, 2)}, false, false, false));
    auto found = store.ReadJson(Cell(1, 2), false, false);
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->isEmpty) << "the first of the two matches";
    // A float of 2.0001 differs from 2, and no tolerance is applied, so nothing is found.
    EXPECT_FALSE(store.ReadJson(Cell(1, 2.0001f), false, false)) << "exact comparison";
}

TEST_F(DataManagerTest, RemovingTakesOutEveryMatchAndKeepsTheOrder) {
    const std::vector<GridData> stored = {Cell(0, 0), Cell(5, 5), Cell(5, 5),
                                          Cell(6, 6), Cell(7, 7), Cell(8, 8)};
    ASSERT_TRUE(store.WriteJson<GridData>(stored, false, false, false));
    // The result counts removed records and not the keys given: two cells at (5, 5) and one at (6,
    // 6) make 3.
    EXPECT_EQ(store.RemoveFromJson<GridData>(false, false, "", {Cell(5, 5), Cell(6, 6)}), 3);
    EXPECT_EQ(StoredCells(), (std::vector<engine::Vector2>{{0, 0}, {7, 7}, {8, 8}}));

    const std::string before = FileText("GridData.json");
    EXPECT_EQ(store.RemoveAllFromJson<GridData>(false, false, "", {Cell(42, 42)}), 0);
    // When nothing matches, the text of the file stays the same to the byte.
    EXPECT_EQ(FileText("GridData.json"), before);
    EXPECT_EQ(store.RemoveFromJson<GridData>(false, false, "Absent", {Cell(0, 0)}), 0);
    // Removing from a file that does not exist must not create it.
    EXPECT_FALSE(store.HasJSONData<GridData>("Absent"));
}

TEST_F(DataManagerTest, UpdatingReplacesMatchesByTheNewRecordAtTheEnd) {
    ASSERT_TRUE(
        store.WriteJson<GridData>({Cell(1, 1), Cell(2, 2), Cell(1, 1)}, false, false, false));
    EXPECT_TRUE(store.UpdateDataFromJson(Cell(1, 1), Cell(3, 3), false, false));
    // Both cells at (1, 1) go and a single (3, 3) is added at the end, so three records become
    // two.
    EXPECT_EQ(StoredCells(), (std::vector<engine::Vector2>{{2, 2}, {3, 3}}));
    EXPECT_TRUE(store.UpdateDataFromJson(Cell(9, 9), Cell(4, 4), false, false))
        << "the new record is added even when nothing matched";
    EXPECT_EQ(StoredCells(), (std::vector<engine::Vector2>{{2, 2}, {3, 3}, {4, 4}}));
    // Without a file the update fails and creates none, unlike the adding writes, which start a
    // new file.
    EXPECT_FALSE(store.UpdateDataFromJson(Cell(1, 1), Cell(2, 2), false, false, "Absent"));
    EXPECT_FALSE(store.HasJSONData<GridData>("Absent"));
}

TEST_F(DataManagerTest, ResourcesAreNeverWrittenRemovedOrUpdated) {
    ASSERT_TRUE(store.WriteJson<GridData>(Cell(1, 1), false, false, false));
    const std::string before = FileText("GridData.json");
    struct Case {
        // Gives true when the call was turned down, so that calls returning a flag and calls
        // returning a count can be checked alike.
        std::function<bool()> refused;
        std::string line;
    };
    // The position of the resources flag depends on the overload: it is the second flag when three
    // are given and the first when two are given.
    const Case cases[] = {
        {[&] { return !store.WriteJson<GridData>(Cell(2, 2), false, true, false); },
         "WriteJson function can not add a data to RESOURCES after build (Attention: "
         "writeToResources can not be true)!"},
        {[&] { return !store.WriteJson<GridData>(Cell(2, 2), true, false); },
         "WriteJson function can not add a data to RESOURCES after build (Attention: "
         "writeToResources can not be true)!"},
        {[&] { return store.RemoveFromJson<GridData>(true, false, "", {Cell(1, 1)}) == 0; },
         "RemoveFromJson function can not remove a data from RESOURCES after build (Attention: "
         "ReadFromResources can not be true)!"},
        {[&] { return !store.UpdateDataFromJson(Cell(1, 1), Cell(2, 2), true, false); },
         "UpdateDataFromJson function can not update a data from RESOURCES after build "
         "(Attention: ReadFromResources can not be true)!"},
    };
    for (const Case& c : cases) {
        // Cleared so that the comparison below covers this call alone, which must log exactly one
        // line.
        logLines.clear();
        EXPECT_TRUE(c.refused()) << c.line;
        EXPECT_EQ(logLines, std::vector<std::string>{c.line});
        EXPECT_EQ(FileText("GridData.json"), before) << c.line;
    }
}

TEST_F(DataManagerTest, ReadsTextsShippedWithTheGame) {
    const std::string plain = JsonHelper::ToJson(std::vector<GridData>{Cell(1, 2)});
    world->RegisterAsset(engine::TextAsset::kFolder, "GridData",
                         std::make_unique<engine::TextAsset>(plain));
    // The store's key word is not changed in this test, so text scrambled with the default one can
    // be read back.
    world->RegisterAsset(engine::TextAsset::kFolder, "Hidden",
                         std::make_unique<engine::TextAsset>(
                             DataManager::Scramble(plain, DataManager::kDefaultKeyWord)));

    auto fromResource = store.ReadJson<GridData>(true, false);
    ASSERT_TRUE(fromResource);
    EXPECT_EQ(CoordsOf(*fromResource), (std::vector<engine::Vector2>{{1, 2}}));
    // Without a name the type name picks the asset, as it does for files. Here the name is given,
    // and the second flag asks for unscrambling.
    auto hidden = store.ReadJson<GridData>(true, true, "Hidden");
    ASSERT_TRUE(hidden);
    EXPECT_EQ(CoordsOf(*hidden), (std::vector<engine::Vector2>{{1, 2}}));
    EXPECT_FALSE(store.ReadJson<GridData>(true, false, "Missing"));
    EXPECT_FALSE(store.HasJSONData<GridData>()) << "resources are not data files";

    engine::TextAsset asset(plain);
    auto fromAsset = store.ReadJson<GridData>(&asset, false);
    ASSERT_TRUE(fromAsset);
    EXPECT_EQ(CoordsOf(*fromAsset), (std::vector<engine::Vector2>{{1, 2}}));
    engine::TextAsset empty;
    EXPECT_FALSE(store.ReadJson<GridData>(&empty, false));
    // A null asset is treated like an empty one: both give no value.
    EXPECT_FALSE(store.ReadJson<GridData>(nullptr, false));
}

TEST_F(DataManagerTest, ScramblingShiftsCodeUnitsByTheKeyWordSum) {
    // "Velmora" sums to 726: 'A' (65) becomes U+0317, UTF-8 CC 97, Base64 "zJc=".
    EXPECT_EQ(DataManager::Scramble("A", "Velmora"), "zJc=");
    // The way back takes the sum off again: U+0317 is 791, and 791 - 726 = 65, which is 'A'.
    EXPECT_EQ(DataManager::Unscramble("zJc=", "Velmora"), "A");
    const std::string json = WriteGameDataDocument(SmallGame());
    for (const char* key : {"Velmora", "Abcdefg", ""}) {
        std::string scrambled = DataManager::Scramble(json, key);
        // The Base64 alphabet has no braces, so finding one would mean that plain JSON had got
        // through.
        EXPECT_EQ(scrambled.find('{'), std::string::npos) << key;
        EXPECT_EQ(DataManager::Unscramble(scrambled, key), json) << key;
    }
    EXPECT_EQ(DataManager::Unscramble("", "Velmora"), "");
    // Text with characters outside the Base64 alphabet, or without its padding as in the next
    // check, gives no value instead of a part of the text.
    EXPECT_FALSE(DataManager::Unscramble("not base64!", "Velmora"));
    EXPECT_FALSE(DataManager::Unscramble("zJc", "Velmora"));
}

TEST_F(DataManagerTest, ScrambledFilesNeedTheSameKeyWordToRead) {
    store.keyWord = "Abcdefg";
    ASSERT_TRUE(store.WriteJson<GridData>({Cell(1, 1), Cell(2, 2)}, false, false, true));
    // Adding to a scrambled file means unscrambling the stored records first, so the key word must
    // be the one they were written with.
    ASSERT_TRUE(store.WriteJson<GridData>(Cell(3, 3), true, false, true));
    EXPECT_EQ(FileText("GridData.json").find('{'), std::string::npos);
    EXPECT_EQ(DataManager::Unscramble(FileText("GridData.json"), "Abcdefg"),
              JsonHelper::ToJson(std::vector<GridData>{Cell(1, 1), Cell(2, 2), Cell(3, 3)}, true));

    auto read = store.ReadJson<GridData>(false, true);
    ASSERT_TRUE(read);
    EXPECT_EQ(CoordsOf(*read), (std::vector<engine::Vector2>{{1, 1}, {2, 2}, {3, 3}}));
    EXPECT_FALSE(store.ReadJson<GridData>(false, false)) << "scrambled text is not JSON";
    EXPECT_FALSE(store.lastError.empty());
    // The sums differ, 668 for "Abcdefg" and 726 for "Velmora", so each character comes back 58
    // too low. The opening '{' (123) was stored as 791 and would be read as 65, an 'A', which is
    // not JSON.
    store.keyWord = "Velmora";
    EXPECT_FALSE(store.ReadJson<GridData>(false, true)) << "another key word";
}

TEST_F(DataManagerTest, FileNamesThatLeaveTheDataFolderAreRefused) {
    // Covers a step up, a subfolder, the parent folder itself and an absolute path.
    for (const char* name : {"../escape", "sub/file", "..", "/tmp/elsewhere"}) {
        logLines.clear();
        EXPECT_FALSE(store.WriteJson<GridData>(Cell(1, 1), false, false, false, name)) << name;
        // A refused name must not reach dataPath, which is still empty because this store has
        // written nothing.
        EXPECT_EQ(store.dataPath, "") << name;
        EXPECT_FALSE(store.HasJSONData<GridData>(name)) << name;
        EXPECT_FALSE(store.ReadJson<GridData>(false, false, name)) << name;
        EXPECT_FALSE(logLines.empty()) << name;
    }
    EXPECT_TRUE(Listing().empty());
    // This is where "../escape" would have ended up, one level above the data folder.
    EXPECT_FALSE(fs::exists(dataDir.path().parent_path() / "escape.json"));
}

TEST_F(DataManagerTest, DiskErrorsAreReportedAsFailure) {
    // A folder where the file belongs cannot be replaced by a write.
    fs::create_directories(dataDir.path() / "GridData.json" / "inside");
    EXPECT_FALSE(store.WriteJson<GridData>(Cell(1, 1), false, false, false));
    EXPECT_NE(store.lastError.find("GridData.json"), std::string::npos) << store.lastError;
    EXPECT_FALSE(store.ReadJson<GridData>(false, false));
    EXPECT_FALSE(store.lastError.empty());
    // The failed write must leave the folder and what is in it alone.
    EXPECT_TRUE(fs::is_directory(dataDir.path() / "GridData.json" / "inside"));
    // The path is a folder with something in it, so deleting fails and is reported, whereas
    // deleting a missing file counts as success.
    EXPECT_FALSE(store.DeleteJSONData<GridData>());
    EXPECT_FALSE(store.lastError.empty());
}

TEST_F(DataManagerTest, AddingToAnUnreadableFileLeavesItAsItIs) {
    PutFile("GridData.json", "{ damaged");
    // Both ways of adding have to read the old records first. If that fails, writing would replace
    // the damaged text and lose what might still be recovered from it.
    EXPECT_FALSE(store.WriteJson<GridData>(Cell(1, 1), true, false, false));
    EXPECT_FALSE(store.WriteJson<GridData>(Cell(1, 1), false, false));
    EXPECT_FALSE(store.lastError.empty());
    EXPECT_EQ(FileText("GridData.json"), "{ damaged");
    // An empty file holds nothing to keep.
    PutFile("GridData.json", "");
    EXPECT_TRUE(store.WriteJson<GridData>(Cell(1, 1), true, false, false));
    EXPECT_EQ(StoredCells(), (std::vector<engine::Vector2>{{1, 1}}));
}

TEST_F(DataManagerTest, DeletingRemovesTheFile) {
    ASSERT_TRUE(store.WriteJson<GridData>(Cell(1, 1), false, false, false, "Slot"));
    EXPECT_TRUE(store.DeleteJSONData<GridData>("Slot"));
    EXPECT_FALSE(store.HasJSONData<GridData>("Slot"));
    EXPECT_TRUE(store.DeleteJSONData<GridData>("Slot")) << "nothing left to delete";
}

}  // namespace
