#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Multicast.h"
#include "game/core/GameEnums.h"

namespace Velmora {
class ParticleManager;
}

namespace tessel {

class FieldController;
class GridArea;
class PlayGridController;

// The free triangle: a watched triangle offer puts one single-triangle piece, of the plant of
// the most recently opened area of the island in view, into a free shop slot at no cost.
class TriangleOffer : public engine::Behaviour {
public:
    static constexpr float kPopSeconds = 0.2f;
    static constexpr float kEffectScale = 0.225f;
    static constexpr float kEffectSeconds = 2.0f;

    Velmora::ParticleManager* particleManager = nullptr;
    FieldShape specificShape = FieldShape::Dot;
    PoolType plantType = PoolType::Wheat;

    void Start() override;

private:
    void OnGameStart();
    void OnActiveIslandChanged(PlayGridController* island);
    void OnGridAreaPurchased(IslandType island, GridArea* area);
    void OnOfferRWActivated(OfferType offer);
    void OnArrived(FieldController* field);
    void TakePlantOf(PlayGridController* island);
    engine::Subscriptions subscriptions_;
};

}  // namespace tessel
