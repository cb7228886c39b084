/*
 * Turns an accepted triangle offer into a free shop purchase. The plant to hand out is refreshed
 * when play starts, on each island change and on each area purchase, so the offer only has to read
 * plantType when it fires. The purchase goes out as BuyButtonPressed with a cost of 0, and the
 * piece comes back through a callback, which pops it in and then plays a particle effect.
 */
#include "game/offers/TriangleOffer.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/ActionManager.h"
#include "game/fields/FieldController.h"
#include "game/framework/GameManager.h"
#include "game/framework/ManagerAssets.h"
#include "game/framework/ParticleManager.h"
#include "game/grid/PlayGridController.h"

namespace tessel {

void TriangleOffer::Start() {
    if (particleManager == nullptr)
        particleManager = Velmora::FindManager<Velmora::ParticleManager>();
    if (Velmora::GameManager* game = Velmora::GameManager::Instance())
        subscriptions_ += game->GameStart.Subscribe<&TriangleOffer::OnGameStart>(this);
    subscriptions_ +=
        ActionManager::OnOfferRWActivated.Subscribe<&TriangleOffer::OnOfferRWActivated>(this);
}

void TriangleOffer::OnGameStart() {
    // Asked for once here because the subscription below only reports later changes.
    TakePlantOf(ActionManager::ActivePlayGridController.Ask());
    subscriptions_ +=
        ActionManager::OnActiveIslandChanged.Subscribe<&TriangleOffer::OnActiveIslandChanged>(this);
    subscriptions_ +=
        ActionManager::OnGridAreaPurchased.Subscribe<&TriangleOffer::OnGridAreaPurchased>(this);
}

void TriangleOffer::OnActiveIslandChanged(PlayGridController* island) {
    TakePlantOf(island);
}

void TriangleOffer::OnGridAreaPurchased(IslandType island, GridArea* /*area*/) {
    TakePlantOf(ActionManager::GetPlayGridController.Ask(island));
}

void TriangleOffer::TakePlantOf(PlayGridController* island) {
    // Without an island the previous plant stays, so the offer still has one to hand out.
    if (island != nullptr)
        plantType = island->GetLastActivatedAreaPlant();
}

void TriangleOffer::OnOfferRWActivated(OfferType offer) {
    if (offer != OfferType::TriangleOffer)
        return;
    // The callback may run after this component is gone, so it holds a Ref and checks it instead
    // of capturing this.
    engine::Ref<TriangleOffer> self = this;
    ActionManager::BuyButtonPressed.Raise(
        plantType, 0,
        [](const std::string& message) { ActionManager::ShowToastMessage.Raise(message); },
        specificShape,
        [self](FieldController* field) {
            if (TriangleOffer* offer = self.get())
                offer->OnArrived(field);
        });
}

void TriangleOffer::OnArrived(FieldController* field) {
    if (field == nullptr)
        return;
    engine::Transform* piece = field->transform();
    engine::Ref<TriangleOffer> self = this;
    engine::Ref<FieldController> fieldRef = field;
    // The end value is the piece's own scale, read before the tween starts it from zero: a piece
    // at 1.2 grows from 0 to 1.2, briefly passing it because of OutBack.
    engine::Tweens::Scale(piece, piece->localScale(), kPopSeconds)
        .SetFrom(engine::Vector3::zero())
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(engine::TweenUpdate::Fixed)
        .OnComplete([self, fieldRef] {
            // Either object can disappear during the pop, so both are looked up again.
            TriangleOffer* offer = self.get();
            FieldController* arrived = fieldRef.get();
            if (offer == nullptr || arrived == nullptr || offer->particleManager == nullptr)
                return;
            offer->particleManager->GetParticle(ParticleType::TrianglePurchase,
                                                arrived->transform()->position(),
                                                engine::Vector3::one() * kEffectScale,
                                                engine::Vector3::zero(), nullptr, kEffectSeconds);
        });
}

}  // namespace tessel
