/*
 * Turns a dig request on a placed piece's mesh into the actual digging. OnFieldDig sends an
 * advertisement button through a rewarded video and any other straight to OnPurchaseProcess, where
 * both paths meet. There the piece is dug out, smoke and sound are played and the money changes,
 * by nothing when a video paid for it.
 */
#include "game/fields/FieldDigController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "game/core/ActionManager.h"
#include "game/fields/DigButtonController.h"
#include "game/fields/FieldController.h"
#include "game/framework/AudioManager.h"
#include "game/framework/ManagerAssets.h"
#include "game/framework/ParticleManager.h"
#include "game/persistence/PrefManager.h"
#include "game/services/AdvertisementController.h"
#include "game/services/AnalyticsEvents.h"

namespace tessel {

namespace {

constexpr float kSmokeSeconds = 3.0f;

}  // namespace

void FieldDigController::Start() {
    Field();
    analyticsEvents = AnalyticsEvents::Instance();
    gameObject()->SetLayer(engine::LayerMask::NameToLayer("Default"));
}

// Looked up on first use and then kept, so it does not depend on Start having run.
FieldController* FieldDigController::Field() {
    if (fieldController.get() == nullptr)
        fieldController = gameObject()->GetComponentInParent<FieldController>(true);
    return fieldController.get();
}

void FieldDigController::OnFieldDig(DigButtonController* digButton) {
    if (digButton != nullptr && digButton->IsADButton()) {
        AdvertisementProcess(digButton);
    } else {
        OnPurchaseProcess(digButton, -1);
    }
}

void FieldDigController::AdvertisementProcess(DigButtonController* digButton) {
    // The video ends much later than this call, so the button is held through a Ref. If it has
    // gone by then, null is passed on, which does no harm as the cost is 0.
    engine::Ref<DigButtonController> button = digButton;
    // Without a video the gateway itself says "Ad is not ready!".
    AdvertisementController::ShowRewardedAD(
        EventMessageType::dig_button, EventMessageType::dig_button, {}, nullptr,
        AdvertisementController::RewardWhenFinished(
            this, [this, button] { OnPurchaseProcess(button.get(), 0); }));
}

void FieldDigController::OnPurchaseProcess(DigButtonController* digButton, int cost) {
    FieldController* field = Field();
    // DigField clears the located state, so a second request while the piece shrinks stops here
    // and charges nothing.
    if (field == nullptr || !field->IsLocated())
        return;
    int charge = 0;
    if (cost == -1) {
        int price = digButton != nullptr ? digButton->Cost() : 0;
        if (analyticsEvents != nullptr) {
            analyticsEvents->ButtonEvent(EventMessageType::dig_button, false,
                                         EventMessageType::dig_button);
        }
        // Money changes by a signed amount: a price of 50 gives -50, while the advertisement path
        // passes cost 0 and leaves the charge at 0.
        charge = -price;
    }
    field->DigField();
    if (auto* particles = Velmora::FindManager<Velmora::ParticleManager>()) {
        particles->GetParticle(ParticleType::SmokeParticle, transform()->position(),
                               engine::Vector3::zero(), engine::Vector3::zero(), nullptr,
                               kSmokeSeconds);
    }
    Velmora::AudioManager::Play(AudioType::Purchase);
    PrefManager::ChangeMoney(charge);
    if (analyticsEvents != nullptr)
        analyticsEvents->SpecialButtonEvent(EventMessageType::dig_button);
}

void FieldDigController::Alert(bool notSuitable, bool located) {
    // returnToDefault is false, so unmarking gives the faded material that placed pieces wear
    // while the dig tool is out, not the default one.
    if (FieldController* field = Field())
        field->Alert(notSuitable, located, false, false);
}

}  // namespace tessel
