#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/storage/Storage.h"
#include "game/core/GameEnums.h"
#include "game/persistence/GameData.h"
#include "game/persistence/GameDataJson.h"

namespace tessel {

// The name the save before the current one is kept under: "GameData.previous.json" for
// "GameData.json".
std::string PreviousSaveOf(const std::string& fileName);

// What reading the saved game at start found.
struct LoadedGame {
    // The game to play; nothing when a new game must start.
    std::optional<GameData> gameData;
    // False when the file on disk must stay exactly as it is, so this run does not save.
    bool savingAllowed = true;
    // The name the damaged or unreadable file was kept under, empty when none was.
    std::string keptAsideAs;
};

// Reads the saved game from its file in the data folder and decides what a damaged one means,
// so that nothing the player earned is lost that could be kept. Each save keeps the one before
// it as "<name>.previous.json" (see PreviousSaveOf):
// - no file: a new game (or the previous save, when only that one is there);
// - a file that cannot be read for a reason other than its content (no permission, a folder,
//   a pipe or a device of that name, an input/output error): reported, left where it is, and a
//   new game plays without saving over it;
// - a file larger than a saved game can be, or of which nothing can be read: moved aside as
//   "<name>.unreadable.json" (numbered when taken) and the previous save loads, else a new game;
//   if it cannot be moved, the new game is not saved;
// - a damaged file (its text hit, bad values, an island stored twice): its original is copied
//   aside as "<name>.damaged.json"; the previous save loads if it is whole and the damage cost
//   something, else what can be read is loaded (see SalvageGameDataDocument); if it cannot be
//   copied, the game plays without saving.
// Whatever was repaired is written back at once, so the next start finds a whole file. A loaded
// game lacking islands gets them added (AddMissingIslands). Each of these cases writes one line
// to the error log.
class SavedGameFile {
public:
    explicit SavedGameFile(std::string fileName)
        : fileName_(std::move(fileName)), previousName_(PreviousSaveOf(fileName_)) {}
    [[nodiscard]] LoadedGame Load();

private:
    struct Reading {
        engine::StorageResult read;
        std::string text;
        std::optional<GameData> game;
        SalvageReport damage;
        std::string error;
    };
    [[nodiscard]] Reading ReadOne(const std::string& name) const;
    LoadedGame Settle(GameData game, const std::string& keptAside, bool writeBack);
    LoadedGame KeepUnreadable(const std::string& reason);
    LoadedGame KeepDamaged(GameData game, const std::string& text, const std::string& damage);

    std::string fileName_;
    std::string previousName_;
};

// Adds a record, as a new game has it, for each island type the game has no record of (in
// ascending order, after the stored ones), and opens Island1 when no island is open. Returns
// the island types added.
std::vector<IslandType> AddMissingIslands(GameData& game);

}  // namespace tessel
