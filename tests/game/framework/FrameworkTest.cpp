/*
 * Checks three separate parts: telling screen shapes apart, decorating log lines, and looking up
 * singletons. Screen shapes are tested as plain functions of width, height and dpi, then through a
 * manager that asks the engine's screen. Log tests compare the finished text and make sure that a
 * normal run stays quiet. Singleton tests follow one lookup from an empty world through one
 * instance to several, then switch between two worlds to see that each keeps its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/framework/GameManager.h"
#include "game/framework/Log.h"
#include "game/framework/SystemControlManager.h"
#include "game/scene/ObjectManager.h"
#include "tests/support/TestWorld.h"

using Velmora::Log;
using Velmora::SystemControlManager;

namespace {

TEST(SystemControlManagerTest, ScreenShapes) {
    struct Case {
        int width, height;
        float dpi;
        bool ipad, aboveIphone8;
    };
    // AboveIphone8Screen turns false for height / width strictly between 1.7 and 1.8, so 1701 /
    // 1000 gives false and both ends give true. IsIpadScreen wants a diagonal above about 6.5 in
    // and a long side under twice the short one: 1080 x 2160 at 200 dpi measures about 12.1 in and
    // is still turned down. The row with width 0 makes sure that a screen without a size gets an
    // answer.
    const Case cases[] = {
        {1080, 1920, 420, false, false},  // ratio 1.777..., diagonal 5.2 in
        {1080, 1920, 300, true, false},   // diagonal 7.3 in, and 1920 / 1080 is 1
        {1125, 2436, 458, false, true},   // ratio 2.165...
        {1536, 2048, 264, true, true},    // a tablet: ratio 1.333..., diagonal 9.7 in
        {2048, 1536, 264, true, true},    // on its side: ratio 0.75
        {1080, 2160, 200, false, true},   // the long side is twice the short one
        {1000, 1700, 100, true, true},    // ratio 1.7 lies on the lower bound
        {1000, 1701, 100, true, false},  {1000, 1799, 100, true, false},
        {1000, 1800, 100, true, true},   // ratio 1.8 lies above the single-precision 1.8
        {1000, 1000, 218, false, true},  // diagonal 6.49 in
        {1000, 1000, 217, true, true},   // diagonal 6.52 in
        {0, 1920, 420, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " +
                     std::to_string(c.dpi));
        EXPECT_EQ(SystemControlManager::IsIpadScreen(c.width, c.height, c.dpi), c.ipad);
        EXPECT_EQ(SystemControlManager::AboveIphone8Screen(c.width, c.height), c.aboveIphone8);
    }
}

TEST(SystemControlManagerTest, AsksTheEngineScreen) {
    engine::World world;
    engine::Screen::Set(1536, 2048, 264);
    SystemControlManager manager;
    EXPECT_TRUE(manager.IsIpad());
    // The manager made before this change gives the new answer, so it asks for the screen at each
    // call and keeps no copy.
    engine::Screen::Set(1080, 1920, 420);
    EXPECT_FALSE(manager.IsIpad());
    EXPECT_FALSE(manager.AboveIphone8());
}

TEST(LogTest, DecoratesWithColourThenStyle) {
    struct Case {
        std::string message;
        Log::Colors color;
        Log::Style style;
        std::string line;
    };
    // The colour tag goes on first and the style tag around it; original and Normal add no tag. A
    // style outside the known ones replaces the whole line, so the message and its colour are
    // lost.
    const Case cases[] = {
        {"hi", Log::Colors::original, Log::Style::Normal, "hi"},
        {"hi", Log::Colors::red, Log::Style::Normal, "<color=red>hi</color>"},
        {"hi", Log::Colors::darkblue, Log::Style::Bold, "<b><color=darkblue>hi</color></b>"},
        {"hi", Log::Colors::original, Log::Style::Italics, "<i>hi</i>"},
        {"hi", Log::Colors::yellow, static_cast<Log::Style>(3), "Style Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Log::Message(c.message, c.color, c.style), c.line);
    }
    EXPECT_EQ(Log::ErrorMessage("x"), "<color=red>x</color>");
    EXPECT_EQ(Log::WarningMessage("x"), "<color=yellow>x</color>");
    // Values below the range are caught as well as those above it.
    EXPECT_EQ(Log::StrStyled("x", static_cast<Log::Style>(-1)), "Style Error");
    EXPECT_EQ(Log::ColorName(Log::Colors::yellow), "yellow");
}

TEST(LogTest, MessagesOfAnyTypeUseTheirTextForm) {
    EXPECT_EQ(Log::Message(42), "42");
    EXPECT_EQ(Log::Message(1.5f), "1.5");
    // The shortest text that stands for the float is expected. Widening 0.1f to double and
    // printing it in full would show 0.10000000149 and more.
    EXPECT_EQ(Log::Message(0.1f), "0.1");
    // Written with a capital letter, unlike the "true" of C++ streams.
    EXPECT_EQ(Log::Message(true), "True");
    EXPECT_EQ(Log::Message(std::string("text")), "text");
}

TEST(LogTest, WritesNothingInANormalRun) {
    std::vector<std::string> seen;
    engine::Debug::SetVerbose(false);
    Log::Message("quiet", Log::Colors::green);
    // Only a development run with a verbose log shows the line; the sink sees every level.
    auto previous = engine::Debug::SetSink([&](engine::LogLevel level, std::string_view line) {
        // Info lines are passed over, so the test fails if ErrorMessage logs at a higher level, in
        // spite of its name.
        if (level != engine::LogLevel::Info)
            seen.emplace_back(line);
    });
    Log::ErrorMessage("still quiet");
    // The sink refers to the local list, so the previous one must be back before the test ends.
    engine::Debug::SetSink(previous);
    EXPECT_TRUE(seen.empty());
}

class SingletonTest : public testing_support::WorldTest {};

TEST_F(SingletonTest, OneIsFoundAndKeptNoneIsNothingSeveralAreReportedAndDestroyed) {
    EXPECT_EQ(tessel::ObjectManager::Instance(), nullptr);

    auto* only = engine::GameObject::Create("Objects")->AddComponent<tessel::ObjectManager>();
    EXPECT_EQ(tessel::ObjectManager::Instance(), only);

    std::vector<std::string> errors;
    auto previous = engine::Debug::SetSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error)
            errors.emplace_back(line);
    });
    // A second instance goes unnoticed while the cached one lives: the lookup returns that one and
    // logs nothing.
    auto* extra = engine::GameObject::Create("More")->AddComponent<tessel::ObjectManager>();
    EXPECT_EQ(tessel::ObjectManager::Instance(), only) << "the cached one is still alive";

    // With the cached instance gone, the next lookup has to search again and finds the two others.
    engine::Object::DestroyImmediate(only->gameObject());
    auto* third = engine::GameObject::Create("Third")->AddComponent<tessel::ObjectManager>();
    // A Ref turns empty once its object is destroyed, which a raw pointer could not show.
    engine::Ref<tessel::ObjectManager> extraRef(extra), thirdRef(third);
    // With two candidates the lookup picks neither. It returns null, logs one error and marks both
    // for destruction.
    EXPECT_EQ(tessel::ObjectManager::Instance(), nullptr);
    engine::Debug::SetSink(previous);
    EXPECT_EQ(errors, std::vector<std::string>{"You have more than one ObjectManager in the "
                                               "scene. You only need 1, it's a singleton!"});
    // The destruction takes effect as the frame passes, so the references are checked after it.
    Frames(1);
    EXPECT_FALSE(extraRef);
    EXPECT_FALSE(thirdRef);
    EXPECT_EQ(tessel::ObjectManager::Instance(), nullptr);
}

// With a second world beside the first, each finds its own singletons and root objects.
TEST_F(SingletonTest, WorldsSideBySideEachKeepTheirOwn) {
    auto* first = engine::GameObject::Create("Objects")->AddComponent<tessel::ObjectManager>();
    Velmora::GameManager* firstGame = Velmora::GameManager::Instance();
    ASSERT_EQ(tessel::ObjectManager::Instance(), first);

    // A new world becomes the current one as soon as it is made, so the lookups below no longer
    // see the first world.
    engine::World other;
    engine::Application::SetPersistentDataPath(dataDir.str());
    EXPECT_EQ(tessel::ObjectManager::Instance(), nullptr) << "none in this world";
    auto* second = engine::GameObject::Create("Objects")->AddComponent<tessel::ObjectManager>();
    Velmora::GameManager* secondGame = Velmora::GameManager::Instance();
    EXPECT_EQ(tessel::ObjectManager::Instance(), second);
    EXPECT_NE(secondGame, firstGame);

    // Going back must bring up the same instances as before, so a lookup made in one world may not
    // overwrite what the other has found.
    world->MakeCurrent();
    EXPECT_EQ(tessel::ObjectManager::Instance(), first);
    EXPECT_EQ(Velmora::GameManager::Instance(), firstGame);
    other.MakeCurrent();
    EXPECT_EQ(Velmora::GameManager::Instance(), secondGame);
    // The local world is destroyed when the test ends, so the fixture's own world is made current
    // again before that.
    world->MakeCurrent();
}

}  // namespace
