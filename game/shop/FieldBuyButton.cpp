/*
 * Takes a plant button from locked to unlocked and turns a press into a purchase request.
 * SetButton applies the locked look, fills in the plant and asks whether the island already has
 * that kind: a known kind goes straight to ShakeComplete, a new one wobbles first and gets there
 * through FinishUnlockAnimation. OnClick then chooses between unlocking, buying and showing an
 * advertisement from isPurchased and isADButton. No money is taken here: the request goes out as
 * BuyButtonPressed, and a refusal comes back to ShakeAnim.
 */
#include "game/shop/FieldBuyButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/core/ActionManager.h"
#include "game/framework/AudioManager.h"
#include "game/framework/OrrinEnum.h"
#include "game/framework/ParticleManager.h"
#include "game/framework/VelmoraManagers.h"
#include "game/grid/PlayGridController.h"
#include "game/persistence/FieldBuyButtonData.h"
#include "game/persistence/PrefManager.h"
#include "game/services/AdvertisementController.h"
#include "game/shop/FieldShopController.h"
#include "game/tuning/PlantScriptable.h"
#include "game/tuning/RemoteManager.h"
#include "sdk/Haptics.h"

namespace tessel {

namespace {

constexpr float kWobbleSeconds = 0.1f;
// Each loop is one pass between the two tilts, so eight passes of 0.1 s take 0.8 s. An even count
// ends on the side where it began, still tilted, which is why the finish sets the rotation back to
// zero.
constexpr int kWobbleLoops = 8;
constexpr float kLockGrowSeconds = 0.5f;
constexpr float kEffectSeconds = 1.5f;
constexpr float kUnlockedDilate = 0.27f;

bool RewardedVersionAllowed() {
    RemoteManager* remote = RemoteManager::Instance();
    return RemoteManager::TuningOf(remote).ShopButtonRWVersion;
}

}  // namespace

PoolType FieldBuyButton::PlantType() const {
    return myPlantData != nullptr ? myPlantData->plantType : PoolType::Wheat;
}

// Instance 42 with "Unlock" gives "42Unlock", so killing a tween by id touches neither other
// buttons nor this button's shake.
std::string FieldBuyButton::TweenId(const char* what) const {
    return std::to_string(gameObject()->GetInstanceID()) + what;
}

void FieldBuyButton::OnButtonCreate() {
    if (particleManager == nullptr) {
        if (Velmora::VelmoraManagers* managers = Velmora::VelmoraManagers::Instance())
            particleManager = managers->ParticleManager();
    }
    if (engine::Button* button = purchaseButton.get())
        button->onClick.AddListener([this] { OnClick(); }, this);
    // With the remote switch off, OnMoneyChanged gives the same answer for every balance, so there
    // is nothing to listen for. The flag keeps a repeated call from subscribing twice.
    if (RewardedVersionAllowed() && !listening_) {
        subscriptions_ +=
            ActionManager::MoneyChanged.Subscribe<&FieldBuyButton::OnMoneyChanged>(this);
        listening_ = true;
    }
}

void FieldBuyButton::SetButton(PlayGridController* grid, PlantScriptable* plant) {
    if (plant == nullptr)
        return;
    // A wobble left from the previous plant would otherwise run on and unlock the button in the
    // middle of the new setup.
    engine::Tweens::Kill(TweenId("Unlock"));
    activeGridController = grid;
    myPlantData = plant;
    gameObject()->SetName(std::string(kNamePrefix) + std::string(EnumName(plant->plantType)));
    SetButtonAsLocked();

    // The cost must be set before Init, because ShakeComplete writes it as the price and
    // OnMoneyChanged compares the balance with it.
    plantCost = plant->plantPurchasePrice;
    if (engine::Image* icon = contentImage.get())
        icon->SetSprite(plant->plantIcon.get());
    if (engine::Text* price = priceText.get())
        price->SetText("$" + std::to_string(plant->plantPurchasePrice));
    if (engine::Text* sell = sellPriceText.get())
        sell->SetText("<size=25>+</size>" + std::to_string(plant->plantSellPrice) + "$");

    bool purchased = plant->isPurchased;
    if (!purchased && grid != nullptr)
        purchased = ActionManager::IsPlantPurchased.Ask(grid->GetIslandType(), plant->plantType);
    // Set before Init, since UnlockMethod reads it to choose between the finished look and the
    // animation.
    recordedPurchased_ = purchased;
    Init(purchased);
    if (!purchased) {
        UnlockMethod();
        // Raised only after UnlockMethod has started the animation; set earlier, it would make
        // UnlockMethod skip the wobble. From here on, a press during the wobble ends it at once.
        recordedPurchased_ = true;
        FieldBuyButtonData data;
        data.type = plant->plantType;
        ActionManager::OnPlantButtonPurchased.Raise(data);
    }
    OnMoneyChanged();
}

void FieldBuyButton::Init(bool purchased) {
    if (engine::Image* icon = contentImage.get())
        icon->SetColor(purchased ? engine::Color::white() : deactiveContentColor);
    if (purchased)
        Unlock(true);
}

void FieldBuyButton::Unlock(bool free) {
    if (free || PrefManager::GetMoney() >= 0)
        UnlockMethod();
    else
        ShakeAnim(FieldShopController::kNotEnoughMoney);
}

// For a recorded kind this jumps to the end state. It also serves to cut a running wobble short,
// so the tween is killed and the tilted child straightened before ShakeComplete.
void FieldBuyButton::UnlockMethod() {
    if (recordedPurchased_) {
        engine::Tweens::Kill(TweenId("Unlock"));
        if (engine::Transform* centre =
                transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr)
            centre->SetLocalEulerAngles(engine::Vector3::zero());
        ShakeComplete();
        return;
    }
    PlayUnlockAnimation();
}

void FieldBuyButton::PlayUnlockAnimation() {
    if (transform()->childCount() == 0) {
        ShakeComplete();
        return;
    }
    engine::Transform* centre = transform()->GetChild(0);
    float r = static_cast<float>(engine::Random::Range(6, 12));
    if (engine::Text* price = priceText.get())
        price->SetText("");
    engine::Image* lock = lockImage.get();
    // Taken before anything moves, so that the lock can be put back to this size after it has
    // grown.
    engine::Vector3 lockScale =
        lock != nullptr ? lock->transform()->localScale() : engine::Vector3::one();
    std::string id = TweenId("Unlock");
    engine::Tweens::LocalRotate(centre, {0.0f, 0.0f, r}, kWobbleSeconds)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(engine::TweenUpdate::Fixed)
        .SetId(id)
        .OnComplete([this, centre, r, id, lockScale] {
            engine::Tweens::LocalRotate(centre, {0.0f, 0.0f, -r}, kWobbleSeconds)
                .SetEase(engine::Ease::Linear)
                .SetUpdate(engine::TweenUpdate::Fixed)
                .SetLoops(kWobbleLoops, engine::LoopType::Yoyo)
                .SetId(id)
                .OnComplete([this, lockScale] { FinishUnlockAnimation(lockScale); });
        });
}

void FieldBuyButton::FinishUnlockAnimation(engine::Vector3 lockScale) {
    engine::Transform* centre = transform()->GetChild(0);
    if (engine::Image* lock = lockImage.get()) {
        engine::Ref<engine::Transform> lockRef = lock->transform();
        // The scale is relative: a lock at 1 grows to 1.5 and is then set back to 1, ready for the
        // next plant. The Ref covers a lock destroyed before the half second is over.
        engine::Tweens::Scale(lock->transform(), {0.5f, 0.5f, 0.5f}, kLockGrowSeconds)
            .SetRelative()
            .SetEase(engine::Ease::Linear)
            .SetUpdate(engine::TweenUpdate::Fixed)
            .SetId(TweenId("Unlock"))
            .OnComplete([lockRef, lockScale] {
                if (engine::Transform* t = lockRef.get())
                    t->SetLocalScale(lockScale);
            });
    }
    ShowUnlockEffect(centre);
    sdk::Haptics::Current().Success();
    Velmora::AudioManager::Play(AudioType::AreaOpened);
    ShakeComplete();
    centre->SetLocalEulerAngles(engine::Vector3::zero());
}

void FieldBuyButton::ShowUnlockEffect(engine::Transform* centre) {
    // The panel is drawn on the screen; the sparkle is shown just in front of the camera, over
    // the button, by the shop camera that draws on top of the farm.
    engine::Camera* camera = engine::Camera::main();
    auto* rect = centre->gameObject()->GetComponent<engine::RectTransform>();
    if (particleManager == nullptr || camera == nullptr || rect == nullptr)
        return;
    engine::Rect box = engine::RectTransformUtility::ScreenRect(rect);
    // The middle of the button in screen pixels, with the distance from the camera as z. A box
    // starting at x 100 and 80 wide gives x 140.
    engine::Vector3 screen{box.x + box.width * 0.5f, box.y + box.height * 0.5f, kEffectDepth};
    engine::Vector3 world = camera->ScreenToWorldPoint(screen);
    engine::GameObject* effect =
        particleManager->GetParticle(ParticleType::UnlockPlantButton, world, {0.75f, 0.75f, 0.75f},
                                     engine::Vector3::zero(), nullptr, kEffectSeconds);
    if (effect != nullptr)
        effect->SetLayerRecursively(engine::LayerMask::NameToLayer("SecondCameraRender"));
}

// Undoes what ShakeComplete sets, as one button shows different plants over time. It blanks the
// price, so SetButton calls it before writing the new one.
void FieldBuyButton::SetButtonAsLocked() {
    if (engine::Text* sell = sellPriceText.get())
        sell->faceDilate = sellPriceTextDilate;
    if (engine::Image* lock = lockImage.get())
        lock->gameObject()->SetActive(true);
    isPurchased = false;
    if (engine::Text* price = priceText.get()) {
        price->SetText("");
        price->alignment = priceTextAnchor;
    }
    if (engine::Image* icon = contentImage.get())
        icon->SetColor(contentImageColor);
}

// Both unlock paths end here. It may run more than once, since each value is set outright rather
// than changed step by step.
void FieldBuyButton::ShakeComplete() {
    if (engine::Text* sell = sellPriceText.get())
        sell->faceDilate = kUnlockedDilate;
    if (engine::Image* lock = lockImage.get())
        lock->gameObject()->SetActive(false);
    isPurchased = true;
    if (engine::Text* price = priceText.get()) {
        price->SetText("$" + std::to_string(plantCost));
        price->alignment = engine::TextAnchor::MiddleCenter;
    }
    if (engine::Image* icon = contentImage.get())
        icon->SetColor(engine::Color::white());
    OnMoneyChanged();
}

void FieldBuyButton::ShakeAnim(const std::string& message) {
    ActionManager::ShowToastMessage.Raise(message);
    engine::GameObject* parent = buttonParent.get();
    if (parent == nullptr)
        return;
    std::string id = TweenId("ShakeAnim");
    // The earlier shake is ended first, so that quick presses do not pile several shakes onto the
    // same parent.
    engine::Tweens::Kill(id, true);
    engine::Tweens::ShakePosition(parent->transform(), 0.05f, {10.0f, 0.0f, 0.0f}, 10, 45.0f, true,
                                  true)
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetId(id);
}

void FieldBuyButton::OnClick() {
    if (!buyable)
        return;
    Velmora::AudioManager::Play(AudioType::ButtonTap);
    // True while the unlock wobble is still running, so a press at that moment finishes the unlock
    // and buys nothing.
    if (!isPurchased) {
        Unlock(false);
        FieldBuyButtonData data;
        data.type = PlantType();
        ActionManager::OnPlantButtonPurchased.Raise(data);
        return;
    }
    if (!isADButton) {
        if (PrefManager::GetMoney() < plantCost)
            ShakeAnim(FieldShopController::kNotEnoughMoney);
        else
            OnPurchaseProcess(plantCost);
    } else if (ActionManager::HasEmptySlot.Ask()) {
        // The free slot is asked for before the advertisement, so that the player does not watch
        // one for a piece that has nowhere to go. The reward is a purchase at cost 0.
        AdvertisementController::ShowRewardedAD(
            Velmora::OrrinEnum::GetPlantPurchaseButtonEventMessage(PlantType()),
            EventMessageType::field_buy_panel, {}, nullptr,
            AdvertisementController::RewardWhenFinished(this, [this] { OnPurchaseProcess(0); }));
    } else {
        ActionManager::ShowToastMessage.Raise(FieldShopController::kStorageIsFull);
    }
    ActionManager::OnFieldPurchased.Raise();
}

void FieldBuyButton::OnPurchaseProcess(int cost) {
    if (cost == -1)
        cost = plantCost;
    sdk::Haptics::Current().SoftImpact();
    // The handler may be kept by whoever answers the event, so it holds a Ref and does nothing
    // once the button is gone.
    engine::Ref<FieldBuyButton> self = this;
    ActionManager::BuyButtonPressed.Raise(
        PlantType(), cost,
        [self](const std::string& message) {
            if (FieldBuyButton* button = self.get())
                button->ShakeAnim(message);
        },
        FieldShape::None, nullptr);
}

void FieldBuyButton::OnMoneyChanged() {
    // With a cost of 50 and the switch on, a balance of 49 shows the badge and hides the price,
    // while 50 shows the price again.
    isADButton = PrefManager::GetMoney() < plantCost && RewardedVersionAllowed();
    if (engine::GameObject* badge = adButtonGO.get())
        badge->SetActive(isADButton);
    if (engine::Text* price = priceText.get())
        price->gameObject()->SetActive(!isADButton);
}

}  // namespace tessel
