#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Multicast.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/core/GameEnums.h"
#include "game/fields/IFieldShop.h"

namespace engine {
class Collider;
class GameObject;
class Text;
}  // namespace engine

namespace tessel {

class FieldController;
class GridArea;
class PlayGridController;

// The triangle tile button: it buys a piece of one fixed shape, of the plant of the island's
// last opened area, for a price that grows with every purchase over the whole game, or for a
// rewarded advertisement whenever the player cannot pay. The bought piece pops up above the
// shop and then flies into its slot.
class BuySpecificFieldButton : public engine::Behaviour, public IFieldShop {
public:
    static constexpr float kPopSeconds = 0.4f;
    static constexpr float kPopLift = 1.5f;
    static constexpr float kGrowSeconds = 0.3f;
    static constexpr float kGrowFactor = 1.5f;
    static constexpr float kFlightSeconds = 1.25f;
    static constexpr float kFlightDelay = 0.3f;

    engine::Ref<engine::GameObject> fieldAnimPoint;
    engine::Ref<engine::Text> costText;
    FieldShape specificShape = FieldShape::Dot;
    PoolType plantType = PoolType::Wheat;
    engine::Ref<engine::GameObject> adButtonsGO;
    int cost = 0;
    int defaultCost = 0;
    int incrementCost = 0;
    engine::Ref<engine::Collider> contactCollider;
    bool isADButton = false;

    bool IsADButton() const { return isADButton; }
    bool CanPurchase() const;
    // The button is hidden for good when the remote switch says so.
    bool IsHiddenRemotely() const;

    void OnEnable() override;
    void Start() override;
    void OnMouseDown() override;

    // Asks the shop for the piece; -1 means the current price.
    void OnPurchaseProcess(int price = -1);
    void AnimateCreatedField(FieldController* field);
    void ActivateButton(bool active);
    void OnMoneyChanged();

private:
    void ReadCost();
    void OnPurchased(FieldController* field);
    void OnGameStart();
    void OnActiveIslandChanged(PlayGridController* grid);
    void OnGridAreaPurchased(IslandType island, GridArea* area);
    void TakePlantOf(PlayGridController* grid);
    void FlyHome(FieldController* field, engine::Vector3 homePosition, engine::Vector3 homeScale);
    engine::Subscriptions subscriptions_;
};

}  // namespace tessel
