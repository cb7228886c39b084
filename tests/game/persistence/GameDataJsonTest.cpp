/*
 * Pins down the text of a saved game and the rules for reading it back. Some tests build a
 * GameData tree, write it with WriteGameDataDocument and compare the text with key lists or
 * literals, or read it back through ReadDocument and compare the trees. Others give hand-made JSON
 * to JsonHelper::FromJson or RecordFromJson and check the defaults taken, or the error text with
 * its path to the bad value. The tests share no state, because the builders return a fresh tree on
 * each call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/persistence/GameDataJson.h"
#include "tests/game/persistence/RecordTrees.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using tessel::AreaType;
using tessel::FieldShape;
using tessel::GameData;
using tessel::Island;
using tessel::IslandType;
using tessel::JsonHelper;
using tessel::OrderedJson;
using tessel::PoolType;

// The tree a first run starts from: seven islands in type order, the first one open.
GameData NewGame() {
    GameData game;
    // An island's index equals its islandType, which is why later code can reach the last island
    // as islands[6]. The count comes from the enum, while the first test expects 7, so a new
    // IslandType value makes that test fail.
    for (int i = 0; i < tessel::EnumCount<IslandType>(); ++i) {
        Island island;
        island.islandType = static_cast<IslandType>(i);
        game.islands.push_back(island);
    }
    game.islands[0].isPurchased = true;
    return game;
}

// Returns the keys in the order the object holds them, so comparing the result with a list checks
// the order of the keys as well as their presence.
std::vector<std::string> KeysOf(const OrderedJson& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items())
        keys.push_back(item.key());
    return keys;
}

// Reads a document that must hold exactly one record. ASSERT macros need a function returning
// void, so a failure is recorded with EXPECT_TRUE or ADD_FAILURE and a default GameData is
// returned instead.
GameData ReadDocument(const std::string& text) {
    std::string error;
    auto records = JsonHelper::FromJson<GameData>(text, &error);
    EXPECT_TRUE(records) << error;
    // Both checks come before front(), which is undefined on an empty list.
    if (!records || records->size() != 1) {
        ADD_FAILURE() << "expected one GameData";
        return {};
    }
    return records->front();
}

TEST(GameDataJson, ANewGameIsWrittenWithEveryKeyAndEmptyLists) {
    OrderedJson document = OrderedJson::parse(tessel::WriteGameDataDocument(NewGame()));

    ASSERT_EQ(KeysOf(document), std::vector<std::string>{"name"});
    ASSERT_TRUE(document["name"].is_array());
    ASSERT_EQ(document["name"].size(), 1u);
    // On a non-const document, operator[] adds a null for a missing key instead of failing. A
    // missing "islands" would therefore show up as size 0 in the next check.
    const OrderedJson& islands = document["name"][0]["islands"];
    ASSERT_EQ(islands.size(), 7u);
    // This is the written order of the keys, not just the set of them. Moving a field in the
    // output fails the comparison in the loop.
    const std::vector<std::string> islandKeys = {"islandType",     "isPurchased", "locatedFields",
                                                 "activatedAreas", "filledGrids", "purchasedButton",
                                                 "upgradeData",    "fieldSlots"};
    for (int i = 0; i < 7; ++i) {
        const OrderedJson& island = islands[static_cast<std::size_t>(i)];
        EXPECT_EQ(KeysOf(island), islandKeys);
        EXPECT_EQ(island["islandType"], i);
        EXPECT_EQ(island["isPurchased"], i == 0);
        for (const char* list :
             {"locatedFields", "activatedAreas", "filledGrids", "purchasedButton", "fieldSlots"}) {
            // An empty list must be written as [], neither left out nor null.
            EXPECT_EQ(island[list], OrderedJson::array()) << list;
        }
        EXPECT_EQ(island["upgradeData"].dump(), R"({"lengthLevel":0,"speedLevel":0})");
    }
}

TEST(GameDataJson, AWheatPiecePlacedOnCellFourSevenIsWrittenExactly) {
    GameData game = NewGame();
    tessel::FieldData piece;
    piece.shape = FieldShape::Dot;
    piece.plantType = PoolType::Wheat;
    // These values have exact binary forms, so the digits in the literal below involve no
    // rounding. Whole numbers such as the cell's 4 and 7 are still written with ".0".
    piece.position = Vector3(1.25f, 0.0f, -3.5f);
    piece.locatedCellCoords = Vector2(4, 7);
    game.islands[0].locatedFields.push_back(piece);
    tessel::GridData cell;
    cell.coords = Vector2(4, 7);
    game.islands[0].filledGrids.push_back(cell);

    std::string text = tessel::WriteGameDataDocument(game);
    // The literal runs on into the second island, so the comma and line break between two islands
    // are checked too.
    const std::string firstIsland = R"({
    "name": [
        {
            "islands": [
                {
                    "islandType": 0,
                    "isPurchased": true,
                    "locatedFields": [
                        {
                            "shape": 0,
                            "plantType": 0,
                            "position": {
                                "x": 1.25,
                                "y": 0.0,
                                "z": -3.5
                            },
                            "locatedCellCoords": {
                                "x": 4.0,
                                "y": 7.0
                            }
                        }
                    ],
                    "activatedAreas": [],
                    "filledGrids": [
                        {
                            "coords": {
                                "x": 4.0,
                                "y": 7.0
                            },
                            "isEmpty": false
                        }
                    ],
                    "purchasedButton": [],
                    "upgradeData": {
                        "lengthLevel": 0,
                        "speedLevel": 0
                    },
                    "fieldSlots": []
                },
                {
                    "islandType": 1,
                    "isPurchased": false,)";
    // Only the start of the text is compared; the read-back on the next line covers the remaining
    // islands. If the text were shorter than the literal, substr would return what there is and
    // the comparison would fail.
    EXPECT_EQ(text.substr(0, firstIsland.size()), firstIsland);
    EXPECT_EQ(ReadDocument(text), game);
}

// Fills the first and last islands and leaves the five between as NewGame made them. The floats
// must stay finite: NaN and infinity are written as 0.0, so a tree holding them would not read
// back equal.
GameData PopulatedGame() {
    GameData game = NewGame();
    Island& first = game.islands[0];
    // The areas are out of numeric order on purpose, so that a reader or writer that sorted them
    // would be noticed.
    first.activatedAreas = {AreaType::Area1, AreaType::Area3, AreaType::Area2, AreaType::Area15};
    for (int i = 0; i < 3; ++i) {
        tessel::FieldData field;
        field.shape = static_cast<FieldShape>(i * 16);   // Dot, LR1, None
        field.plantType = static_cast<PoolType>(i * 7);  // Wheat, PineApple, WaterMelon
        // The literal 123456.789f is stored as 123456.7890625, and its shortest text is 123456.79.
        // The negative zero is there for the signbit check in the round-trip test.
        field.position = Vector3(0.1f * static_cast<float>(i), -0.0f, 123456.789f);
        field.locatedCellCoords = Vector2(static_cast<float>(i), 12);
        first.locatedFields.push_back(field);
        tessel::GridData grid;
        grid.coords = Vector2(static_cast<float>(i), 1e-7f);
        first.filledGrids.push_back(grid);
    }
    first.purchasedButton = {{PoolType::Wheat}, {PoolType::WaterMelon}};
    first.upgradeData = {3, 7};
    first.fieldSlots = {{0, FieldShape::Hexa, PoolType::Corn},
                        {2, FieldShape::DotR, PoolType::Cabbage}};
    Island& last = game.islands[6];
    last.isPurchased = true;
    last.upgradeData = {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    tessel::FieldData extreme;
    // The largest float, the smallest subnormal and a fraction with no exact binary form: each
    // reads back equal only if enough digits are written.
    extreme.position = Vector3(std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::denorm_min(), 1.0f / 3.0f);
    last.locatedFields.push_back(extreme);
    return game;
}

TEST(GameDataJson, APopulatedTreeReadsBackTheSameAndWritesTheSameText) {
    GameData game = PopulatedGame();
    std::string text = tessel::WriteGameDataDocument(game);
    GameData read = ReadDocument(text);
    EXPECT_EQ(read, game);
    // Equality treats -0.0f and 0.0f as the same, so a lost sign would pass the comparison above.
    // The sign bit has to be looked at directly.
    EXPECT_TRUE(std::signbit(read.islands[0].locatedFields[0].position.y));
    // Writing the read tree again catches differences that show in the text but not in operator==.
    EXPECT_EQ(tessel::WriteGameDataDocument(read), text);
}

struct FloatCase {
    float value;
    const char* text;
};

// The text is the shortest that still reads back as the same float. Widened to double, 0.9f would
// print as 0.8999999761581421; here it must be 0.9. Whole values keep ".0", and exponents have at
// least two digits, as in 1e-07.
TEST(GameDataJson, FloatsAreWrittenInTheirShortestForm) {
    const FloatCase cases[] = {
        {0.9f, "0.9"},
        {0.1f, "0.1"},
        {1.25f, "1.25"},
        {-3.5f, "-3.5"},
        {7.0f, "7.0"},
        {0.0f, "0.0"},
        {1e-7f, "1e-07"},
        {16777216.0f, "16777216.0"},
        {123456.79f, "123456.79"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
    };
    for (const auto& c : cases) {
        // The value travels in the x of a grid's coords, so the test goes through RecordToJson,
        // the same conversion that records use.
        tessel::GridData grid;
        grid.coords = Vector2(c.value, 0);
        EXPECT_EQ(tessel::RecordToJson(grid)["coords"]["x"].dump(), c.text) << c.value;
    }
}

TEST(GameDataJson, NonFiniteFloatsAreWrittenAsZeroSoTheFileStaysReadable) {
    GameData game = NewGame();
    tessel::FieldData field;
    // JSON has no number for NaN or infinity. The finite z beside them must come through
    // unchanged, which shows that only the bad components are replaced.
    field.position = Vector3(std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::infinity(), 2.0f);
    game.islands[0].locatedFields.push_back(field);
    GameData read = ReadDocument(tessel::WriteGameDataDocument(game));
    ASSERT_EQ(read.islands[0].locatedFields.size(), 1u);
    EXPECT_EQ(read.islands[0].locatedFields[0].position, Vector3(0, 0, 2));
}

TEST(GameDataJson, AbsentKeysTakeTheDefaultsAndUnknownKeysAreIgnored) {
    // Unknown keys sit at three levels: "version" in the wrapper, "comment" in an island and
    // "extra" in a field. The other gaps leave out whole members or just one half of a vector.
    GameData read = ReadDocument(R"({
        "version": 3,
        "name": [{
            "islands": [
                {},
                {"islandType": 4, "comment": "x",
                 "locatedFields": [{"shape": 1}, {"locatedCellCoords": {"x": 2}, "extra": [1]}],
                 "upgradeData": {"speedLevel": 2},
                 "filledGrids": [{"coords": {"y": 5}}],
                 "fieldSlots": [{"holdingPlant": 3}]}
            ]
        }]
    })");
    ASSERT_EQ(read.islands.size(), 2u);
    // An empty object still counts as a record and becomes a default Island; it is not skipped.
    EXPECT_EQ(read.islands[0], Island{});
    const Island& island = read.islands[1];
    EXPECT_EQ(island.islandType, IslandType::Island5);
    EXPECT_FALSE(island.isPurchased);
    ASSERT_EQ(island.locatedFields.size(), 2u);
    EXPECT_EQ(island.locatedFields[0].shape, FieldShape::Hexa);
    EXPECT_EQ(island.locatedFields[0].locatedCellCoords, Vector2(-1, -1));
    // Defaults apply to each component: x comes from the text, while y keeps the -1 that a new
    // FieldData has.
    EXPECT_EQ(island.locatedFields[1].locatedCellCoords, Vector2(2, -1));
    EXPECT_EQ(island.upgradeData.lengthLevel, 0);
    EXPECT_EQ(island.upgradeData.speedLevel, 2);
    ASSERT_EQ(island.filledGrids.size(), 1u);
    // The missing x becomes 0 here, not -1 as in locatedCellCoords. The default belongs to the
    // record that holds the vector, not to Vector2.
    EXPECT_EQ(island.filledGrids[0].coords, Vector2(0, 5));
    ASSERT_EQ(island.fieldSlots.size(), 1u);
    EXPECT_EQ(island.fieldSlots[0].holdingPlant, PoolType::Carrot);
    EXPECT_TRUE(island.activatedAreas.empty());
}

// No records is a valid result, distinct from a failed read: the returned value tests true and
// holds an empty list, whether "name" is absent or empty.
TEST(GameDataJson, WrapperWithoutRecordsGivesAnEmptyList) {
    for (const char* text : {"{}", R"({"name": []})"}) {
        std::string error;
        auto records = JsonHelper::FromJson<GameData>(text, &error);
        ASSERT_TRUE(records) << text << ": " << error;
        EXPECT_TRUE(records->empty());
    }
}

// One bad input and the error it must give. ADocumentThatIsNoWrapperIsRejected reuses the struct
// with a whole document in the island member.
struct RejectCase {
    const char* island;  // the first island's object
    const char* reason;
};

TEST(GameDataJson, ADocumentOfTheWrongShapeIsRejectedWhole) {
    // Several cases sit just past a limit: 16 for AreaType, 34 for FieldShape, 2147483648 for an
    // int. 1e39 fits a double but not a float. 18446744073709551615 has all 64 bits set and would
    // turn into -1 if converted to a signed type before the range check.
    const RejectCase cases[] = {
        {R"({"locatedFields": "none"})",
         "name[0].islands[0].locatedFields: expected a list, found a text"},
        {R"({"activatedAreas": [1, 16]})",
         "name[0].islands[0].activatedAreas[1]: 16 is not a AreaType (0 to 15)"},
        {R"({"activatedAreas": [-1]})",
         "name[0].islands[0].activatedAreas[0]: -1 is not a AreaType (0 to 15)"},
        {R"({"islandType": 7})", "name[0].islands[0].islandType: 7 is not a IslandType (0 to 6)"},
        {R"({"islandType": 1.5})", "name[0].islands[0].islandType: expected an integer"},
        {R"({"islandType": "1"})", "name[0].islands[0].islandType: expected an integer"},
        {R"({"locatedFields": [{"shape": 34}]})",
         "name[0].islands[0].locatedFields[0].shape: 34 is not a FieldShape (0 to 33)"},
        {R"({"locatedFields": [{"plantType": 15}]})",
         "name[0].islands[0].locatedFields[0].plantType: 15 is not a PoolType (0 to 14)"},
        {R"({"locatedFields": [{"position": [1, 2, 3]}]})",
         "name[0].islands[0].locatedFields[0].position: expected an object, found a list"},
        {R"({"locatedFields": [{"position": {"x": "1"}}]})",
         "name[0].islands[0].locatedFields[0].position.x: expected a number, found a text"},
        {R"({"filledGrids": [{"coords": {"x": 1e39}}]})",
         "name[0].islands[0].filledGrids[0].coords.x: 1e+39 does not fit a single-precision"},
        {R"({"filledGrids": [{"isEmpty": 0}]})",
         "name[0].islands[0].filledGrids[0].isEmpty: expected true or false, found an integer"},
        {R"({"isPurchased": null})",
         "name[0].islands[0].isPurchased: expected true or false, found null"},
        {R"({"upgradeData": {"lengthLevel": 2147483648}})",
         "name[0].islands[0].upgradeData.lengthLevel: 2147483648 is out of range"},
        {R"({"upgradeData": {"speedLevel": 18446744073709551615}})",
         "name[0].islands[0].upgradeData.speedLevel: 18446744073709551615 is out of range"},
        {R"({"upgradeData": []})",
         "name[0].islands[0].upgradeData: expected an object, found a list"},
        {R"({"purchasedButton": [{"type": 99}]})",
         "name[0].islands[0].purchasedButton[0].type: 99 is not a PoolType (0 to 14)"},
        {R"({"fieldSlots": [{"holdingShape": -2}]})",
         "name[0].islands[0].fieldSlots[0].holdingShape: -2 is not a FieldShape (0 to 33)"},
        {R"("island")", "name[0].islands[0]: expected an object, found a text"},
    };
    for (const auto& c : cases) {
        // The island text becomes the only entry of the only record, which is why the expected
        // paths start with name[0].islands[0].
        std::string text = std::string(R"({"name": [{"islands": [)") + c.island + "]}]}";
        std::string error;
        EXPECT_FALSE(JsonHelper::FromJson<GameData>(text, &error)) << c.island;
        // Only the start of the error is compared, so a reason may stop before the message ends,
        // as the single-precision one does.
        EXPECT_EQ(error.substr(0, std::string(c.reason).size()), c.reason) << error;
    }
}

TEST(GameDataJson, ADocumentThatIsNoWrapperIsRejected) {
    // These faults lie above the island level: text that breaks off, a wrapper that is a list, and
    // lists or records of the wrong kind. The whole message must match here, not just its start.
    const RejectCase cases[] = {
        {"", "not valid JSON"},
        {R"({"name": [)", "not valid JSON"},
        {"[]", "expected an object with the key \"name\", found a list"},
        {R"({"name": {"islands": []}})", "name: expected a list, found an object"},
        {R"({"name": [{"islands": {}}]})", "name[0].islands: expected a list, found an object"},
        {R"({"name": [[]]})", "name[0]: expected an object, found a list"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(JsonHelper::FromJson<GameData>(c.island, &error)) << c.island;
        EXPECT_EQ(error, c.reason);
    }
}

TEST(GameDataJson, ARejectedRecordLeavesItsTargetUntouched) {
    // The target starts out full, so any part of the new-game tree copied into it before the
    // failure would show in the final comparison.
    GameData target = PopulatedGame();
    const GameData before = target;
    // Good islands first, then one bad value deep in the last one.
    OrderedJson json = tessel::RecordToJson(NewGame());
    // Six good islands and one good slot come before the bad value. A reader that filled the
    // target as it went would already have changed it by then.
    json["islands"][6]["fieldSlots"] =
        OrderedJson::parse(R"([{"slotIndex": 1}, {"slotIndex": "2"}])");
    std::string error;
    EXPECT_FALSE(tessel::RecordFromJson(json, target, &error));
    EXPECT_EQ(error, "islands[6].fieldSlots[1].slotIndex: expected an integer, found a text");
    EXPECT_EQ(target, before);
}

TEST(GameDataJson, ListsOfOtherRecordsUseTheSameWrapper) {
    std::vector<tessel::FieldData> fields(2);
    fields[1].shape = FieldShape::Z2;
    std::string text = JsonHelper::ToJson(fields);
    // Without a second argument ToJson writes one line with no spaces. The expected start is
    // exactly 20 characters long.
    EXPECT_EQ(text.substr(0, 20), R"({"name":[{"shape":0,)");
    std::string error;
    auto read = JsonHelper::FromJson<tessel::FieldData>(text, &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, fields);
}

}  // namespace
