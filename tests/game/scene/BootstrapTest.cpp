/*
 * Checks how the managers come into being and how play, restart and level choice run through them.
 * VelmoraManagers::Instance() makes a hidden root that gathers the registered manager assets,
 * initialises them and creates the GameManager, unless such a component is already in the scene.
 * The GameManager's events then set the start, win and finish flags, and a level change empties
 * the ActionManager hub, moves the level preference and reloads the scene at the end of the frame.
 * The last tests give LevelManager numbered assets and check which one the preference picks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Preferences.h"
#include "game/core/ActionManager.h"
#include "game/framework/AudioManager.h"
#include "game/framework/DataManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/IGameProgressStore.h"
#include "game/framework/LevelController.h"
#include "game/framework/LevelManager.h"
#include "game/framework/LevelScriptable.h"
#include "game/framework/VelmoraManagers.h"
#include "game/persistence/PrefManager.h"
#include "game/scene/PlayButton.h"
#include "tests/support/TestWorld.h"

using namespace tessel;
using Velmora::GameManager;
using Velmora::VelmoraManagers;

namespace {

// A data manager asset that counts its initialisations.
class CountingDataManager : public Velmora::DataManager {
public:
    void Initialize() override { ++initialized; }
    int initialized = 0;
};

// Records the lines of the engine log.
class LogLines {
public:
    LogLines() {
        // The sink captures this, so the object must not be copied or moved while installed. The
        // line arrives as a view and is copied, because its text need not outlive the call.
        previous_ = engine::Debug::SetSink([this](engine::LogLevel level, std::string_view line) {
            lines.push_back({level, std::string(line)});
        });
    }
    // Puts back the sink found at construction, so nested instances have to end in reverse order.
    ~LogLines() { engine::Debug::SetSink(previous_); }
    bool Has(engine::LogLevel level, const std::string& text) const {
        for (const auto& l : lines) {
            if (l.first == level && l.second == text)
                return true;
        }
        return false;
    }
    std::vector<std::pair<engine::LogLevel, std::string>> lines;

private:
    engine::Debug::Sink previous_;
};

class BootstrapTest : public testing_support::WorldTest {
protected:
    // Connects the framework's progress interface to PrefManager. NextLevel and LevelManager
    // thereby work on the same number that the tests set and read with PrefManager.
    BootstrapTest() { Velmora::IGameProgressStore::Use(&tessel::PrefManager::ProgressStore()); }
    ~BootstrapTest() override { engine::Preferences::Close(); }

    std::vector<engine::GameObject*> RootsNamed(const std::string& name) const {
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* go : world->RootObjects()) {
            if (go->name() == name)
                out.push_back(go);
        }
        return out;
    }
};

TEST_F(BootstrapTest, TheRootComponentIsCreatedOnceAndWokenOnce) {
    auto data = std::make_unique<CountingDataManager>();
    // Ownership moves to the world on registration, so a plain pointer is kept to read the
    // counter. It is valid as long as the world holds the asset.
    CountingDataManager* counting = data.get();
    world->RegisterAsset("ScriptableManagers", "MainDataManager", std::move(data));
    world->RegisterAsset("ScriptableManagers", "AudioManager",
                         std::make_unique<Velmora::AudioManager>());

    VelmoraManagers* first = VelmoraManagers::Instance();
    VelmoraManagers* second = VelmoraManagers::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    std::vector<engine::GameObject*> roots = RootsNamed("VelmoraManagers");
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_TRUE(roots[0]->hidden());
    // Still 1 after two calls of Instance(): the second returned the existing root and did not
    // initialise the managers again.
    EXPECT_EQ(counting->initialized, 1);
    // Managers are matched by a name containing their class name.
    EXPECT_EQ(first->DataManager(), counting);
    EXPECT_NE(first->AudioManager(), nullptr);
    // No level manager was registered, so the getter gives null and the list holds only the two
    // assets above.
    EXPECT_EQ(first->LevelManager(), nullptr);
    EXPECT_EQ(first->managers.size(), 2u);
    // Waking made the scene's game manager, hidden too.
    ASSERT_NE(first->gameManager.get(), nullptr);
    EXPECT_EQ(first->gameManager.get(), GameManager::Instance());
    ASSERT_EQ(RootsNamed("GameManager").size(), 1u);
    EXPECT_TRUE(RootsNamed("GameManager")[0]->hidden());
}

TEST_F(BootstrapTest, ARootComponentAlreadyInTheSceneIsReturnedWithoutWaking) {
    auto data = std::make_unique<CountingDataManager>();
    CountingDataManager* counting = data.get();
    world->RegisterAsset("ScriptableManagers", "DataManager", std::move(data));
    // Adding the component does not wake it, and neither does the Instance() call that finds it.
    // The registered asset is therefore neither gathered nor initialised.
    auto* placed = engine::GameObject::Create("Placed")->AddComponent<VelmoraManagers>();
    EXPECT_EQ(VelmoraManagers::Instance(), placed);
    EXPECT_EQ(counting->initialized, 0);
    EXPECT_TRUE(placed->managers.empty());
}

TEST_F(BootstrapTest, AMissingLevelManagerIsReported) {
    // Installed before the first Instance() call, because the message is logged while the root is
    // being made.
    LogLines log;
    VelmoraManagers::Instance();
    EXPECT_TRUE(
        log.Has(engine::LogLevel::Info, "<color=red>Level Manager Scriptable not found!</color>"));
}

TEST_F(BootstrapTest, GameStartHandlersSeeThePlayAlreadyStarted) {
    engine::Subscriptions subscriptions;
    auto* button = engine::GameObject::Create("PlayButton")->AddComponent<PlayButton>();
    GameManager* manager = GameManager::Instance();
    EXPECT_FALSE(manager->IsGameStarted);
    EXPECT_FALSE(manager->ExecuteGame());
    std::vector<bool> seen;
    // The handler asks for the flag while the event is running. It sees true only if the manager's
    // own handling of GameStart comes before that of later subscribers.
    subscriptions += manager->GameStart.Subscribe(
        nullptr, HandlerKey{1}, [&] { seen.push_back(GameManager::Instance()->IsGameStarted); });

    button->ButtonClick();
    EXPECT_FALSE(button->gameObject()->activeSelf()) << "the play button hides itself";
    EXPECT_TRUE(manager->ExecuteGame());
    manager->GameStart.Raise();
    // One entry comes from the button click and one from the direct raise, so the click raises
    // GameStart exactly once.
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
    EXPECT_TRUE(manager->IsGameStarted);

    manager->GameWin.Raise();
    EXPECT_TRUE(manager->IsGameFinish);
    // ExecuteGame is true only while a game is running: it was false before the start and is false
    // again after the win.
    EXPECT_FALSE(manager->ExecuteGame());
    manager->FinishEnter.Raise();
    EXPECT_TRUE(manager->IsFinishEnter);
}

TEST_F(BootstrapTest, RestartEmptiesTheHubBeforeGameRestartAndReloadsTheScene) {
    engine::Subscriptions subscriptions;
    int builds = 0;
    world->RegisterScene("Main", [&] {
        ++builds;
        engine::GameObject::Create("PlayButton")->AddComponent<PlayButton>();
    });
    world->LoadSceneNow("Main");
    GameManager* manager = GameManager::Instance();
    // These references turn false once their objects are destroyed, which a plain pointer could
    // not show after the reload.
    engine::Ref<GameManager> oldManager(manager);
    engine::Ref<VelmoraManagers> oldRoot(VelmoraManagers::Instance());
    // Puts a subscriber and an assigned function into the hub. Without them it would be empty from
    // the start and the check at the restart would prove nothing.
    subscriptions += ActionManager::OnDataUpdated.Subscribe(nullptr, HandlerKey{1}, [] {});
    ActionManager::IncomeMultiplier.Assign(nullptr, HandlerKey{1}, [] { return 2; });
    std::vector<bool> hubEmptyAtRestart;
    // This subscription is on the manager's own event and not in the hub, so emptying the hub does
    // not remove it.
    subscriptions += manager->GameRestart.Subscribe(nullptr, HandlerKey{1}, [&] {
        bool empty = true;
        ActionManager::Members().ForEach([&](const HubMember& m) { empty = empty && m.empty(); });
        hubEmptyAtRestart.push_back(empty);
    });

    PrefManager::SetLevel(3);
    manager->NextLevel();
    // A single entry shows that GameRestart was raised once, and its value that the hub was
    // emptied before that.
    EXPECT_EQ(hubEmptyAtRestart, std::vector<bool>{true});
    EXPECT_EQ(PrefManager::GetLevel(), 4);
    EXPECT_EQ(builds, 1) << "the reload waits for the end of the frame";
    Frames(1);
    EXPECT_EQ(builds, 2);
    // The hidden root and game manager went with the old scene; the new scene made new ones.
    EXPECT_EQ(RootsNamed("VelmoraManagers").size(), 1u);
    EXPECT_EQ(RootsNamed("GameManager").size(), 1u);
    EXPECT_FALSE(oldManager);
    EXPECT_FALSE(oldRoot);
    EXPECT_NE(GameManager::Instance(), nullptr);
    EXPECT_FALSE(GameManager::Instance()->IsGameStarted);

    // Called on the new scene's manager. The level lives in the preferences and outlasted the
    // reload, so it goes from 4 back to 3.
    GameManager::Instance()->PreviousLevel();
    EXPECT_EQ(PrefManager::GetLevel(), 3);
}

class LevelSelectionTest : public BootstrapTest {
protected:
    // Level assets numbered 1..count, each building an object with a LevelController.
    void RegisterLevels(int count) {
        for (int i = 1; i <= count; ++i) {
            std::string name = "Level " + std::to_string(i);
            auto level = std::make_unique<Velmora::LevelScriptable>();
            // Must be the same text that level_template gives, since this name leads from the
            // asset to the template registered below.
            level->levelPrefab = "LevelObject" + std::to_string(i);
            world->RegisterAsset("Levels", name, std::move(level));
            // The name is captured by value because the template runs later, when this loop's
            // variable is gone.
            world->RegisterTemplate(level_template(i), [name] {
                auto* go = engine::GameObject::Create(name + " object");
                go->AddComponent<Velmora::LevelController>();
                return go;
            });
        }
    }
    static std::string level_template(int i) { return "LevelObject" + std::to_string(i); }
};

TEST_F(LevelSelectionTest, TheLevelPreferencePicksTheLevelWrappingRoundTheAssets) {
    struct Case {
        int level;
        int assets;
        std::string picked;  // empty: none
    };
    // The picks agree with (level - 1) % assets + 1: level 7 of 5 gives 6 % 5 + 1 = 2, and level
    // 10 gives 9 % 5 + 1 = 5, not 0. Levels below 1 pick nothing, and having no assets must be
    // caught before any division by their number.
    const Case cases[] = {
        {3, 5, "Level 3"}, {7, 5, "Level 2"}, {10, 5, "Level 5"}, {11, 5, "Level 1"},
        {0, 5, ""},        {-3, 5, ""},       {2, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " of " + std::to_string(c.assets));
        // The old world is destroyed before the next is built. Assigning directly would have both
        // alive for a moment. The new world also starts without the assets of the case before,
        // which keeps the count right.
        world.reset();
        world = std::make_unique<engine::World>();
        RegisterLevels(c.assets);
        PrefManager::SetLevel(c.level);
        Velmora::LevelManager manager;
        manager.Initialize();
        EXPECT_EQ(manager.totalLevelCount, c.assets);
        if (c.picked.empty()) {
            EXPECT_EQ(manager.activeLevel, nullptr);
            EXPECT_EQ(manager.level.get(), nullptr);
            continue;
        }
        ASSERT_NE(manager.activeLevel, nullptr);
        EXPECT_EQ(manager.activeLevel->name(), c.picked);
        ASSERT_NE(manager.level.get(), nullptr);
        EXPECT_EQ(manager.level->name(), c.picked + " object");
        auto* controller = manager.level->GetComponent<Velmora::LevelController>();
        EXPECT_EQ(controller->ActiveLevelScriptable, manager.activeLevel);
        // Cuts off the six characters of "Level ", so "Level 2" gives 2. The ID is the number of
        // the picked asset, not the preference, which was 7 in that case.
        EXPECT_EQ(controller->LevelID(), std::stoi(c.picked.substr(6)));
    }
}

TEST_F(LevelSelectionTest, StrayLevelObjectsAreRemoved) {
    RegisterLevels(2);
    engine::GameObject* stray = engine::GameObject::Create("Stray");
    stray->AddComponent<Velmora::LevelController>();
    engine::Ref<engine::GameObject> strayRef(stray);
    Velmora::LevelManager manager;
    manager.Initialize();
    // The frame gives the removal time to take effect. The reference then shows that the stray is
    // gone, while the manager's own level, which also has a LevelController, must remain.
    Frames(1);
    EXPECT_FALSE(strayRef);
    EXPECT_TRUE(manager.level);
}

}  // namespace
