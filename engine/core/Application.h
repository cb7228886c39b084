#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Multicast.h"
#include "engine/core/WorldSystem.h"

namespace engine {

// What the current world knows of the running program: its name and data folder, the web
// address opener, headless or windowed, whether it was asked to quit.
class ApplicationState : public WorldSystem {
public:
    std::string name;
    std::string dataPath;
    bool dataPathReady = false;
    std::function<void(const std::string&)> opener;
    std::string lastUrl;
    bool headless = true;
    bool quit = false;
    bool paused = false;
    Multicast<bool> pauseChanged;
};

// The running program as the game sees it (the current world's ApplicationState).
struct Application {
    // The program's name, which names its data folder; the program sets it at start-up.
    static void SetName(std::string name);
    static const std::string& name();

    // Folder for saved games and preferences: the one set (`--data-dir`), else
    // DefaultDataPath(name()). Created on first use.
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    // $XDG_DATA_HOME/<appName>, else ~/.local/share/<appName>.
    static std::string DefaultDataPath(std::string_view appName);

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

    // The program was put out of sight (a phone's home button, a browser tab left) and comes
    // back: play stops while it is away. SetPaused tells pauseChanged() only on a change; its
    // handlers run at once, before the program stops, so what they write is kept.
    static void SetPaused(bool paused);
    static bool isPaused();
    static Multicast<bool>& pauseChanged();
};

}  // namespace engine
