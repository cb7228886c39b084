/*
 * Sells one piece of a fixed shape and keeps the button's label and advertisement badge in step
 * with the player's money. Events for money, islands, opened areas and game start update
 * isADButton and plantType, which a press then uses. The press raises BuyButtonPressed with the
 * price or, after a rewarded advertisement, with zero; the callback leads to OnPurchased, which
 * raises the price and starts the animation. Camera touch input is off until that animation ends.
 */
#include "game/shop/BuySpecificFieldButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/core/ActionManager.h"
#include "game/fields/FieldController.h"
#include "game/framework/AudioManager.h"
#include "game/framework/GameManager.h"
#include "game/grid/PlayGridController.h"
#include "game/persistence/PrefManager.h"
#include "game/services/AdvertisementController.h"
#include "game/services/AnalyticsEvents.h"
#include "game/shop/FieldShopController.h"
#include "game/tuning/RemoteManager.h"

namespace tessel {

bool BuySpecificFieldButton::CanPurchase() const {
    return PrefManager::GetMoney() >= cost;
}

bool BuySpecificFieldButton::IsHiddenRemotely() const {
    RemoteManager* remote = RemoteManager::Instance();
    return !RemoteManager::TuningOf(remote).TriangleButtonStatus;
}

void BuySpecificFieldButton::OnEnable() {
    if (IsHiddenRemotely())
        gameObject()->SetActive(false);
}

void BuySpecificFieldButton::Start() {
    ReadCost();
    subscriptions_ +=
        ActionManager::MoneyChanged.Subscribe<&BuySpecificFieldButton::OnMoneyChanged>(this);
    subscriptions_ += ActionManager::OnActiveIslandChanged
                          .Subscribe<&BuySpecificFieldButton::OnActiveIslandChanged>(this);
    subscriptions_ +=
        ActionManager::OnGridAreaPurchased.Subscribe<&BuySpecificFieldButton::OnGridAreaPurchased>(
            this);
    if (Velmora::GameManager* game = Velmora::GameManager::Instance())
        subscriptions_ += game->GameStart.Subscribe<&BuySpecificFieldButton::OnGameStart>(this);
    // The events report later changes only, so the current grid is asked for once here;
    // OnMoneyChanged then needs the cost that ReadCost has set.
    TakePlantOf(ActionManager::ActivePlayGridController.Ask());
    OnMoneyChanged();
}

void BuySpecificFieldButton::ReadCost() {
    RemoteManager* remote = RemoteManager::Instance();
    defaultCost = RemoteManager::TuningOf(remote).TriangleTileButtonPrice;
    incrementCost = RemoteManager::TuningOf(remote).TriangleTileButtonIncrementPrice;
    // The purchase count comes from the saved preferences, so the price carries on after a
    // restart: a default of 100, an increment of 50 and 3 purchases give 250.
    cost = defaultCost + incrementCost * PrefManager::SpecificFieldButtonIndex();
}

void BuySpecificFieldButton::OnMoneyChanged() {
    isADButton = !CanPurchase();
    if (engine::GameObject* badge = adButtonsGO.get())
        badge->SetActive(isADButton);
    if (engine::Text* text = costText.get())
        text->SetText(isADButton ? std::string() : std::to_string(cost) + "$");
}

void BuySpecificFieldButton::OnGameStart() {
    TakePlantOf(ActionManager::ActivePlayGridController.Ask());
}

void BuySpecificFieldButton::OnActiveIslandChanged(PlayGridController* grid) {
    TakePlantOf(grid);
}

void BuySpecificFieldButton::OnGridAreaPurchased(IslandType island, GridArea* /*area*/) {
    TakePlantOf(ActionManager::GetPlayGridController.Ask(island));
}

// A null grid keeps the plant chosen before.
void BuySpecificFieldButton::TakePlantOf(PlayGridController* grid) {
    if (grid != nullptr)
        plantType = grid->GetLastActivatedAreaPlant();
}

void BuySpecificFieldButton::ActivateButton(bool active) {
    if (engine::Collider* collider = contactCollider.get())
        collider->SetEnabled(active);
}

void BuySpecificFieldButton::OnMouseDown() {
    Velmora::AudioManager::Play(AudioType::ButtonTap);
    // Completing a press tween that still runs restores the full scale first; otherwise quick taps
    // would shrink from 0.9 to 0.81 and the yoyo would return to the smaller size.
    engine::Tweens::Kill("TriangleButtonPress" + std::to_string(GetInstanceID()), true);
    engine::Tweens::Scale(transform(), transform()->localScale() * 0.9f, 0.08f)
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetId("TriangleButtonPress" + std::to_string(GetInstanceID()));
    if (!isADButton) {
        OnPurchaseProcess(cost);
        return;
    }
    // Checked before the advertisement, so that the player does not watch one for a piece that has
    // no slot to go to. The paid path leaves its refusals to the message callback in
    // OnPurchaseProcess.
    if (!ActionManager::HasEmptySlot.Ask()) {
        ActionManager::ShowToastMessage.Raise(FieldShopController::kStorageIsFull);
        return;
    }
    AdvertisementController::ShowRewardedAD(
        EventMessageType::triangle_tile_button, EventMessageType::triangle_tile_button, {}, nullptr,
        AdvertisementController::RewardWhenFinished(this, [this] { OnPurchaseProcess(0); }));
}

void BuySpecificFieldButton::OnPurchaseProcess(int price) {
    if (price == -1)
        price = cost;
    // The callback may outlive the button, so it holds a Ref and checks it in place of a plain
    // this.
    engine::Ref<BuySpecificFieldButton> self = this;
    ActionManager::BuyButtonPressed.Raise(
        plantType, price,
        [](const std::string& message) { ActionManager::ShowToastMessage.Raise(message); },
        specificShape,
        [self](FieldController* field) {
            if (BuySpecificFieldButton* button = self.get())
                button->OnPurchased(field);
        });
}

// Runs for advertised pieces as well as paid ones, so both push the price up. A null field still
// counts as a purchase and only skips the animation.
void BuySpecificFieldButton::OnPurchased(FieldController* field) {
    PrefManager::IncrementSpecificFieldButtonIndex();
    cost = defaultCost + incrementCost * PrefManager::SpecificFieldButtonIndex();
    AnalyticsEvents* analytics = AnalyticsEvents::Instance();
    if (!isADButton) {
        if (engine::Text* text = costText.get())
            text->SetText(std::to_string(cost) + "$");
        if (analytics != nullptr)
            analytics->ButtonEvent(EventMessageType::triangle_tile_button, false,
                                   EventMessageType::triangle_tile_button);
    }
    if (field != nullptr)
        AnimateCreatedField(field);
    if (analytics != nullptr)
        analytics->SpecialButtonEvent(EventMessageType::triangle_tile_button);
    // The new cost may be beyond the money left, so the label and the badge are worked out again.
    OnMoneyChanged();
}

void BuySpecificFieldButton::AnimateCreatedField(FieldController* field) {
    engine::Transform* piece = field->transform();
    engine::Vector3 homePosition = piece->localPosition();
    engine::Vector3 homeScale = piece->localScale();
    if (engine::GameObject* point = fieldAnimPoint.get()) {
        // The piece's middle (the slot's centre) pops up over the point.
        engine::Transform* display = piece->parent();
        engine::Vector3 offset =
            display != nullptr ? piece->position() - display->position() : engine::Vector3::zero();
        piece->SetPosition(point->transform()->position() + offset);
    }
    ActionManager::CameraTouchInputStatus.Raise(false);

    // The piece's own id marks the grow and flight tweens; FieldButtonController::OnMouseDown
    // kills by the same id to put a pressed piece home.
    int id = field->GetInstanceID();
    // The pop rises straight up the screen, by kPopLift of the slot's own units.
    engine::Transform* display = piece->parent();
    // kPopLift is in slot units while the move is in world units: a slot scale of 0.2 lifts the
    // piece by 1.5 * 0.2 = 0.3.
    float unit = display != nullptr ? display->lossyScale().y : 1.0f;
    engine::Vector3 up =
        fieldAnimPoint.get() != nullptr ? fieldAnimPoint->transform()->up() : engine::Vector3::up();
    engine::Tweens::Move(piece, piece->position() + up * (kPopLift * unit), kPopSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(engine::TweenUpdate::Fixed);
    engine::Ref<FieldController> fieldRef = field;
    engine::Ref<BuySpecificFieldButton> self = this;
    engine::Tweens::Scale(piece, homeScale * kGrowFactor, kGrowSeconds)
        .SetFrom(homeScale)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(engine::TweenUpdate::Fixed)
        .SetId(id)
        .OnKill([self, fieldRef, homePosition, homeScale] {
            // The grow ends after 0.3 s and hands over to FlyHome. If the button or the piece is
            // gone by then, no flight will turn camera input back on, so it is done here.
            BuySpecificFieldButton* button = self.get();
            FieldController* arrived = fieldRef.get();
            if (button != nullptr && arrived != nullptr)
                button->FlyHome(arrived, homePosition, homeScale);
            else
                ActionManager::CameraTouchInputStatus.Raise(true);
        });
}

void BuySpecificFieldButton::FlyHome(FieldController* field, engine::Vector3 homePosition,
                                     engine::Vector3 homeScale) {
    engine::Transform* piece = field->transform();
    int id = field->GetInstanceID();
    engine::Vector3 start = piece->localPosition();
    engine::Vector3 middle = (start + homePosition) * 0.5f + engine::Vector3::left() * 0.1f;
    engine::Tweens::Scale(piece, homeScale, kFlightSeconds)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(engine::TweenUpdate::Fixed)
        .SetDelay(kFlightDelay)
        .SetId(id);
    engine::Ref<FieldController> fieldRef = field;
    // The flight waits another 0.3 s, so it begins 0.6 s after the pop started, when the 0.4 s
    // rise is over.
    engine::Tweens::LocalPath(piece, {start, middle, homePosition}, kFlightSeconds,
                              engine::PathType::CatmullRom, 50)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(engine::TweenUpdate::Fixed)
        .SetDelay(kFlightDelay)
        .SetId(id)
        .OnKill([fieldRef, homePosition, homeScale] {
            // OnKill runs for a finished flight and for one cut short, so in both cases input
            // returns and the piece lands on its exact slot position and scale, whatever the
            // easing had reached.
            ActionManager::CameraTouchInputStatus.Raise(true);
            if (FieldController* arrived = fieldRef.get()) {
                arrived->transform()->SetLocalScale(homeScale);
                arrived->transform()->SetLocalPosition(homePosition);
            }
        });
}

}  // namespace tessel
