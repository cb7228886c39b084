// The saved game's reader on text that was hit where it lies: cut short, a byte changed, stray
// bytes, another encoding, nested without end. What was whole before the damage stays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "game/persistence/GameDataJson.h"

namespace {

using tessel::AreaType;
using tessel::FieldData;
using tessel::FieldShape;
using tessel::GameData;
using tessel::GridData;
using tessel::Island;
using tessel::IslandType;
using tessel::PoolType;
using tessel::SalvageReport;

// A farm as a player has it after a while: seven islands, three of them planted.
GameData PlayedFarm() {
    GameData game;
    for (int t = 0; t < 7; ++t) {
        Island island;
        island.islandType = static_cast<IslandType>(t);
        // The other four islands keep their default contents, so closed and empty ones are written
        // and read as well.
        island.isPurchased = t < 3;
        if (t < 3) {
            island.activatedAreas = {AreaType::Area1, AreaType::Area2};
            for (int p = 0; p < 6; ++p) {
                FieldData piece;
                // The numbers run from 0 to 27 and differ for all 18 pieces, since t stays below
                // the step of 5. KeepsWhatCame looks pieces up by value, and two equal ones could
                // hide the loss of one.
                piece.shape = static_cast<FieldShape>((p * 5 + t) % 34);
                piece.plantType = static_cast<PoolType>((p + t) % 15);
                // Multiples of 1.25 and of 0.5 are exact in a float at this size, which suits the
                // comparisons with == further down.
                piece.position = {1.25f * static_cast<float>(p), 0.0f,
                                  -3.5f + static_cast<float>(t)};
                piece.locatedCellCoords = {static_cast<float>(p + 2), static_cast<float>(t + 4)};
                island.locatedFields.push_back(piece);
                GridData cell;
                cell.coords = piece.locatedCellCoords;
                island.filledGrids.push_back(cell);
            }
            island.purchasedButton.push_back({PoolType::Corn});
            island.upgradeData.lengthLevel = t + 1;
            island.upgradeData.speedLevel = 2;
            // Slot 1 is left out, so a slot's number differs from its place in the list.
            island.fieldSlots.push_back({0, FieldShape::Hexa, PoolType::Tomato});
            island.fieldSlots.push_back({2, FieldShape::I1, PoolType::Wheat});
        }
        game.islands.push_back(island);
    }
    return game;
}

std::vector<std::size_t> Occurrences(const std::string& text, const std::string& what) {
    std::vector<std::size_t> at;
    // Positions come back in ascending order, which lets the caller match the n-th one with the
    // n-th island or piece.
    for (std::size_t i = text.find(what); i != std::string::npos; i = text.find(what, i + 1))
        at.push_back(i);
    return at;
}

// Drops the error text, for tests that judge by the farm and the report. An empty result means
// that no game could be read at all.
std::optional<GameData> Salvage(const std::string& text, SalvageReport& report) {
    std::string error;
    return tessel::SalvageGameDataDocument(text, &error, report);
}

// Whether the salvaged farm has every island (its type and whether it is open), and every piece
// except those of the hit island whose text lies after the byte that was hit.
bool KeepsWhatCame(const GameData& original, const std::string& text, std::size_t hit,
                   const GameData& salvaged) {
    // `text` is the undamaged document, so its markers are intact. The damage replaces one byte
    // and adds none, so `hit` is the same position in both texts.
    const std::vector<std::size_t> islandsAt = Occurrences(text, "\"islandType\"");
    const std::vector<std::size_t> piecesAt = Occurrences(text, "\"locatedCellCoords\"");
    // Runs on across the islands, as piecesAt does: with 6 pieces to a planted island, the first
    // piece of the second one is number 6.
    std::size_t piece = 0;
    for (std::size_t i = 0; i < original.islands.size(); ++i) {
        const Island& want = original.islands[i];
        auto found = std::find_if(salvaged.islands.begin(), salvaged.islands.end(),
                                  [&](const Island& s) { return s.islandType == want.islandType; });
        if (found == salvaged.islands.end() || found->isPurchased != want.isPurchased)
            return false;
        const std::size_t end = i + 1 < islandsAt.size() ? islandsAt[i + 1] : text.size();
        // An island reaches from its own islandType key to the next one's, the last to the end of
        // the text. The first also takes the bytes before its key, so a hit there still belongs to
        // an island.
        const bool hitIsland = hit < end && (i == 0 || hit >= islandsAt[i]);
        for (const FieldData& field : want.locatedFields) {
            // A piece's text ends with the two closing braces after its cell coordinates.
            const std::size_t pieceEnd = text.find('}', text.find('}', piecesAt[piece++]) + 1);
            // A piece that closes before the hit must have survived; the one that was hit and
            // those after it in the same island may be missing. `piece` has already moved on
            // above, so skipping here keeps the later pieces in step.
            const bool exempt = hitIsland && pieceEnd >= hit;
            if (exempt)
                continue;
            if (std::find(found->locatedFields.begin(), found->locatedFields.end(), field) ==
                found->locatedFields.end())
                return false;
        }
    }
    return true;
}

TEST(DamagedText, CutShortByAByteKeepsTheWholeFarm) {
    const GameData farm = PlayedFarm();
    const std::string text = tessel::WriteGameDataDocument(farm);
    for (std::size_t cut : {std::size_t{1}, std::size_t{2}, std::size_t{3}}) {
        SalvageReport report;
        std::optional<GameData> game = Salvage(text.substr(0, text.size() - cut), report);
        ASSERT_TRUE(game.has_value()) << cut;
        // Compares everything, slots and upgrade levels included, so the missing end has to be
        // made up for without giving up any of the last island.
        EXPECT_EQ(*game, farm) << "cut by " << cut << ": " << report.Summary();
    }
}

TEST(DamagedText, OfThreeHundredChangedBytesAtLeast285KeepEveryIslandAndThePiecesBefore) {
    const GameData farm = PlayedFarm();
    const std::string text = tessel::WriteGameDataDocument(farm);
    // A fixed seed makes every run with the same standard library damage the same bytes, so a
    // failure can be repeated.
    std::mt19937 random(20270102);
    // Both bounds of the distribution are included, hence the size less one.
    std::uniform_int_distribution<std::size_t> where(0, text.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    int kept = 0;
    std::vector<std::string> lost;
    for (int trial = 0; trial < 300; ++trial) {
        std::string damaged = text;
        const std::size_t at = where(random);
        char replacement;
        // Drawn again while it equals the byte already there, since such a trial would damage
        // nothing.
        do {
            replacement = static_cast<char>(byte(random));
        } while (replacement == text[at]);
        damaged[at] = replacement;
        SalvageReport report;
        std::optional<GameData> game = Salvage(damaged, report);
        // Reading nothing at all counts as a loss, just like a farm with a gap.
        if (game && KeepsWhatCame(farm, text, at, *game)) {
            ++kept;
        } else if (lost.size() < 20) {
            // The new byte is printed as a number because it may be unprintable, and through
            // unsigned char so that 0xff shows as 255 and not as -1.
            lost.push_back("byte " + std::to_string(at) + " ('" + std::string(1, text[at]) +
                           "' to " + std::to_string(static_cast<unsigned char>(replacement)) +
                           "): " + (game ? report.Summary() : "nothing read"));
        }
    }
    std::string shown;
    for (const std::string& line : lost)
        shown += line + "\n";
    RecordProperty("kept", kept);
    // 285 of 300 is 95%, so up to 15 trials may lose more than the hit excuses.
    EXPECT_GE(kept, 285) << shown;
    std::printf("kept %d of 300\n%s", kept, shown.c_str());
}

TEST(DamagedText, StrayBytesOtherEncodingsAndDeepNestingReadWhatIsThere) {
    const GameData farm = PlayedFarm();
    const std::string text = tessel::WriteGameDataDocument(farm);
    std::string utf16;
    utf16 += "\xff\xfe";
    // A zero after each byte gives little-endian UTF-16, matching the mark ff fe in front. This
    // holds while the text is plain ASCII.
    for (char c : text) {
        utf16 += c;
        utf16 += '\0';
    }
    std::string withNul = text;
    // The string carries its own length, so the NUL is one more byte inside it and does not end
    // the text.
    withNul.insert(text.find("\"shape\""), 1, '\0');
    std::string nan = text;
    // The key with its quotes, colon and space is 5 characters long, so x is where the first
    // piece's number starts. It is replaced up to the comma, which leaves the rest of the position
    // as it was.
    const std::size_t x = nan.find("\"x\": ", nan.find("\"position\"")) + 5;
    nan.replace(x, nan.find(',', x) - x, "NaN");
    std::string deep = text;
    // The brackets are balanced and sit under a key of their own in the first island. A reader
    // that calls itself once per level would go 60,000 calls deep here.
    deep.insert(deep.find("\"activatedAreas\""), "\"extra\": " + std::string(60000, '[') +
                                                     std::string(60000, ']') + ",\n" +
                                                     std::string(20, ' '));
    struct Case {
        const char* label;
        std::string text;
        std::size_t piecesLost;
    } cases[] = {
        {"trailing bytes", text + "}}garbage", 0},
        {"UTF-16 with its byte order mark", utf16, 0},
        {"a NUL byte", withNul, 0},
        {"NaN for a position", nan, 1},
        {"60,000 nested brackets in an island", deep, 0},
    };
    for (const Case& c : cases) {
        SalvageReport report;
        std::string error;
        std::optional<GameData> game = tessel::SalvageGameDataDocument(c.text, &error, report);
        ASSERT_TRUE(game.has_value()) << c.label << ": " << error;
        // Damage has to be reported even where no piece was lost.
        EXPECT_FALSE(report.empty()) << c.label;
        std::size_t pieces = 0;
        std::size_t want = 0;
        for (const Island& island : game->islands)
            pieces += island.locatedFields.size();
        for (const Island& island : farm.islands)
            want += island.locatedFields.size();
        EXPECT_EQ(game->islands.size(), farm.islands.size()) << c.label;
        // With NaN for one position, 17 of the 18 pieces are left, and 17 + 1 gives 18 again. In
        // the other cases all 18 must be there.
        EXPECT_EQ(pieces + c.piecesLost, want) << c.label << ": " << report.Summary();
        // The summary has to stay short however large the damage is; a note for each of the 60,000
        // brackets would go far beyond this.
        EXPECT_LT(report.Summary().size(), 2000u) << c.label;
    }
}

}  // namespace
