/*
 * Feeds damaged saved-game texts to SalvageGameDataDocument and checks both what survives and how
 * the damage is reported. Damage inside a list costs the record around it, a bad island field
 * falls back to its default, and an upgrade level is replaced by a usable number. The
 * SalvageReport lists the first two as skipped and the last as clamped, while a text without a
 * readable game gives no result and an error instead. Report lines are compared word for word, so
 * changing a message or the order of the reading breaks these tests.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "game/persistence/GameDataJson.h"

namespace {

using engine::Vector2;
using tessel::AreaType;
using tessel::FieldShape;
using tessel::GameData;
using tessel::Island;
using tessel::IslandType;
using tessel::PoolType;
using tessel::SalvageReport;

// A saved game whose only island is `island`, followed by a good Island2.
std::string DocumentWith(const std::string& island) {
    // The island text is pasted in as it stands, so a case may hold two islands separated by a
    // comma. The good island then comes third.
    return R"({"name": [{"islands": [)" + island +
           R"(, {"islandType": 1, "isPurchased": true}]}]})";
}

// One damaged island with its expected outcome. The two lists are the whole report in order, so an
// empty list asserts that nothing of that kind was reported.
struct DamageCase {
    const char* label;
    const char* island;
    // What the salvaged first island must hold (the good Island2 always follows it).
    std::function<bool(const Island&)> holds;
    std::vector<std::string> skipped;
    std::vector<std::string> clamped;
};

TEST(Salvage, ARecordWithABadValueIsLeftOutAndTheRestLoads) {
    // The indices in the expected paths are positions in the JSON text, not in the salvaged lists,
    // so that a reader can find the place in the damaged file.
    const DamageCase cases[] = {
        {"a piece of an unknown shape",
         R"({"isPurchased": true, "locatedFields": [{"shape": 40}, {"shape": 1, "plantType": 2}]})",
         [](const Island& i) {
             // The bad piece leaves no gap: the good one was at index 1 in the text and is at 0
             // here.
             return i.isPurchased && i.locatedFields.size() == 1 &&
                    i.locatedFields[0].shape == FieldShape::Hexa &&
                    i.locatedFields[0].plantType == PoolType::Tomato;
         },
         {"name[0].islands[0].locatedFields[0] (shape: 40 is not a FieldShape (0 to 33))"},
         {}},
        {"a piece with a position that is no object",
         R"({"locatedFields": [{"position": [1, 2]}, {"plantType": 14}]})",
         [](const Island& i) {
             // The kept piece has no shape and no position, and neither is reported. A missing key
             // is not damage, only a bad value is.
             return i.locatedFields.size() == 1 &&
                    i.locatedFields[0].plantType == PoolType::WaterMelon;
         },
         {"name[0].islands[0].locatedFields[0] (position: expected an object, found a list)"},
         {}},
        {"filled cells with a text coordinate and a float too large",
         R"({"filledGrids": [{"coords": {"x": "a"}}, {"coords": {"x": 1, "y": 2}},
                             {"coords": {"y": 1e39}}]})",
         [](const Island& i) {
             // 1e39 is valid JSON and fits a double, but the largest float is about 3.4e38, so the
             // cell is dropped instead of getting an infinite coordinate.
             return i.filledGrids.size() == 1 && i.filledGrids[0].coords == Vector2(1, 2);
         },
         {"name[0].islands[0].filledGrids[0] (coords.x: expected a number, found a text)",
          "name[0].islands[0].filledGrids[2] (coords.y: 1e+39 does not fit a single-precision "
          "number)"},
         {}},
        {"a slot whose index is a text",
         R"({"fieldSlots": [{"slotIndex": "2"}, {"slotIndex": 1, "holdingShape": 3}]})",
         [](const Island& i) {
             // The text "2" is not converted to a number, and the slot goes with it.
             return i.fieldSlots.size() == 1 && i.fieldSlots[0].slotIndex == 1 &&
                    i.fieldSlots[0].holdingShape == FieldShape::I1;
         },
         {"name[0].islands[0].fieldSlots[0] (slotIndex: expected an integer, found a text)"},
         {}},
        {"an unlocked plant out of range and opened areas of the wrong kind",
         R"({"purchasedButton": [{"type": 99}, {"type": 3}], "activatedAreas": [1, 16, "2", 3]})",
         [](const Island& i) {
             // Of 1, 16, "2" and 3 only the first and last are usable areas. The report names the
             // areas before the buttons although the text has them the other way round, so its
             // order is not that of the text.
             return i.purchasedButton.size() == 1 &&
                    i.purchasedButton[0].type == PoolType::Carrot &&
                    i.activatedAreas == std::vector<AreaType>{AreaType::Area1, AreaType::Area3};
         },
         {"name[0].islands[0].activatedAreas[1] (16 is not a AreaType (0 to 15))",
          "name[0].islands[0].activatedAreas[2] (expected an integer, found a text)",
          "name[0].islands[0].purchasedButton[0] (type: 99 is not a PoolType (0 to 14))"},
         {}},
        {"levels of the wrong type or out of range are clamped",
         R"({"upgradeData": {"lengthLevel": 1.0, "speedLevel": -3}})",
         [](const Island& i) {
             // Levels never cost the record around them. Even 1.0, which loses nothing, is
             // reported because it is not written as an integer.
             return i.upgradeData.lengthLevel == 1 && i.upgradeData.speedLevel == 0;
         },
         {},
         {"name[0].islands[0].upgradeData.lengthLevel (1.0 taken as 1)",
          "name[0].islands[0].upgradeData.speedLevel (-3 taken as 0)"}},
        {"levels too large, fractional or not numbers",
         R"({"upgradeData": {"lengthLevel": 18446744073709551615, "speedLevel": 2.7}},
            {"islandType": 2, "upgradeData": {"lengthLevel": "4", "speedLevel": 1e300}})",
         [](const Island& i) {
             // The first number is 2^64 - 1 and is held at the int maximum, and 2.7 is cut to 2,
             // not rounded. The second island of this case is checked through the report alone,
             // since holds sees only the first.
             return i.upgradeData.lengthLevel == INT_MAX && i.upgradeData.speedLevel == 2;
         },
         {},
         {"name[0].islands[0].upgradeData.lengthLevel (18446744073709551615 taken as 2147483647)",
          "name[0].islands[0].upgradeData.speedLevel (2.7 taken as 2)",
          "name[0].islands[1].upgradeData.lengthLevel (\"4\" taken as 0)",
          "name[0].islands[1].upgradeData.speedLevel (1e+300 taken as 2147483647)"}},
        {"island fields of the wrong kind keep their defaults",
         R"({"isPurchased": null, "locatedFields": "none", "upgradeData": [],
             "filledGrids": [{"coords": {"x": 3, "y": 4}}]})",
         [](const Island& i) {
             // A null is not taken as false: the flag keeps its default and the place is reported.
             // The good filledGrids beside the bad fields still load.
             return !i.isPurchased && i.locatedFields.empty() &&
                    i.upgradeData == tessel::UpgradeData{} && i.filledGrids.size() == 1;
         },
         {"name[0].islands[0].isPurchased (expected true or false, found null)",
          "name[0].islands[0].locatedFields (expected a list, found a text)",
          "name[0].islands[0].upgradeData (expected an object, found a list)"},
         {}},
    };
    for (const DamageCase& c : cases) {
        SalvageReport report;
        std::string error;
        auto game = tessel::SalvageGameDataDocument(DocumentWith(c.island), &error, report);
        ASSERT_TRUE(game) << c.label << ": " << error;
        // One case brings two islands of its own, so the count is a minimum and the good island is
        // looked up with back().
        ASSERT_GE(game->islands.size(), 2u) << c.label;
        EXPECT_TRUE(c.holds(game->islands[0])) << c.label;
        EXPECT_EQ(game->islands.back().islandType, IslandType::Island2) << c.label;
        EXPECT_TRUE(game->islands.back().isPurchased) << c.label;
        EXPECT_EQ(report.skipped, c.skipped) << c.label;
        EXPECT_EQ(report.clamped, c.clamped) << c.label;
    }
}

// A missing islandType is accepted, as the damage cases above show. A type that is present but out
// of range or no integer costs the whole island, and so does an entry that is no object.
TEST(Salvage, AnIslandWithoutAUsableTypeIsLeftOutWhole) {
    for (const char* island :
         {R"({"islandType": 7, "isPurchased": true})", R"({"islandType": "0"})", R"("Island1")"}) {
        SalvageReport report;
        std::string error;
        auto game = tessel::SalvageGameDataDocument(DocumentWith(island), &error, report);
        ASSERT_TRUE(game) << island << ": " << error;
        ASSERT_EQ(game->islands.size(), 1u) << island;
        EXPECT_EQ(game->islands[0].islandType, IslandType::Island2);
        ASSERT_EQ(report.skipped.size(), 1u) << island;
        // Searching with rfind from position 0 can match only at the start. The path ends at the
        // island itself because nothing inside it is kept.
        EXPECT_EQ(report.skipped[0].rfind("name[0].islands[0] (", 0), 0u) << report.skipped[0];
    }
}

TEST(Salvage, AnIntactDocumentReadsAsTheStrictReaderReadsIt) {
    GameData game;
    // Types 0 to 6 are the usable ones, 7 being refused in the test above. Only the first two
    // islands are purchased, so both flag values make the round trip.
    for (int i = 0; i < 7; ++i)
        game.islands.push_back(Island{static_cast<IslandType>(i), i < 2, {}, {}, {}, {}, {}, {}});
    game.islands[1].filledGrids.push_back({{4, 7}, false});
    game.islands[1].upgradeData = {3, 5};
    SalvageReport report;
    std::string error;
    auto read =
        tessel::SalvageGameDataDocument(tessel::WriteGameDataDocument(game), &error, report);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, game);
    // Equal data is not enough: an intact document must not be reported as skipped or clamped
    // anywhere either.
    EXPECT_TRUE(report.empty()) << report.Summary();
}

TEST(Salvage, TextThatIsNoSavedGameIsNotSalvaged) {
    const std::string intact = tessel::WriteGameDataDocument(GameData{{Island{}}});
    // A wrong kind this high up ends the salvage, while inside an island it only costs the field.
    // The cut text stops in the middle of a valid document, and the block of null characters needs
    // the count constructor because a literal would end at its first null.
    const std::pair<std::string, const char*> cases[] = {
        {"", "not valid JSON"},
        {intact.substr(0, 10), "not valid JSON"},
        {std::string(512, '\0'), "not valid JSON"},
        {"[1, 2, 3]", "expected an object with the key \"name\", found a list"},
        {R"({"name": []})", "it holds no saved game"},
        {R"({"name": [[]]})", "name[0]: expected an object, found a list"},
        {R"({"name": [{"islands": 5}]})", "name[0].islands: expected a list, found an integer"},
    };
    for (const auto& [text, reason] : cases) {
        SalvageReport report;
        std::string error;
        EXPECT_FALSE(tessel::SalvageGameDataDocument(text, &error, report)) << reason;
        EXPECT_EQ(error, reason);
    }
}

TEST(Salvage, TheSummaryNamesTheFirstPlacesOfEachKindOnOneLine) {
    SalvageReport report;
    // Four places are named and the rest counted, so six entries give "and 2 more". A list within
    // the limit gets no count.
    report.skipped = {"a", "b", "c", "d", "e", "f"};
    report.clamped = {"g"};
    EXPECT_EQ(report.Summary(), "skipped a, b, c, d and 2 more; clamped g");
}

}  // namespace
