#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/WorldSystem.h"
#include "engine/prefs/PrefsStore.h"

namespace engine {

// One world's open preference file; it closes with the world. What changed is committed at the
// end of a frame once PrefsStore::kCommitSpacingSeconds have passed since the last commit (of
// game time without its scale, or of the clock, whichever comes first), and at once when the
// program goes to the background, the scene is unloaded or the world ends.
class OpenPreferences : public WorldSystem {
public:
    ~OpenPreferences() override;
    // The store in `folder`, opening it (and closing one elsewhere) if needed.
    PrefsStore& StoreIn(const std::string& folder);
    void Close();
    // Writes what changed and waits until it is in the file.
    void Flush();

    void OnPhase(FramePhase phase) override;
    SystemOrder Order() const override { return SystemOrder::Saves; }
    void OnSceneUnload() override { Flush(); }
    void OnApplicationPause() override { Flush(); }

private:
    void Committed();

    std::unique_ptr<PrefsStore> store_;
    std::string folder_;
    double lastCommitTime_ = 0.0;
    std::chrono::steady_clock::time_point lastCommitClock_ = std::chrono::steady_clock::now();
};

// The current world's preference store: the file "prefs.db" in the data folder
// (Application::persistentDataPath()). It is opened on first use and opened again when the data
// folder changes.
struct Preferences {
    static constexpr std::string_view kFileName = "prefs.db";

    [[nodiscard]] static int GetInt(std::string_view key, int defaultValue = 0);
    [[nodiscard]] static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    [[nodiscard]] static std::string GetString(std::string_view key,
                                               std::string_view defaultValue = {});
    // Whether the key holds exactly this text (asked without copying it).
    [[nodiscard]] static bool HoldsString(std::string_view key, std::string_view value);
    [[nodiscard]] static bool HasKey(std::string_view key);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // The open store (opening it if needed).
    static PrefsStore& Store();
    // Closes the file; the next call opens it again and reads what it holds.
    static void Close();
    // Commits what changed and waits until it is in the file (a closing program, a test).
    static void Flush();
};

}  // namespace engine
