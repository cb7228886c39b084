/*
 * Keeps the program-wide settings and requests in the current world's ApplicationState, which
 * nearly all of these static functions read or write. It also works out the data folder, lets only
 * web addresses through to the opener and derives the language from the environment. Quitting is
 * only a flag to be polled, while a pause change is announced at once to handlers and then to the
 * world.
 */
#include "engine/core/Application.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Looked up on each call rather than cached, so the answer follows whichever world is current.
ApplicationState& State() {
    return World::Current().System<ApplicationState>();
}
}  // namespace

void Application::SetName(std::string name) {
    State().name = std::move(name);
}

const std::string& Application::name() {
    return State().name;
}

// The platform's root wins, then XDG_DATA_HOME if absolute, then HOME, then the working directory.
// With only HOME=/home/me set, "demo" gives /home/me/.local/share/demo.
std::string Application::DefaultDataPath(std::string_view appName) {
    std::string folder = appName.empty() ? std::string("untitled") : std::string(appName);
    if (std::string root = platform::DataRoot(); !root.empty())
        return root + "/" + folder;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/')
        return std::string(xdg) + "/" + folder;
    const char* home = std::getenv("HOME");
    std::string base = home != nullptr && home[0] != '\0' ? home : ".";
    return base + "/.local/share/" + folder;
}

const std::string& Application::persistentDataPath() {
    ApplicationState& s = State();
    // The default path is stored on first use, so a later SetName no longer moves the folder. A
    // failed creation is logged once and the path is still returned.
    if (!s.dataPathReady) {
        if (s.dataPath.empty())
            s.dataPath = DefaultDataPath(s.name);
        std::error_code ec;
        std::filesystem::create_directories(s.dataPath, ec);
        if (ec)
            Debug::LogError("cannot create data folder " + s.dataPath + ": " + ec.message());
        s.dataPathReady = true;
    }
    return s.dataPath;
}

// Clearing the flag makes the next persistentDataPath() create the new folder; an empty path
// brings back the default.
void Application::SetPersistentDataPath(std::string path) {
    State().dataPath = std::move(path);
    State().dataPathReady = false;
}

bool Application::OpenURL(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8))
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    bool allowed = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    if (!allowed) {
        Debug::LogWarning("refused to open a non-web address");
        return false;
    }
    // Recorded before the opener runs, and also when none is installed; the result is true either
    // way.
    State().lastUrl = url;
    if (State().opener)
        State().opener(url);
    return true;
}

void Application::SetUrlOpener(std::function<void(const std::string&)> opener) {
    State().opener = std::move(opener);
}

const std::string& Application::lastOpenedUrl() {
    return State().lastUrl;
}

std::string Application::systemLanguage() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // An empty value fails on its first character and "C" or "C.UTF-8" on its second, so the
        // next variable is tried; "de_DE.UTF-8" gives "de".
        if (v != nullptr && std::isalpha(static_cast<unsigned char>(v[0])) &&
            std::isalpha(static_cast<unsigned char>(v[1]))) {
            std::string lang{static_cast<char>(std::tolower(static_cast<unsigned char>(v[0]))),
                             static_cast<char>(std::tolower(static_cast<unsigned char>(v[1])))};
            if (lang != "c" && lang != "po")
                return lang;
        }
    }
    return "en";
}

bool Application::isHeadless() {
    return State().headless;
}
void Application::SetHeadless(bool headless) {
    State().headless = headless;
}
void Application::Quit() {
    State().quit = true;
}
bool Application::quitRequested() {
    return State().quit;
}
void Application::ClearQuit() {
    State().quit = false;
}

void Application::SetPaused(bool paused) {
    ApplicationState& s = State();
    if (s.paused == paused)
        return;
    // Stored before the handlers run, so isPaused() already gives them the new value.
    s.paused = paused;
    s.pauseChanged.Raise(paused);
    // Then the engine's own modules keep what they hold (the preferences reach the disk).
    if (paused)
        World::Current().ApplicationPaused();
}
bool Application::isPaused() {
    return State().paused;
}
Multicast<bool>& Application::pauseChanged() {
    return State().pauseChanged;
}

}  // namespace engine
