/*
 * Turns the two price list texts into records. Both readers cut the text at "-", let ReadEntry
 * split each piece into a lower-case name and its arguments, and then match the name to an island
 * or a plant. An entry that does not match is dropped without a message and the rest are still
 * read. Since "-" ends an entry, a price cannot carry a minus sign.
 */
#include "game/tuning/PriceLists.h"

#include <optional>
#include <string>

#include "game/framework/StringExt.h"

namespace tessel {

namespace {

using Velmora::StringExt;

struct Entry {
    std::string name;
    std::vector<std::string> arguments;
};

// Lower case; the name is the text before the first "("; the arguments are what remains once
// every "name(" and every ")" are taken out, cut at ",". Nothing is trimmed.
Entry ReadEntry(std::string_view rawEntry) {
    Entry entry;
    std::string text = StringExt::ToLower(rawEntry);
    std::size_t open = text.find('(');
    entry.name = open == std::string::npos ? text : text.substr(0, open);
    // "A1(E2,50,.9)" becomes "a1(e2,50,.9)", loses "a1(" and then ")", and is cut into "e2", "50"
    // and ".9". An entry without "(" is all name, and that same text stays as its arguments.
    std::string arguments = StringExt::RemoveAll(text, entry.name + "(");
    arguments = StringExt::RemoveAll(arguments, ")");
    entry.arguments = StringExt::Split(arguments, ",");
    return entry;
}

// "<letter><number>" with the number from 1 to `count`, nothing else.
std::optional<int> NumberedName(std::string_view text, char letter, int count) {
    if (text.size() < 2 || text.size() > 3 || text[0] != letter)
        return std::nullopt;
    // A leading zero is refused, so "e0" and "e01" name nothing while "e10" does.
    if (text[1] < '1' || text[1] > '9')
        return std::nullopt;
    int number = text[1] - '0';
    if (text.size() == 3) {
        if (text[2] < '0' || text[2] > '9')
            return std::nullopt;
        number = number * 10 + (text[2] - '0');
    }
    if (number > count)
        return std::nullopt;
    return number;
}

bool AllDigits(std::string_view text) {
    if (text.empty())
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

std::optional<PoolType> PlantNamed(std::string_view name) {
    if (AllDigits(name)) {
        int value = 0;
        for (char c : name) {
            value = value * 10 + (c - '0');
            // Checked after every digit, so a long run of digits stops here before the int can
            // overflow.
            if (value >= EnumCount<PoolType>())
                return std::nullopt;  // no such plant kind
        }
        return static_cast<PoolType>(value);
    }
    for (int value = 0; value < EnumCount<PoolType>(); ++value) {
        auto plant = static_cast<PoolType>(value);
        // The name must already be in lower case, as ReadEntry leaves it.
        if (StringExt::ToLower(EnumName(plant)) == name)
            return plant;
    }
    return std::nullopt;
}

}  // namespace

std::vector<IslandExpandData> GetIslandPriceDatas(std::string_view text) {
    std::vector<IslandExpandData> result;
    for (const std::string& raw : StringExt::Split(text, "-")) {
        Entry entry = ReadEntry(raw);
        auto island = NumberedName(entry.name, 'a', EnumCount<IslandType>());
        if (!island)
            continue;
        auto area = NumberedName(entry.arguments[0], 'e', 10);
        if (!area)
            continue;
        if (entry.arguments.size() < 2)
            continue;  // no price given

        IslandExpandData data;
        // Islands are numbered from 0 and areas are cast as written: "a2" gives island value 1,
        // "e2" gives area value 2.
        data.islandType = static_cast<IslandType>(*island - 1);
        data.areaType = static_cast<AreaType>(*area);
        data.expandPrice = StringExt::GetNumericPart(entry.arguments[1]);
        if (entry.arguments.size() >= 3) {
            data.areaIncomeMultiplier =
                StringExt::ParseInvariantFloat(entry.arguments[2]).value_or(1.0f);
        }
        // Overrides whatever price was written, but an entry with no price at all has already been
        // skipped above.
        if (data.areaType == AreaType::Area1)
            data.expandPrice = 0;
        result.push_back(data);
    }
    return result;
}

std::vector<PlantTradeData> GetPlantDatas(std::string_view text) {
    std::vector<PlantTradeData> result;
    for (const std::string& raw : StringExt::Split(text, "-")) {
        Entry entry = ReadEntry(raw);
        auto plant = PlantNamed(entry.name);
        if (!plant)
            continue;

        PlantTradeData data;
        data.plantType = *plant;
        // The letter decides, not the position, so "p15,s3" reads like "s3,p15"; if a letter comes
        // twice, the later one wins.
        for (const std::string& argument : entry.arguments) {
            std::string letters = StringExt::GetAlphabetPart(argument);
            if (letters == "s") {
                data.sellPrice = StringExt::GetNumericPart(argument);
            } else if (letters == "p") {
                data.purchasePrice = StringExt::GetNumericPart(argument);
            }
        }
        // A plant listed twice gives two records; nothing is merged here.
        result.push_back(data);
    }
    return result;
}

}  // namespace tessel
