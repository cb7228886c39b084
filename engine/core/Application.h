#pragma once

#include <functional>
#include <string>

namespace engine {

// The running program as the game sees it.
struct Application {
    // Folder for saved games and preferences: `--data-dir`, else $XDG_DATA_HOME/tessel-isles,
    // else ~/.local/share/tessel-isles. Created on first use.
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    static std::string DefaultDataPath();

    // Opens a web page; only http and https addresses are passed on. Returns whether it was.
    static bool OpenURL(const std::string& url);
    // The window backend installs the real opener; headless runs just record the address.
    static void SetUrlOpener(std::function<void(const std::string&)> opener);
    static const std::string& lastOpenedUrl();

    // Two-letter device language, "en" unless the environment says otherwise.
    static std::string systemLanguage();

    static bool isHeadless();
    static void SetHeadless(bool headless);
    static void Quit();
    static bool quitRequested();
    static void ClearQuit();
    static const char* version();
};

}  // namespace engine
