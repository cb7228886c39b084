/*
 * Chooses once, at start, between this object and upgradeButton: with layout version 1 it makes
 * the switch at once, or waits for the tutorial's completion event when a tutorial is running.
 */
#include "game/upgrades/UpgradePanelVersionController.h"

#include "engine/core/GameObject.h"
#include "game/core/ActionManager.h"
#include "game/persistence/PrefManager.h"
#include "game/tuning/RemoteManager.h"

namespace tessel {

void UpgradePanelVersionController::Start() {
    RemoteManager* remote = RemoteManager::Instance();
    if (RemoteManager::TuningOf(remote).UpgradePanelVersion != 1)
        return;
    if (PrefManager::IsTutorialActive()) {
        subscriptions_ +=
            ActionManager::OnTutorialComplete
                .Subscribe<&UpgradePanelVersionController::SwitchToUpgradeButton>(this);
        return;
    }
    SwitchToUpgradeButton();
}

void UpgradePanelVersionController::SwitchToUpgradeButton() {
    if (engine::GameObject* button = upgradeButton.get())
        button->SetActive(true);
    // Happens whether or not upgradeButton is set.
    gameObject()->SetActive(false);
}

}  // namespace tessel
