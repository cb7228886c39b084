/*
 * Keeps the level and money texts in step with the stored values and switches the panels, plant
 * buttons and banner strip on request. The change events only say that something changed: each
 * handler reads the current value from PrefManager. The level last shown is remembered, and
 * comparing against it tells a rise from other changes. References to scene objects are looked up
 * at each use, and an empty one is skipped.
 */
#include "game/ui/CanvasManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ActionManager.h"
#include "game/framework/AudioManager.h"
#include "game/framework/GameManager.h"
#include "game/persistence/PrefManager.h"
#include "game/services/AdvertisementController.h"
#include "game/shop/FieldBuyButton.h"
#include "game/ui/DeviceClass.h"
#include "game/ui/ToastMessage.h"
#include "game/upgrades/ShopController.h"

namespace tessel {

void CanvasManager::Start() {
    // Comes before the subscriptions so that shownLevel_ already holds the stored level. Left at
    // 0, it would make the first level event look like a rise.
    InitializeLevelTexts();
    if (confettiOnGameWin)
        subscriptions_ +=
            Velmora::GameManager::Instance()->GameWin.Subscribe<&CanvasManager::Confetti>(this);
    subscriptions_ += ActionManager::MoneyChanged.Subscribe<&CanvasManager::ShowMoney>(this);
    subscriptions_ += ActionManager::LevelChanged.Subscribe<&CanvasManager::OnLevelChanged>(this);
}

void CanvasManager::InitializeLevelTexts() {
    ShowLevel();
    ShowMoney();
}

void CanvasManager::ShowLevel() {
    shownLevel_ = PrefManager::GetLevel();
    if (engine::Text* level = levelText.get())
        level->SetText("Lv." + std::to_string(shownLevel_));
}

void CanvasManager::OnLevelChanged() {
    // ShowLevel overwrites shownLevel_, so the old value is taken first. Going from 1 to 2 brings
    // the toast and the sound; a drop from 5 to 1 only redraws and pops the label.
    int before = shownLevel_;
    ShowLevel();
    if (shownLevel_ > before) {
        ActionManager::ShowToastMessage.Raise(ToastMessage::kLevelUpPrefix +
                                              std::to_string(shownLevel_));
        Velmora::AudioManager::Play(AudioType::Success);
    }
    engine::GameObject* badge = levelBadge.get();
    engine::Text* level = levelText.get();
    if (badge == nullptr && level == nullptr)
        return;
    // The instance id keeps this pop apart from one run by another instance. Stopping the running
    // pop and setting the scale back to one matters when levels change quickly: a pop begun at an
    // enlarged size would also end there.
    std::string id = "LevelPop" + std::to_string(GetInstanceID());
    engine::Tweens::Kill(id);
    engine::Transform* label = badge != nullptr ? badge->transform() : level->transform();
    label->SetLocalScale(engine::Vector3::one());
    // Two yoyo loops go up to 1.2 and back to 1, 0.3 seconds in all. Unscaled time lets the pop
    // run while the game is paused.
    engine::Tweens::Scale(label, engine::Vector3::one() * kLevelPopScale, kLevelPopSeconds)
        .SetEase(engine::Ease::OutQuad)
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetUpdate(engine::TweenUpdate::Unscaled)
        .SetId(id);
}

void CanvasManager::ShowMoney() {
    if (engine::Text* money = moneyText.get())
        money->SetText("$" + std::to_string(PrefManager::GetMoney()));
}

void CanvasManager::UpgradePanelButton() {
    // The two panels get opposite states: from false, the shop is hidden and the upgrade panel
    // shown. The event is raised last, when both panels already stand in their new state.
    bool old = isUpgradeButtonActive;
    isUpgradeButtonActive = !old;
    if (engine::GameObject* shop = scrollPanel.get())
        shop->SetActive(old);
    if (engine::GameObject* upgrades = upgradePanel.get())
        upgrades->SetActive(isUpgradeButtonActive);
    ActionManager::SetUpgradePanel.Raise(isUpgradeButtonActive);
}

void CanvasManager::ActivateBuyButtons(bool active) {
    ShopController* plants = shopController.get();
    if (plants == nullptr)
        plants = ShopController::Instance();
    if (plants == nullptr)
        return;
    for (FieldBuyButton* button : plants->ExistButtons()) {
        if (button != nullptr)
            button->SetBuyable(active);
    }
}

void CanvasManager::ActivateMoneyArea(bool active) {
    if (engine::GameObject* area = moneyArea.get())
        area->SetActive(active);
}

void CanvasManager::Confetti() {
    if (engine::GameObject* shower = confetti.get())
        shower->SetActive(true);
}

void CanvasManager::Restart() {
    Velmora::GameManager::Instance()->RestartLevel();
}

void CanvasManager::BannerArea() {
    if (!AdvertisementController::BannerToggle()) {
        if (engine::RectTransform* strip = bannerArea.get())
            strip->gameObject()->SetActive(false);
        return;
    }
    SetBannerSize();
}

float CanvasManager::BannerHeight() {
    return ForDevice(CurrentDeviceClass(), kLowPhoneBannerHeight, kHighPhoneBannerHeight,
                     kTabletBannerHeight);
}

void CanvasManager::SetBannerSize() {
    engine::RectTransform* strip = bannerArea.get();
    if (strip == nullptr)
        return;
    // Needed because BannerArea may have hidden the strip on an earlier call.
    strip->gameObject()->SetActive(true);
    strip->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, BannerHeight());
}

}  // namespace tessel
