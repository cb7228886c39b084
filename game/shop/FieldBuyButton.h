#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Multicast.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/core/GameEnums.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace Velmora {
class ParticleManager;
}

namespace tessel {

class PlantScriptable;
class PlayGridController;

// A plant button of the plant panel. The first time a plant kind is offered on an island the
// button plays its unlock animation and records the kind as unlocked; from then on a press buys
// a piece of that plant, of a random shape, for the plant's price, or, when the player cannot
// pay and the remote switch allows it, for watching a rewarded advertisement.
//
// The panel makes buttons from the template catalogue and sets them up again whenever it is
// rebuilt: OnButtonCreate once per button, SetButton for each plant it shows.
class FieldBuyButton : public engine::Behaviour {
public:
    static constexpr const char* kNamePrefix = "FieldBuyButton_";
    // Depth in front of the camera at which the unlock sparkle is shown over the button.
    static constexpr float kEffectDepth = 2.0f;

    Velmora::ParticleManager* particleManager = nullptr;
    engine::Ref<engine::Image> lockImage;
    engine::Ref<engine::Image> contentImage;
    engine::Ref<engine::GameObject> buttonParent;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Text> sellPriceText;
    bool isPurchased = false;
    engine::Color deactiveContentColor{0.45f, 0.45f, 0.50f, 1.0f};
    engine::Ref<engine::Button> purchaseButton;
    engine::Ref<engine::GameObject> adButtonGO;
    PlantScriptable* myPlantData = nullptr;
    engine::Ref<PlayGridController> activeGridController;
    int plantCost = 0;
    bool isADButton = false;
    bool buyable = true;
    float sellPriceTextDilate = 0.0f;
    engine::Color contentImageColor{0.45f, 0.45f, 0.50f, 1.0f};
    engine::TextAnchor priceTextAnchor = engine::TextAnchor::MiddleCenter;

    void OnButtonCreate();
    void SetButton(PlayGridController* grid, PlantScriptable* plant);
    void Init(bool purchased);
    void Unlock(bool free = false);
    void UnlockMethod();
    void ShakeComplete();
    void SetButtonAsLocked();
    void ShakeAnim(const std::string& message);
    void OnClick();
    void OnPurchaseProcess(int cost = -1);
    void OnMoneyChanged();
    void SetBuyable(bool value) { buyable = value; }

    PoolType PlantType() const;

private:
    void PlayUnlockAnimation();
    void FinishUnlockAnimation(engine::Vector3 lockScale);
    void ShowUnlockEffect(engine::Transform* centre);
    std::string TweenId(const char* what) const;

    // The plant is recorded as unlocked on the island (or unlocked from the start).
    bool recordedPurchased_ = false;
    bool listening_ = false;
    engine::Subscriptions subscriptions_;
};

}  // namespace tessel
