/*
 * Checks that the direct JSON writer produces the same bytes as dumping a tree built from the same
 * data with the JSON library. Most tests write a value both ways and compare, so the library sets
 * the expected text for layout, numbers and escapes. They go from single floats and strings
 * through nested containers and whole records to the files that DataManager saves. The record
 * builders are shared, so the record tests and the file tests cover the same awkward values.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "game/framework/DataManager.h"
#include "game/persistence/GameDataJson.h"
#include "game/persistence/JsonWriter.h"
#include "tests/game/persistence/RecordTrees.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using namespace tessel;

// The file text as the JSON library writes it from the records' trees: the reference that the
// direct writer must match byte for byte.
template <class T>
std::string TreeText(const std::vector<T>& records, int indent) {
    // Builds the layout of a saved file: an object whose only key, name, holds the list of
    // records.
    OrderedJson array = OrderedJson::array();
    for (const T& record : records)
        array.push_back(RecordToJson(record));
    OrderedJson wrapper = OrderedJson::object();
    wrapper["name"] = std::move(array);
    return wrapper.dump(indent);
}

// Checks both layouts, pretty (four spaces) and one line.
template <class T>
void ExpectSameAsTree(const std::vector<T>& records, const char* what) {
    EXPECT_EQ(JsonHelper::ToJson(records, true), TreeText(records, 4)) << what;
    EXPECT_EQ(JsonHelper::ToJson(records, false), TreeText(records, -1)) << what;
}

GameData NewGame() {
    GameData game;
    // Islands come in type order, so an index equals the type value. Counting through the enum
    // brings in new island types without a change here.
    for (int i = 0; i < EnumCount<IslandType>(); ++i) {
        Island island;
        island.islandType = static_cast<IslandType>(i);
        game.islands.push_back(island);
    }
    game.islands[0].isPurchased = true;
    return game;
}

// Every record kind with every field set away from its default, lists of one and of several,
// empty lists beside full ones, and numbers at the edges of their types.
GameData PopulatedGame() {
    GameData game = NewGame();
    Island& first = game.islands[0];
    first.activatedAreas = {AreaType::Area1, AreaType::Area15, AreaType::Area3};
    for (int i = 0; i < 3; ++i) {
        FieldData field;
        // Gives the shapes 1, 17 and 33 and, on the next line, the plant types 0, 7 and 14, so
        // that values from across each enum are written.
        field.shape = static_cast<FieldShape>(i * 16 + 1);
        field.plantType = static_cast<PoolType>(i * 7);
        // The negative zero must keep its sign, and 123456.789 has no exact float, so its shortest
        // text matters.
        field.position = Vector3(0.1f * static_cast<float>(i) + 0.05f, -0.0f, 123456.789f);
        field.locatedCellCoords = Vector2(static_cast<float>(i), 12);
        first.locatedFields.push_back(field);
        GridData grid;
        grid.coords = Vector2(static_cast<float>(i), -1e-7f);
        // Only the middle grid is empty, which puts both bool values in one list.
        grid.isEmpty = i == 1;
        first.filledGrids.push_back(grid);
    }
    first.purchasedButton = {{PoolType::Wheat}, {PoolType::WaterMelon}};
    first.upgradeData = {3, 7};
    first.fieldSlots = {{0, FieldShape::Hexa, PoolType::Corn},
                        {2, FieldShape::DotR, PoolType::Cabbage}};
    Island& third = game.islands[2];
    third.isPurchased = true;
    third.activatedAreas = {AreaType::Area2};
    third.purchasedButton = {{PoolType::Tulip}};
    third.fieldSlots = {{-1, FieldShape::L2, PoolType::Tulip}};
    // Relies on there being at least seven island types.
    Island& last = game.islands[6];
    last.isPurchased = true;
    last.upgradeData = {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    FieldData extreme;
    // The largest float, the smallest subnormal and a recurring fraction.
    extreme.position = Vector3(std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::denorm_min(), 1.0f / 3.0f);
    // NaN has no JSON number and is written as 0.0. The other value is one short of 2^24 in size,
    // the point from which floats no longer hold every whole number.
    extreme.locatedCellCoords = Vector2(std::numeric_limits<float>::quiet_NaN(), -16777215.0f);
    last.locatedFields.push_back(extreme);
    return game;
}

// Each record kind is also written as a list of its own, so a mismatch points to the kind that
// causes it instead of to a whole game.
TEST(JsonWriter, EveryRecordKindIsWrittenAsTheTreeDumpsIt) {
    const GameData game = PopulatedGame();
    const Island& first = game.islands[0];
    EXPECT_EQ(WriteGameDataDocument(game), TreeText(std::vector<GameData>{game}, 4));
    // Three records in a row check the separators between them; the last has no islands at all.
    ExpectSameAsTree(std::vector<GameData>{game, NewGame(), GameData{}}, "GameData");
    ExpectSameAsTree(game.islands, "Island");
    ExpectSameAsTree(first.locatedFields, "FieldData");
    ExpectSameAsTree(first.filledGrids, "GridData");
    ExpectSameAsTree(first.purchasedButton, "FieldBuyButtonData");
    ExpectSameAsTree(std::vector<UpgradeData>{first.upgradeData, game.islands[6].upgradeData},
                     "UpgradeData");
    ExpectSameAsTree(first.fieldSlots, "FieldSlotData");
    // With no records the list under the name key is empty, which has a layout of its own.
    ExpectSameAsTree(std::vector<GridData>{}, "no records");
}

TEST(JsonWriter, ANewGameIsWrittenAsTheTreeDumpsIt) {
    const GameData game = NewGame();
    EXPECT_EQ(WriteGameDataDocument(game), TreeText(std::vector<GameData>{game}, 4));
    ExpectSameAsTree(std::vector<GameData>{game}, "new game");
}

// The shortest-text rule is the subtle part: awkward values by name, then a spread over all
// bit patterns (both signs, subnormals, huge and tiny exponents, infinities and NaNs).
TEST(JsonWriter, FloatsAreWrittenAsTheTreeDumpsThem) {
    // Includes whole numbers on both sides of 2^24, both signs of zero, NaN and infinity, and
    // sizes from the smallest subnormal to the largest float.
    const float named[] = {
        0.0f,
        -0.0f,
        1e-7f,
        -1e-7f,
        3.4e38f,
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::lowest(),
        std::numeric_limits<float>::min(),
        std::numeric_limits<float>::denorm_min(),
        0.1f,
        0.9f,
        1.0f / 3.0f,
        -2.0f / 3.0f,
        1.0f,
        -7.0f,
        1e6f,
        1e10f,
        1e15f,
        1e16f,
        16777215.0f,
        16777216.0f,
        -16777218.0f,
        123456.79f,
        0.0001f,
        0.00001f,
        std::numeric_limits<float>::quiet_NaN(),
        -std::numeric_limits<float>::quiet_NaN(),
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
    };
    std::vector<float> values(std::begin(named), std::end(named));
    // The counter has 64 bits so that it can pass 0xFFFFFFFF and end the loop; a 32-bit one would
    // wrap around. The step gives 65552 values, and being odd it also varies the low bits, which
    // steps of 65536 would leave at zero.
    for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 65521)
        values.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));

    std::string text;
    for (float value : values) {
        text.clear();
        JsonWriter(text, -1).Float(value);
        // Stops at the first mismatch instead of reporting thousands. The printed bits reproduce
        // the value exactly, which a rounded decimal might not.
        ASSERT_EQ(text, OrderedJson(JsonFloat(value)).dump())
            << "bits " << std::bit_cast<std::uint32_t>(value);
    }
}

// Expects literal text rather than a tree's, because the two number calls differ: Float turns NaN
// and infinity into 0.0, while Double writes null for NaN. The finite doubles show that the sign
// of zero and the exponent form are kept.
TEST(JsonWriter, NonFiniteFloatsAreWrittenAsZeroAndDoublesAsNull) {
    std::string text;
    JsonWriter writer(text, -1);
    writer.BeginArray();
    writer.Float(std::numeric_limits<float>::quiet_NaN());
    writer.Float(-std::numeric_limits<float>::infinity());
    writer.Double(std::numeric_limits<double>::quiet_NaN());
    writer.Double(-0.0);
    writer.Double(1e300);
    writer.EndArray();
    writer.Finish();
    EXPECT_EQ(text, "[0.0,0.0,null,-0.0,1e+300]");
}

struct TextCase {
    const char* name;
    std::string text;
};

TEST(JsonWriter, TextsAreEscapedAsTheTreeDumpsThem) {
    // The NUL is appended by count, since a string built from a plain literal would end before it.
    // The non-ASCII text is spelled out as UTF-8 bytes, independent of the source file's encoding.
    const TextCase cases[] = {
        {"plain", "islandType"},
        {"empty", ""},
        {"quotes", "say \"hi\""},
        {"backslashes", "C:\\farm\\\\"},
        {"short escapes", "\b\f\n\r\t"},
        {"other control characters", std::string("\x01\x1f\x7f", 3) + std::string(1, '\0')},
        {"slash and non-ASCII", "a/b \xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8C\xBE"},
        {"escape at both ends", "\"middle\n"},
    };
    for (const auto& c : cases) {
        for (int indent : {-1, 4}) {
            std::string text;
            JsonWriter writer(text, indent);
            writer.BeginObject();
            // The same text serves as key and as value, so both ways of writing a string are
            // checked for escapes.
            writer.Key(c.text);
            writer.String(c.text);
            writer.EndObject();
            writer.Finish();
            OrderedJson tree = OrderedJson::object();
            tree[c.text] = c.text;
            EXPECT_EQ(text, tree.dump(indent)) << c.name << ", indent " << indent;
        }
    }
}

// Nesting, empty containers at every depth and every kind of value, in each layout; the text
// goes after what the string held, and writing goes on after a Finish.
TEST(JsonWriter, NestedValuesAreLaidOutAsTheTreeDumpsThem) {
    // The calls below must follow this text item by item; a change to one needs the same change in
    // the other.
    const OrderedJson tree = OrderedJson::parse(R"({
        "a": [], "b": {}, "c": [1, [2, {}], {"d": null, "e": []}, [[]]],
        "f": true, "g": false, "h": -9223372036854775808, "i": 9223372036854775807,
        "j": 1.5, "k": "text"
    })");
    // Covers one line, line breaks without indentation and two widths of indentation.
    for (int indent : {-1, 0, 2, 4}) {
        // The writer must add to the string and leave what is already there.
        std::string text = "before ";
        JsonWriter w(text, indent);
        w.BeginObject();
        w.Key("a");
        w.BeginArray();
        w.EndArray();
        w.Key("b");
        w.BeginObject();
        w.EndObject();
        w.Key("c");
        w.BeginArray();
        w.Int(1);
        w.BeginArray();
        w.Int(2);
        w.BeginObject();
        w.EndObject();
        w.EndArray();
        w.BeginObject();
        w.Key("d");
        w.Null();
        w.Key("e");
        w.BeginArray();
        w.EndArray();
        w.EndObject();
        w.BeginArray();
        w.BeginArray();
        w.EndArray();
        // Called while the outer object, the list c and an inner list are still open. The text
        // must come out as if this call were not there.
        w.Finish();
        w.EndArray();
        w.EndArray();
        w.Key("f");
        w.Bool(true);
        w.Key("g");
        w.Bool(false);
        w.Key("h");
        // The two ends of the 64-bit range; negating the lowest value to print its digits would
        // overflow.
        w.Int(std::numeric_limits<std::int64_t>::min());
        w.Key("i");
        w.Int(std::numeric_limits<std::int64_t>::max());
        w.Key("j");
        w.Double(1.5);
        w.Key("k");
        w.String("text");
        w.EndObject();
        w.Finish();
        EXPECT_EQ(text, "before " + tree.dump(indent)) << "indent " << indent;
    }
}

class JsonWriterStoreTest : public testing_support::WorldTest {
protected:
    // A file that cannot be opened gives an empty string, which matches none of the expected
    // texts.
    std::string FileText(const std::string& name) const {
        std::ifstream in(dataDir.path() / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// The store reuses one text buffer for its writes: a short save after a long one holds the
// short save's text only, exactly as the tree would have written it.
TEST_F(JsonWriterStoreTest, EachSavedFileIsTheTreeTextOfItsRecords) {
    // The same store is used for all three writes, so text left over from one would show up in the
    // next.
    Velmora::DataManager store;
    const GameData populated = PopulatedGame();
    const GameData fresh = NewGame();
    ASSERT_TRUE(store.WriteJson<GameData>(populated, false, false, false)) << store.lastError;
    EXPECT_EQ(FileText("GameData.json"), TreeText(std::vector<GameData>{populated}, 4));
    ASSERT_TRUE(store.WriteJson<GameData>(fresh, false, false, false)) << store.lastError;
    EXPECT_EQ(FileText("GameData.json"), TreeText(std::vector<GameData>{fresh}, 4));
    // With the first flag set the record is added after the one already on file instead of
    // replacing it, so the file holds the fresh game and then the populated one.
    ASSERT_TRUE(store.WriteJson<GameData>(populated, true, false, false)) << store.lastError;
    EXPECT_EQ(FileText("GameData.json"), TreeText(std::vector<GameData>{fresh, populated}, 4));
}

}  // namespace
