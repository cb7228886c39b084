#pragma once

#include <string>
#include <vector>

#include "engine/core/Multicast.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/core/ClickableObject.h"
#include "game/core/GameEnums.h"
#include "game/core/HubEvent.h"
#include "game/fields/IFieldShop.h"
#include "game/fields/IFieldSlot.h"

namespace engine {
class Collider;
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace Velmora {
class ParticleManager;
class VelmoraManagers;
}  // namespace Velmora

namespace tessel {

class FieldController;
class PlayGridController;
struct Island;

// One shop slot: it holds at most one piece, shown small on the shop table with the icon of
// its plant, and is where the finger picks the piece up. A tap turns the piece to the next shape
// of its family; a drag beyond a few pixels hands it to the pointer. The slot keeps the island's
// saved slot record in step, restores its piece at start and on an island switch, and throws
// its piece away on request (the discard button, the discard offer).
class FieldButtonController : public ClickableObject, public IFieldSlot, public IFieldShop {
public:
    static constexpr float kTurnSeconds = 0.1f;
    static constexpr float kTurnDegrees = 30.0f;
    static constexpr float kSmokeSeconds = 2.0f;

    Velmora::ParticleManager* particleManager = nullptr;
    engine::Ref<engine::GameObject> fieldDisplay;
    engine::Ref<engine::SpriteRenderer> holdingPlant;
    int index = 0;
    // The two layouts of the slot's inner buttons (its discard button).
    std::vector<engine::GameObject*> innerButtonVersions;
    engine::Ref<engine::GameObject> innerButtonsGO;
    engine::Vector3 clickedPos;
    engine::Vector3 lastPos;
    engine::Vector3 diff;
    bool clicked = false;
    bool dragged = false;
    bool canDrag = true;
    // Pointer travel in screen pixels that turns a press into a drag.
    float dragTreshold = 10.0f;
    engine::Ref<FieldController> holdingField;
    engine::Ref<PlayGridController> lastIsland;
    Velmora::VelmoraManagers* managers = nullptr;

    // Raised to throw the held piece away.
    Event<> OnDiscardHoldingField;

    int Index() const { return index; }
    // A slot turning its piece is not empty: a purchase must not land in it.
    bool IsEmpty() const { return holdingField.get() == nullptr && turning_.get() == nullptr; }
    bool CanDrag() const { return canDrag; }
    void SetCanDrag(bool value) { canDrag = value; }
    FieldController* HoldingField() const { return holdingField.get(); }
    // The piece the slot shows: the held one, or the one being turned.
    FieldController* ShownField() const;
    // The held piece is out with the pointer.
    bool IsDragged() const { return dragged; }

    void Start() override;
    void LateUpdate() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;

    // A new piece of `plant` (a random shape for None) in the slot; nullptr when the slot is full
    // or the shape has no template.
    FieldController* GenerateField(PoolType plant, FieldShape shape = FieldShape::None);
    // IFieldSlot
    engine::GameObject* FieldDisplay() const override { return fieldDisplay.get(); }
    void FreeHoldinField(FieldController* field) override;
    void TakeFieldBack() override;
    // A bought piece pops into the slot.
    void PlayArrival();
    // Destroys the held piece and forgets it; the saved record stays.
    void FreeHoldinField();
    // Rewrites this slot's record on the active island.
    void ChangeData();
    void ActivateCollider(bool active);
    void ActivateDiscard(bool active);

private:
    FieldController* MakeField(PoolType plant, FieldShape shape, bool turned);
    void ShowPlantIcon(PoolType plant);
    void HidePlantIcon();
    void TurnField();
    void FinishTurn(FieldController* old);
    void DiscardHoldingField();
    void OnActiveIslandChanged(PlayGridController* grid);
    void OnOfferRWActivated(OfferType offer);
    void OnTutorialComplete();
    void RestoreFrom(Island* record);
    engine::Collider* OwnCollider() const;
    std::string ArrivalTweenId() const;

    // A turn is under way: the old piece is kept until the new one is shown.
    engine::Ref<FieldController> turning_;
    // The display's authored scale; small pieces are shown larger than it.
    engine::Vector3 baseDisplayScale_ = engine::Vector3::zero();
    // The discard button may be shown (it is, under a piece in the slot).
    bool discardAllowed_ = false;
    void RefreshDiscard();
    engine::Subscriptions subscriptions_;
};

}  // namespace tessel
