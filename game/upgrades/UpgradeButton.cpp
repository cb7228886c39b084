/*
 * Runs one upgrade button that either sells the next level for money or offers it for a rewarded
 * video. Synchronization reads the saved level and the price, and MoneyCheck compares that price
 * with the balance to choose the mode, so Synchronization has to run first. Both modes end in
 * Purchase, which raises OnUpgrade on the active island and then reads the saved level back. The
 * button follows the island in view by moving its OnUpgrade subscription whenever the active
 * island changes.
 */
#include "game/upgrades/UpgradeButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/ActionManager.h"
#include "game/framework/AudioManager.h"
#include "game/framework/EnumExt.h"
#include "game/framework/OrrinEnum.h"
#include "game/grid/PlayGridController.h"
#include "game/persistence/Island.h"
#include "game/persistence/PrefManager.h"
#include "game/scene/ObjectManager.h"
#include "game/services/AdvertisementController.h"
#include "game/services/AnalyticsEvents.h"
#include "game/tuning/Prices.h"

namespace tessel {

namespace {

// The authored prices, or the built-in ones when the scene has none.
const Prices& CurrentPrices() {
    // Static because a reference to it is returned and has to outlive the call.
    static const Prices defaults;
    ObjectManager* objects = ObjectManager::Instance();
    return objects != nullptr && objects->Prices != nullptr ? *objects->Prices : defaults;
}

constexpr float kPunchScale = 1.08f;
constexpr float kPunchSeconds = 0.08f;

}  // namespace

void UpgradeButton::Start() {
    subscriptions_ +=
        ActionManager::OnActiveIslandChanged.Subscribe<&UpgradeButton::OnActiveIslandChanged>(this);
    subscriptions_ += ActionManager::MoneyChanged.Subscribe<&UpgradeButton::MoneyCheck>(this);
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.AddListener([this] { OnClick(); }, this);
    SubscribeIsland(ActionManager::ActivePlayGridController.Ask());
    Synchronization();
    MoneyCheck();
    if (engine::Text* description = descriptionText.get())
        description->SetText(Velmora::EnumExt::ToDescription(upgradeType));
}

int UpgradeButton::NextPrice() const {
    return CurrentPrices().GetPrice(upgradeType);
}

int UpgradeButton::SavedLevel(const PlayGridController* island) const {
    if (island == nullptr)
        return 0;
    const Island* record = ActionManager::GetIslandData.Ask(island->GetIslandType());
    if (record == nullptr)
        return 0;
    // Any type other than Length reads the speed level.
    return upgradeType == UpgradeType::Length ? record->upgradeData.lengthLevel
                                              : record->upgradeData.speedLevel;
}

void UpgradeButton::Synchronization() {
    // The button advertises the level to be bought: with 3 saved it shows "Lv 4", and without a
    // record it shows "Lv 1".
    currentUpgradeLevel = SavedLevel(activeIsland.get()) + 1;
    if (engine::Text* level = lvText.get())
        level->SetText("Lv " + std::to_string(currentUpgradeLevel));
    price = NextPrice();
    // In advertisement mode the price label was emptied by MoneyCheck and must stay so.
    if (!isADButton)
        ShowPrice();
}

void UpgradeButton::MoneyCheck() {
    // A balance equal to the price is enough: at a price of 100, 99 switches to advertisement mode
    // and 100 does not.
    isADButton = PrefManager::GetMoney() < price;
    if (engine::GameObject* marks = adButtonsGO.get())
        marks->SetActive(isADButton);
    if (isADButton) {
        if (engine::Text* label = priceText.get())
            label->SetText("");
        return;
    }
    price = NextPrice();
    ShowPrice();
}

void UpgradeButton::ShowPrice() {
    engine::Text* label = priceText.get();
    if (label == nullptr)
        return;
    std::string amount = "$" + std::to_string(price);
    // A price of 250 reads "$250", or "UPGRADE" with "$250" on the line below when the button has
    // a description.
    label->SetText(descriptionText.get() != nullptr ? "UPGRADE\n" + amount : amount);
}

void UpgradeButton::OnClick() {
    Velmora::AudioManager::Play(AudioType::ButtonTap);
    Punch();
    if (!isADButton) {
        Purchase(price);
        return;
    }
    RequestAdvertisement();
}

void UpgradeButton::RequestAdvertisement() {
    // The reward goes through the same Purchase as a paid upgrade, at cost 0, so the level rises
    // without a charge.
    EventMessageType placement = Velmora::OrrinEnum::GetEventMessageType(upgradeType);
    // The gateway itself says "Ad is not ready!" when there is no video.
    AdvertisementController::ShowRewardedAD(
        placement, EventMessageType::upgrade_panel_button, {}, nullptr,
        AdvertisementController::RewardWhenFinished(this, [this] { Purchase(0); }));
}

void UpgradeButton::Purchase(int cost) {
    PlayGridController* island = ActionManager::ActivePlayGridController.Ask();
    if (island == nullptr)
        return;
    // The event hands back no result, so the saved level before and after it tells whether the
    // upgrade took place: 2 then 3 plays the sound and pops the label, 2 then 2 does neither.
    int before = SavedLevel(island);
    island->OnUpgrade.Raise(upgradeType, cost);
    Synchronization();
    if (SavedLevel(island) > before) {
        Velmora::AudioManager::Play(AudioType::Purchase);
        if (engine::Text* level = lvText.get()) {
            engine::Transform* label = level->transform();
            // The label's tween carries the label's own id, apart from the button's id used in
            // Punch, so stopping one does not stop the other. The label grows to 1.35 and returns,
            // 0.24 seconds in all.
            engine::Tweens::Kill(label->GetInstanceID(), true);
            engine::Tweens::Scale(label, 1.35f, 0.12f)
                .SetLoops(2, engine::LoopType::Yoyo)
                .SetEase(engine::Ease::OutQuad)
                .SetUpdate(engine::TweenUpdate::Unscaled)
                .SetId(label->GetInstanceID());
        }
    }
    if (AnalyticsEvents* analytics = AnalyticsEvents::Instance()) {
        analytics->UpgradeButtonEvent(Velmora::OrrinEnum::GetEventMessageType(upgradeType),
                                      currentUpgradeLevel, island->GetIslandType());
    }
}

// The arguments are ignored and the level is read afresh, so an upgrade of the other kind on this
// island is harmless here.
void UpgradeButton::OnIslandUpgrade(UpgradeType, int) {
    Synchronization();
}

void UpgradeButton::OnActiveIslandChanged(PlayGridController* island) {
    // Dropping the old subscription also clears activeIsland, so it has to come before the new
    // island is set. Otherwise upgrades on the island left behind would still reach this button.
    UnsubscribeIsland();
    SubscribeIsland(island);
    Synchronization();
    MoneyCheck();
}

void UpgradeButton::SubscribeIsland(PlayGridController* island) {
    // A null island is accepted: nothing is subscribed, and SavedLevel then reports 0.
    activeIsland = island;
    if (island != nullptr)
        islandUpgrade_ = island->OnUpgrade.Subscribe<&UpgradeButton::OnIslandUpgrade>(this);
}

void UpgradeButton::UnsubscribeIsland() {
    islandUpgrade_.Reset();
    activeIsland = nullptr;
}

void UpgradeButton::Punch() {
    engine::Transform* self = transform();
    // The running punch is stopped and the scale put back to one first, so quick taps do not build
    // on a half-grown button. Two yoyo loops then lead to 1.08 and back in 0.16 seconds.
    engine::Tweens::Kill(GetInstanceID(), true);
    self->SetLocalScale(engine::Vector3::one());
    engine::Tweens::Scale(self, kPunchScale, kPunchSeconds)
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::OutQuad)
        .SetUpdate(engine::TweenUpdate::Unscaled)
        .SetId(GetInstanceID());
}

}  // namespace tessel
