#pragma once

#include <string_view>

namespace Velmora {

// The framework's shared constants: scene and resource names, preference keys, shared texts.
struct OrrinUtil {
    // Scenes and resource folders.
    static constexpr std::string_view MAIN_SCENE = "Main";
    static constexpr std::string_view SCRIPTABLE_MANAGERS_PATH = "ScriptableManagers";
    static constexpr std::string_view LEVELS_FOLDER = "Levels";
    static constexpr std::string_view LEVEL_FILE_PREFIX = "Level ";
    // The folder and the file prefix joined by the path separator; the level number follows.
    static constexpr std::string_view LEVELS_PATH = "Levels/Level ";

    // Preference keys.
    static constexpr std::string_view LEVEL = "Level";
    static constexpr std::string_view MONEY = "Money";
    static constexpr std::string_view SOUND = "Sound";
    static constexpr std::string_view MUSIC = "Music";
    static constexpr std::string_view VIBRATION = "Vibration";
    static constexpr std::string_view FIRST_OFFER_ACTIVATED = "FirstOfferActivated";
    static constexpr std::string_view TUTORIAL = "Tutorial";
    static constexpr std::string_view TUTORIAL_LESSON = "TutorialLesson";
    static constexpr std::string_view TUTORIAL_PIECES_GIVEN = "TutorialPiecesGiven";
    static constexpr std::string_view LAST_ACTIVE_ISLAND = "LastActiveIsland";
    static constexpr std::string_view OFFER_PANEL_INDEX = "OfferPanelIndex";
    static constexpr std::string_view OFFLINE_EARN_TIME = "OfflineEarnTime";
    static constexpr std::string_view SPECIFIC_FIELD_BUTTON_INDEX = "SpecificFieldButtonIndex";
    // Pieces placed toward the next level (kept so that short sessions add up).
    static constexpr std::string_view PLACED_TILE_COUNT = "PlacedTileCount";

    // Toast texts.
    static constexpr std::string_view NOT_ENOUGH_MONEY = "Not enough money";
    static constexpr std::string_view STORAGE_FULL = "Storage is full";
    static constexpr std::string_view MAX_LEVEL = "Max level";

    // Label pieces.
    static constexpr std::string_view LV_DOT = "Lv.";
    static constexpr std::string_view LV_SPACE = "Lv ";
    static constexpr std::string_view UPGRADE = "UPGRADE ";

    // Files.
    static constexpr std::string_view JSON_EXTENSION = ".json";
};

}  // namespace Velmora
