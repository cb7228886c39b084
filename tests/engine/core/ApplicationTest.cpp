/*
 * Checks which addresses are handed to the URL opener and where the persistent data folder lies:
 * derived from environment variables and the program name, or set explicitly and created when
 * asked for. The folder test changes the process environment, so it saves the old values and puts
 * them back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Application.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

class ApplicationTest : public testing_support::WorldTest {};

TEST_F(ApplicationTest, OpensOnlyWebAddresses) {
    struct Case {
        std::string url;
        bool opened;
    };
    // The scheme is compared whole and without regard to case, so "HTTP" passes while "httpx" does
    // not.
    const Case cases[] = {
        {"https://example.org/rate", true},    {"HTTP://example.org", true},
        {"file:///etc/passwd", false},         {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false}, {"", false},
        {"httpx://example.org", false},
    };
    std::string seen;
    Application::SetUrlOpener([&](const std::string& url) { seen = url; });
    for (const Case& c : cases) {
        // Cleared for each case, so that an empty value afterwards proves the opener was not
        // called.
        seen.clear();
        EXPECT_EQ(Application::OpenURL(c.url), c.opened) << c.url;
        EXPECT_EQ(seen, c.opened ? c.url : "") << c.url;
    }
}

TEST_F(ApplicationTest, DataFolderIsNamedAfterTheProgramUnderXdgThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer from getenv. Later oldXdg is only tested
    // for null, which tells an unset variable from an empty one.
    std::string keep = oldXdg ? oldXdg : "";
    std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(Application::DefaultDataPath("my-game"), "/srv/data/my-game");
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(Application::DefaultDataPath("my-game"), "/home/player/.local/share/my-game");

    // A world told no folder uses the program's default one.
    setenv("XDG_DATA_HOME", dataDir.str().c_str(), 1);
    // A newly made world becomes the current one, so the static calls below reach it and not the
    // fixture's world.
    World other;
    Application::SetName("my-game");
    EXPECT_EQ(Application::persistentDataPath(), dataDir.str() + "/my-game");
    setenv("HOME", oldHome.c_str(), 1);
    if (oldXdg) {
        setenv("XDG_DATA_HOME", keep.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

TEST_F(ApplicationTest, DataFolderIsCreatedOnFirstUse) {
    testing_support::TempDir dir;
    std::string path = dir.str() + "/nested/folder";
    Application::SetPersistentDataPath(path);
    EXPECT_EQ(Application::persistentDataPath(), path);
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

}  // namespace
