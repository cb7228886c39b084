/*
 * Loads the saved game and settles whether this run may write over the file. Load reads the text,
 * salvages what it can, adds islands that have no record, and sends trouble down one of two paths:
 * KeepUnreadable moves a file that gave no game out of the way, KeepDamaged copies one that gave
 * part of a game. Saving stays allowed in both when the original has been kept under another name,
 * and is switched off when it could not be.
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
    // Relies on the island types being numbered from 0 without gaps. Records already there are
    // left alone, duplicates included, and a second call adds nothing.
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
    const bool anyOpen = std::any_of(game.islands.begin(), game.islands.end(),
                                     [](const Island& i) { return i.isPurchased; });
    // The loop above has made sure that Island1 has a record, so one is found here; with
    // duplicates the first is opened. This change does not show in the returned list.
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

LoadedGame SavedGameFile::Load() {
    engine::Storage::RemoveLeftoverTemporaries(fileName_);
    std::string text;
    engine::StorageResult read = engine::Storage::Read(fileName_, text);
    // Tested before the general failure, so that a first start may save: the default LoadedGame
    // has no game and allows saving.
    if (read.status == engine::StorageStatus::Missing)
        return {};
    if (!read) {
        engine::Debug::LogError("the saved game " + fileName_ + " cannot be read (" + read.message +
                                "); it is left as it is, and this run plays a new game that is "
                                "not saved");
        return {std::nullopt, false, {}};
    }
    if (text.empty())
        return KeepUnreadable("it is empty");

    std::string error;
    SalvageReport damage;
    std::optional<GameData> game = SalvageGameDataDocument(text, &error, damage);
    if (!game)
        return KeepUnreadable(error);

    // Done before the damage is looked at, so that a salvaged game gets its missing islands too.
    const std::vector<IslandType> added = AddMissingIslands(*game);
    std::string repaired;
    if (!added.empty())
        repaired = "added the missing islands " + IslandList(added);
    // Damage takes precedence: a file with both troubles gives one message, the damage summary
    // followed by "; added the missing islands" and their names. Missing islands alone bring a
    // warning and no copy.
    if (!damage.empty())
        return KeepDamaged(std::move(*game), text,
                           damage.Summary() + (repaired.empty() ? "" : "; " + repaired));
    if (!repaired.empty())
        engine::Debug::LogWarning("the saved game " + fileName_ + " lacked islands: " + repaired);
    return {std::move(game), true, {}};
}

LoadedGame SavedGameFile::KeepUnreadable(const std::string& reason) {
    std::string aside;
    engine::StorageResult moved = engine::Storage::MoveAside(fileName_, "unreadable", &aside);
    if (!moved) {
        engine::Debug::LogError("the saved game " + fileName_ + " could not be read (" + reason +
                                ") nor kept aside (" + moved.message +
                                "); a new game starts and is not saved, so that the file stays");
        return {std::nullopt, false, {}};
    }
    engine::Debug::LogError("the saved game " + fileName_ + " could not be read (" + reason +
                            "); it is kept as " + aside + " and a new game starts");
    return {std::nullopt, true, aside};
}

LoadedGame SavedGameFile::KeepDamaged(GameData game, const std::string& text,
                                      const std::string& damage) {
    std::string aside;
    // The copy is given the text as it was read, not the salvaged game, and is made before the
    // caller has a game to save.
    engine::StorageResult copied = engine::Storage::CopyAside(fileName_, "damaged", text, &aside);
    if (!copied) {
        engine::Debug::LogError("the saved game " + fileName_ + " is damaged (" + damage +
                                "); the rest is loaded, but the original cannot be kept aside (" +
                                copied.message + "), so this run does not save over it");
        return {std::move(game), false, {}};
    }
    engine::Debug::LogError("the saved game " + fileName_ + " is damaged (" + damage +
                            "); the rest is loaded and the original is kept as " + aside);
    return {std::move(game), true, aside};
}

}  // namespace tessel
