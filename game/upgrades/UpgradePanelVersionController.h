#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Multicast.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace tessel {

// Chooses the entry to the upgrade panel: its own object (the usual one) or, when the remote
// layout version is 1, `upgradeButton` in its place, from the end of the tutorial on.
class UpgradePanelVersionController : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> upgradeButton;

    void Start() override;

private:
    void SwitchToUpgradeButton();
    engine::Subscriptions subscriptions_;
};

}  // namespace tessel
