#pragma once

#include <string>
#include <string_view>

#include "engine/prefs/PrefsStore.h"

namespace engine {

// The game's preference store: the file "prefs.db" in the data folder
// (Application::persistentDataPath()). It is opened on first use and opened again when the data
// folder changes.
struct Preferences {
    static constexpr std::string_view kFileName = "prefs.db";

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // The open store (opening it if needed).
    static PrefsStore& Store();
    // Closes the file; the next call opens it again and reads what it holds.
    static void Close();
};

}  // namespace engine
