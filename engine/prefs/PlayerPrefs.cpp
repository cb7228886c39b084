/*
 * Forwards preference calls to one PrefsStore shared by the whole process, opened on first use in
 * the persistent data folder.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <memory>

#include "engine/core/Application.h"

namespace engine {

namespace {
// A function-local static is built on first call, so use during static initialization finds it
// ready.
std::unique_ptr<PrefsStore>& Current() {
    static std::unique_ptr<PrefsStore> store;
    return store;
}
std::string& CurrentFolder() {
    static std::string folder;
    return folder;
}
}  // namespace

// The folder is compared on each call, so a changed data path takes effect at the next read or
// write.
PrefsStore& PlayerPrefs::Store() {
    const std::string& folder = Application::persistentDataPath();
    std::unique_ptr<PrefsStore>& store = Current();
    if (!store || CurrentFolder() != folder) {
        // The old store closes its file before the new one opens.
        store.reset();
        CurrentFolder() = folder;
        store = std::make_unique<PrefsStore>(folder + "/" + std::string(kFileName));
    }
    return *store;
}

// References obtained from Store() dangle after this; the next call opens the file again.
void PlayerPrefs::Close() {
    Current().reset();
    CurrentFolder().clear();
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
void PlayerPrefs::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    Store().DeleteAll();
}

}  // namespace engine
