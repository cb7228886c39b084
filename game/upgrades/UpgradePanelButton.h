#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Multicast.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace Velmora {
class GameManager;
}

namespace tessel {

class IUpgradePanelSwitch;
class UpgradeButton;

// The toggle that opens the upgrade panel in the shop's place and closes it again. While the
// panel is closed, a warning icon on it wobbles once the player can afford an upgrade.
class UpgradePanelButton : public engine::Behaviour {
public:
    // Shown while the panel is open.
    engine::Ref<engine::GameObject> backImage;
    std::vector<engine::Ref<engine::Text>> upgradeButtonText;
    engine::Ref<engine::Transform> warningIconTR;
    // The buttons whose prices wake the warning icon.
    std::vector<engine::Ref<UpgradeButton>> upgradeButtons;
    bool isUpgradePanelActive = false;
    bool canClick = true;
    // The interface shell (the scene's CanvasManager when unset).
    IUpgradePanelSwitch* canvasManager = nullptr;
    engine::Vector3 defaultWarningScale = engine::Vector3::one();

    static constexpr const char* kOpenLabel = "BACK  <size=0>.</size>";
    static constexpr const char* kClosedLabel = "UPGRADE ";

    bool IsUpgradePanelActive() const { return isUpgradePanelActive; }
    void SetCanClick(bool value) { canClick = value; }

    void Start() override;

    void OnMoneyChanged();
    void UpgradePanelButtonPressed();
    void WarningIconControl(bool show);
    bool IsWarningShown() const;

private:
    void Wobble();
    int WarningTweenId() const;

    engine::Ref<Velmora::GameManager> gameManager_;
    engine::Subscriptions subscriptions_;
};

}  // namespace tessel
