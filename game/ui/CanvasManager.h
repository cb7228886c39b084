#pragma once

#include "engine/core/Multicast.h"
#include "engine/core/Ref.h"
#include "game/framework/Singleton.h"
#include "game/services/IBannerArea.h"
#include "game/upgrades/IUpgradePanelSwitch.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace tessel {

class ShopController;

// The screen-space shell around the farm: level and money texts, the switch between the shop
// and the upgrade panel, the money area, confetti and the strip kept for the advertising banner.
class CanvasManager : public Velmora::Singleton<CanvasManager>,
                      public IBannerArea,
                      public IUpgradePanelSwitch {
public:
    // Banner strip heights in canvas units, per device class.
    static constexpr float kTabletBannerHeight = 67.0f;
    static constexpr float kHighPhoneBannerHeight = 160.0f;
    static constexpr float kLowPhoneBannerHeight = 150.0f;

    engine::Ref<engine::Text> levelText;
    // The badge the level text sits on, which pops when the level changes (the text alone when
    // unset).
    engine::Ref<engine::GameObject> levelBadge;
    engine::Ref<engine::Text> moneyText;
    engine::Ref<engine::GameObject> confetti;
    engine::Ref<engine::GameObject> moneyArea;
    // The shop (slots and tools) and the upgrade panel shown in its place.
    engine::Ref<engine::GameObject> scrollPanel;
    engine::Ref<engine::GameObject> upgradePanel;
    bool confettiOnGameWin = false;
    // The plant panel whose buttons ActivateBuyButtons switches (the scene's own when unset).
    engine::Ref<ShopController> shopController;
    engine::Ref<engine::RectTransform> bannerArea;

    bool isUpgradeButtonActive = false;

    void Start() override;

    // "Lv." and the level; "$" and the balance.
    void InitializeLevelTexts();
    // Shop to upgrade panel and back; raises SetUpgradePanel with the upgrade panel's state.
    void UpgradePanelButton() override;
    // Lets the plant buttons take presses, or not (the tutorial).
    void ActivateBuyButtons(bool active);
    void ActivateMoneyArea(bool active);
    void Confetti();
    void Restart();
    // Hides the banner strip when banners are switched off remotely, else SetBannerSize.
    void BannerArea() override;
    // Shows the banner strip at its height for the device class.
    void SetBannerSize();
    // The strip's height for the current screen.
    static float BannerHeight();

    // Shows the new level at once, with a short pop of the label; a level up is also
    // announced ("Level 2") with the success sound.
    void OnLevelChanged();

    static constexpr float kLevelPopScale = 1.2f;
    static constexpr float kLevelPopSeconds = 0.15f;

private:
    void ShowMoney();
    void ShowLevel();

    int shownLevel_ = 0;
    engine::Subscriptions subscriptions_;
};

}  // namespace tessel
