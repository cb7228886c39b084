/*
 * Loads the saved game at start and settles what to play when the file is missing, unreadable or
 * damaged. ReadOne turns one file into a Reading without judging it; Load picks the outcome from
 * the storage status first and the damage second. KeepUnreadable and KeepDamaged put the bad
 * file's content aside before anything may be written in its place, and Settle completes whichever
 * game was chosen. Where the content cannot be kept, savingAllowed is false, and the caller must
 * honour it or the only copy is overwritten.
 */
#include "game/persistence/SavedGameFile.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/storage/Storage.h"
#include "game/persistence/GameDataJson.h"

namespace tessel {

namespace {

std::string IslandList(const std::vector<IslandType>& types) {
    std::string text;
    for (IslandType type : types)
        text += (text.empty() ? "" : ", ") + std::string(EnumName(type));
    return text;
}

}  // namespace

std::vector<IslandType> AddMissingIslands(GameData& game) {
    std::vector<IslandType> added;
    // Walks the enum by number, which relies on its values running from 0 without gaps.
    for (int value = 0; value < EnumCount<IslandType>(); ++value) {
        const auto type = static_cast<IslandType>(value);
        const bool present = std::any_of(game.islands.begin(), game.islands.end(),
                                         [&](const Island& i) { return i.islandType == type; });
        if (present)
            continue;
        Island island;
        island.islandType = type;
        game.islands.push_back(std::move(island));
        added.push_back(type);
    }
    // Checked after the missing islands are added, so an Island1 record exists by now even if the
    // game came with no islands. If another island is already open, a closed Island1 stays closed.
    const bool anyOpen = std::any_of(game.islands.begin(), game.islands.end(),
                                     [](const Island& i) { return i.isPurchased; });
    if (!anyOpen) {
        for (Island& island : game.islands) {
            if (island.islandType == IslandType::Island1) {
                island.isPurchased = true;
                break;
            }
        }
    }
    return added;
}

std::string PreviousSaveOf(const std::string& fileName) {
    const auto dot = fileName.find_last_of('.');
    // A dot at the very start belongs to the name and begins no extension: ".save" becomes
    // ".save.previous", while "a.b.json" becomes "a.b.previous.json".
    if (dot == std::string::npos || dot == 0)
        return fileName + ".previous";
    return fileName.substr(0, dot) + ".previous" + fileName.substr(dot);
}

namespace {

// How much an island record holds: the one with more wins when a type is stored twice.
std::size_t Content(const Island& island) {
    // Counts list entries, plus one for each upgrade above level 0 and one for being open. An open
    // island with 3 located fields, 2 slots and lengthLevel 4 scores 3 + 2 + 1 + 1 = 7; the height
    // of the level does not matter.
    return island.locatedFields.size() + island.activatedAreas.size() + island.filledGrids.size() +
           island.purchasedButton.size() + island.fieldSlots.size() +
           static_cast<std::size_t>(island.upgradeData.lengthLevel > 0) +
           static_cast<std::size_t>(island.upgradeData.speedLevel > 0) +
           static_cast<std::size_t>(island.isPurchased);
}

// Keeps one record per island type, the one holding the most (the first of equals), in the
// stored order; notes each record left out.
void DropDuplicateIslands(GameData& game, SalvageReport& report) {
    std::vector<Island> kept;
    for (std::size_t i = 0; i < game.islands.size(); ++i) {
        Island& island = game.islands[i];
        auto same = std::find_if(kept.begin(), kept.end(), [&](const Island& k) {
            return k.islandType == island.islandType;
        });
        if (same == kept.end()) {
            kept.push_back(std::move(island));
            continue;
        }
        // Noted even though the text itself may be well-formed, so that Load treats the file as
        // damaged and keeps a copy of it.
        report.Skip("name[0].islands[" + std::to_string(i) + "] (a second record of " +
                    std::string(EnumName(island.islandType)) +
                    "; the one that holds more is kept)");
        // The richer record takes over the slot of the first one, so the order holds: Island1
        // scoring 2, another island, then Island1 scoring 5 leaves the 5 in first place.
        if (Content(island) > Content(*same))
            *same = std::move(island);
    }
    game.islands = std::move(kept);
}

}  // namespace

SavedGameFile::Reading SavedGameFile::ReadOne(const std::string& name) const {
    Reading reading;
    reading.read = engine::Storage::Read(name, reading.text, kMaxSavedGameBytes);
    // No error text is set here; callers tell this case by `read`, whose status and message say
    // what went wrong.
    if (!reading.read)
        return reading;
    // An empty file is a successful read, so it gets its own reason here and leaves `game` unset,
    // like a text that yields nothing.
    if (reading.text.empty()) {
        reading.error = "it is empty";
        return reading;
    }
    reading.game = SalvageGameDataDocument(reading.text, &reading.error, reading.damage);
    if (reading.game)
        DropDuplicateIslands(*reading.game, reading.damage);
    return reading;
}

LoadedGame SavedGameFile::Load() {
    engine::Storage::RemoveLeftoverTemporaries(fileName_);
    engine::Storage::RemoveLeftoverTemporaries(previousName_);
    Reading current = ReadOne(fileName_);
    const engine::StorageStatus status = current.read.status;
    if (status == engine::StorageStatus::Missing) {
        // Cut off between keeping the previous save and putting the new one in place, where the
        // file system cannot link: the previous save is the game.
        Reading previous = ReadOne(previousName_);
        // Only a whole previous save is taken here; a damaged one is left untouched and a new game
        // starts, with saving allowed.
        if (previous.game && previous.damage.empty()) {
            engine::Debug::LogWarning("the saved game " + fileName_ +
                                      " is missing; the one before it, " + previousName_ +
                                      ", is loaded");
            // Written back so that the next start finds the main file again.
            return Settle(std::move(*previous.game), "", true);
        }
        return {};
    }
    // Tested before the general failure below, because this one concerns the file's content: the
    // file is moved aside, not left in place. The part of the message after its last ": " serves
    // as the reason.
    if (status == engine::StorageStatus::TooLarge)
        return KeepUnreadable(current.read.message.substr(current.read.message.rfind(": ") + 2));
    if (!current.read) {
        engine::Debug::LogError("the saved game " + fileName_ + " cannot be read (" +
                                current.read.message +
                                "); it is left as it is, and this run plays a new game that is "
                                "not saved");
        return {std::nullopt, false, {}};
    }
    // A whole file needs no write-back. Islands added by Settle are then only in memory until the
    // game next saves.
    if (current.game && current.damage.empty())
        return Settle(std::move(*current.game), "", false);

    // Damaged. Where the damage cost nothing (a changed byte between values), what was read is
    // the game; otherwise the save before it, if that one is whole.
    const bool lostNothing = current.game && current.damage.skipped.empty() &&
                             current.damage.clamped.empty() && current.damage.moreSkipped == 0;
    // When damage cost nothing, the current file is preferred, since the previous save is older
    // and would lose progress.
    if (!lostNothing) {
        Reading previous = ReadOne(previousName_);
        if (previous.game && previous.damage.empty()) {
            const std::string damage = current.game ? current.damage.Summary() : current.error;
            // The game comes from the previous save but the text from the current file, so the
            // copy put aside is the damaged original.
            return KeepDamaged(
                std::move(*previous.game), current.text,
                damage + "; the save before it, " + previousName_ + ", is loaded instead");
        }
    }
    // The previous save has just been found missing or not whole, so this normally ends in a new
    // game; the look at it inside KeepUnreadable matters for the too-large case.
    if (!current.game)
        return KeepUnreadable(current.error);
    return KeepDamaged(std::move(*current.game), current.text,
                       current.damage.Summary() + "; the rest is loaded");
}

LoadedGame SavedGameFile::Settle(GameData game, const std::string& keptAside, bool writeBack) {
    // Done before the write-back below, so the repaired file already contains the added islands.
    const std::vector<IslandType> added = AddMissingIslands(game);
    if (!added.empty())
        engine::Debug::LogWarning("the saved game " + fileName_ +
                                  " lacked islands: added the missing islands " +
                                  IslandList(added));
    LoadedGame loaded{std::move(game), true, keptAside};
    if (writeBack) {
        // Written back at once, so that the damage is noted (and a copy kept) only once.
        engine::StorageResult written =
            engine::Storage::Write(fileName_, WriteGameDataDocument(*loaded.gameData));
        // A failed write does not cost the player the loaded game: it is still returned, with
        // saving allowed.
        if (!written)
            engine::Debug::LogError("the repaired saved game cannot be written back (" +
                                    written.message + "); the game tries again when it saves");
    }
    return loaded;
}

LoadedGame SavedGameFile::KeepUnreadable(const std::string& reason) {
    std::string aside;
    // Moving comes first because it frees the file's name. If it fails, the file is still in
    // place, and saving is turned off so that a new game does not replace it.
    engine::StorageResult moved = engine::Storage::MoveAside(fileName_, "unreadable", &aside);
    if (!moved) {
        engine::Debug::LogError("the saved game " + fileName_ + " could not be read (" + reason +
                                ") nor kept aside (" + moved.message +
                                "); a new game starts and is not saved, so that the file stays");
        return {std::nullopt, false, {}};
    }
    Reading previous = ReadOne(previousName_);
    if (previous.game && previous.damage.empty()) {
        engine::Debug::LogError("the saved game " + fileName_ + " could not be read (" + reason +
                                "); it is kept as " + aside + " and the save before it, " +
                                previousName_ + ", is loaded");
        return Settle(std::move(*previous.game), aside, true);
    }
    engine::Debug::LogError("the saved game " + fileName_ + " could not be read (" + reason +
                            "); it is kept as " + aside + " and a new game starts");
    // Saving is allowed because the unreadable file now lies under its new name.
    return {std::nullopt, true, aside};
}

LoadedGame SavedGameFile::KeepDamaged(GameData game, const std::string& text,
                                      const std::string& damage) {
    std::string aside;
    // Copied, not moved, from the text already read: the damaged file stays in place until Settle
    // writes the repaired game, so a stop in between still leaves something to load.
    engine::StorageResult copied = engine::Storage::CopyAside(fileName_, "damaged", text, &aside);
    if (!copied) {
        engine::Debug::LogError("the saved game " + fileName_ + " is damaged (" + damage +
                                "), but the original cannot be kept aside (" + copied.message +
                                "), so this run does not save over it");
        // Both steps are needed to leave the file alone: no write-back now, and savingAllowed
        // cleared afterwards, because Settle sets it to true.
        LoadedGame loaded = Settle(std::move(game), "", false);
        loaded.savingAllowed = false;
        return loaded;
    }
    engine::Debug::LogError("the saved game " + fileName_ + " is damaged (" + damage +
                            "); the original is kept as " + aside);
    return Settle(std::move(game), aside, true);
}

}  // namespace tessel
