#pragma once

// The real Main scene with the upgrade panel: the toggle above the shop, the "LENGTH" and
// "SPEED" cards, driven by taps at the points the state dump gives, with helpers that read the
// cards' labels, the saved game and the island's mill upgrades.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/AdScreenView.h"
#include "engine/core/GameObject.h"
#include "engine/storage/DeferredWrites.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraMovement.h"
#include "game/core/ActionManager.h"
#include "game/grid/PlayGridController.h"
#include "game/persistence/GameData.h"
#include "game/persistence/GameDataJson.h"
#include "game/persistence/PrefManager.h"
#include "game/upgrades/UpgradeButton.h"
#include "game/upgrades/UpgradePanelButton.h"
#include "sdk/AdNetworkConfig.h"
#include "sdk/MediationSdk.h"
#include "sdk/RemoteConfig.h"
#include "tests/support/MainScene.h"

namespace upgrades_test {

using Json = tessel::StateDump::Json;
using tessel::UpgradeType;

inline constexpr const char* kLength = "LengthUpgradeButton";
inline constexpr const char* kSpeed = "SpeedUpgradeButton";
inline constexpr const char* kToggle = "UpgradePanelButton";

class UpgradeScene : public testing_support::PlayingSceneTest {
protected:
    void OpenPanel() {
        TapUi(kToggle);
        Frames(2);
    }

    // Writes a saved farm: Island1 with `island1Areas` areas open, Island2 with `island2Areas`
    // (none: locked), `edit` may change the records before they are written.
    template <class Edit>
    void SaveFarm(int island1Areas, int island2Areas, Edit edit) {
        tessel::GameData saved;
        for (int i = 0; i < 7; ++i) {
            tessel::Island island;
            island.islandType = static_cast<tessel::IslandType>(i);
            int areas = i == 0 ? island1Areas : i == 1 ? island2Areas : 0;
            island.isPurchased = areas > 0;
            for (int a = 1; a <= areas; ++a)
                island.activatedAreas.push_back(static_cast<tessel::AreaType>(a));
            saved.islands.push_back(island);
        }
        edit(saved);
        std::ofstream(dataDir.path() / "GameData.json") << tessel::WriteGameDataDocument(saved);
    }
    void SaveFarm(int island1Areas, int island2Areas) {
        SaveFarm(island1Areas, island2Areas, [](tessel::GameData&) {});
    }
    // Puts the camera over an island and lets the physics steps see it there.
    void MoveCameraOver(int island) {
        auto* camera = tessel::CameraMovement::Instance();
        engine::Vector3 at = camera->transform()->position();
        at.x = tessel::ActionManager::GetPlayGridController
                   .Ask(static_cast<tessel::IslandType>(island))
                   ->transform()
                   ->position()
                   .x;
        camera->transform()->SetPosition(at);
        Frames(3);
    }

    engine::Text* Label(const char* button, const char* path) {
        engine::GameObject* card = world->Find(button);
        if (card == nullptr)
            return nullptr;
        engine::Transform* found = card->transform()->Find(path);
        return found != nullptr ? found->GetComponent<engine::Text>() : nullptr;
    }
    std::string LevelLabel(const char* button) { return Label(button, "Level")->text(); }
    std::string PriceLabel(const char* button) { return Label(button, "PricePill/Price")->text(); }
    bool AdMarkShown(const char* button) {
        return world->Find(button)->transform()->Find("AdMark")->gameObject()->activeSelf();
    }
    tessel::UpgradeButton* Card(const char* button) {
        return world->Find(button)->GetComponent<tessel::UpgradeButton>();
    }
    tessel::UpgradePanelButton* Toggle() {
        return world->Find(kToggle)->GetComponent<tessel::UpgradePanelButton>();
    }

    tessel::PlayGridController* ActiveIsland() {
        return tessel::ActionManager::ActivePlayGridController.Ask();
    }
    // Every upgrade the island is asked for, as (kind, cost).
    std::vector<std::pair<UpgradeType, int>>& RecordUpgrades(tessel::PlayGridController* island) {
        island->OnUpgrade.Add(
            [this](UpgradeType type, int cost) { requested.emplace_back(type, cost); });
        return requested;
    }

    int Money() { return Dump()["money"].get<int>(); }
    std::vector<std::string> Toasts() { return Dump()["toasts"].get<std::vector<std::string>>(); }
    static sdk::MediationSdk& Network() { return *sdk::MediationSdk::Instance(); }
    // Lets the rewarded video play to its end (or `seconds`), then closes it.
    void WatchVideo(float seconds = sdk::MediationSdk::kRewardedSeconds + 1.0f) {
        Advance(seconds);
        TapUi(content::AdScreenView::kCloseButtonName);
        Frames(10);
    }

    std::vector<std::pair<UpgradeType, int>> requested;
};

}  // namespace upgrades_test
