/*
 * Keeps one preference store per world and routes the static Preferences calls to it. Each get,
 * set or delete asks for the store of the current data folder, so a changed folder is noticed at
 * the next call. Sets only change memory; OnPhase commits them at a frame's end once the spacing
 * has passed, and Flush writes them at once.
 */
#include "engine/prefs/Preferences.h"

#include "engine/core/Application.h"
#include "engine/core/World.h"

namespace engine {

OpenPreferences::~OpenPreferences() {
    Close();
}

PrefsStore& OpenPreferences::StoreIn(const std::string& folder) {
    if (!store_ || folder_ != folder) {
        // The old store writes its changes and closes before another opens; references to it end
        // here.
        store_.reset();
        folder_ = folder;
        store_ = std::make_unique<PrefsStore>(folder + "/" + std::string(Preferences::kFileName));
    }
    return *store_;
}

void OpenPreferences::Close() {
    store_.reset();  // writes what changed first
    folder_.clear();
}

void OpenPreferences::Flush() {
    if (!store_)
        return;
    store_->Flush();
    Committed();
}

// Restarts both clocks, so the spacing counts anew after a flush too.
void OpenPreferences::Committed() {
    if (World* world = World::CurrentOrNull())
        lastCommitTime_ = world->time.unscaledTime;
    lastCommitClock_ = std::chrono::steady_clock::now();
}

void OpenPreferences::OnPhase(FramePhase phase) {
    if (phase != FramePhase::EndOfFrame || !store_ || !store_->HasPending())
        return;
    const double spacing = PrefsStore::kCommitSpacingSeconds;
    World* world = World::CurrentOrNull();
    bool due = world != nullptr && world->time.unscaledTime - lastCommitTime_ >= spacing;
    // The steady clock still brings a commit when there is no world or its time stands still.
    due = due || std::chrono::steady_clock::now() - lastCommitClock_ >=
                     std::chrono::duration<double>(spacing);
    if (!due)
        return;
    store_->Commit();
    Committed();
}

PrefsStore& Preferences::Store() {
    return World::Current().System<OpenPreferences>().StoreIn(Application::persistentDataPath());
}

void Preferences::Close() {
    if (World* world = World::CurrentOrNull())
        world->System<OpenPreferences>().Close();
}

void Preferences::Flush() {
    // Without a world or an opened store there is nothing to write, and none is created.
    if (World* world = World::CurrentOrNull()) {
        if (auto* open = world->FindSystem<OpenPreferences>())
            open->Flush();
    }
}

// Types are not converted: a key set as the float 2.0 gives defaultValue here, though HasKey is
// true.
int Preferences::GetInt(std::string_view key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}
float Preferences::GetFloat(std::string_view key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}
std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
bool Preferences::HoldsString(std::string_view key, std::string_view value) {
    return Store().HoldsString(key, value);
}
bool Preferences::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
void Preferences::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}
void Preferences::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}
void Preferences::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}
void Preferences::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
// Also drops sets not yet committed; those made afterwards survive, as the wipe runs first.
void Preferences::DeleteAll() {
    Store().DeleteAll();
}

}  // namespace engine
