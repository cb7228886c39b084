#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/core/GameEnums.h"
#include "game/persistence/GameData.h"

namespace tessel {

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
// so that nothing the player earned is lost that could be kept:
// - no file: a new game;
// - a file that cannot be read for a reason other than its content (no permission, a folder of
//   that name, an input/output error): reported, left where it is, and a new game plays without
//   saving over it;
// - a file that is not JSON or not the saved game's shape: moved aside as
//   "<name>.unreadable.json" (numbered when taken) and a new game starts; if it cannot be moved,
//   the new game is not saved;
// - a file with bad values: what can be read is loaded (see SalvageGameDataDocument) and the
//   original is copied aside as "<name>.damaged.json" before anything can rewrite it; if it
//   cannot be copied, the salvaged game plays without saving.
// A loaded game lacking islands gets them added (AddMissingIslands). Each of these cases writes
// one line to the error log.
class SavedGameFile {
public:
    explicit SavedGameFile(std::string fileName) : fileName_(std::move(fileName)) {}
    LoadedGame Load();

private:
    LoadedGame KeepUnreadable(const std::string& reason);
    LoadedGame KeepDamaged(GameData game, const std::string& text, const std::string& damage);

    std::string fileName_;
};

// Adds a record, as a new game has it, for each island type the game has no record of (in
// ascending order, after the stored ones), and opens Island1 when no island is open. Returns
// the island types added.
std::vector<IslandType> AddMissingIslands(GameData& game);

}  // namespace tessel
