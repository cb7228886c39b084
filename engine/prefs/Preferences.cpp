#include "engine/prefs/Preferences.h"

#include <memory>

#include "engine/core/Application.h"

namespace engine {

namespace {
std::unique_ptr<PrefsStore>& Current() {
    static std::unique_ptr<PrefsStore> store;
    return store;
}
std::string& CurrentFolder() {
    static std::string folder;
    return folder;
}
}  // namespace

PrefsStore& Preferences::Store() {
    const std::string& folder = Application::persistentDataPath();
    std::unique_ptr<PrefsStore>& store = Current();
    if (!store || CurrentFolder() != folder) {
        store.reset();
        CurrentFolder() = folder;
        store = std::make_unique<PrefsStore>(folder + "/" + std::string(kFileName));
    }
    return *store;
}

void Preferences::Close() {
    Current().reset();
    CurrentFolder().clear();
}

int Preferences::GetInt(std::string_view key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}
float Preferences::GetFloat(std::string_view key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}
std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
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
void Preferences::DeleteAll() {
    Store().DeleteAll();
}

}  // namespace engine
