#pragma once

#include "engine/core/Multicast.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/core/WorldRef.h"
#include "game/core/ClickableObject.h"
#include "game/fields/IDigButton.h"

namespace engine {
class Collider;
class GameObject;
class Text;
}  // namespace engine

namespace tessel {

class FieldController;
class PlayGridController;

// The dig tool beside the shop: a button holding a pickaxe. A press takes the pickaxe out (for
// the dig price, or for a rewarded advertisement when the player cannot pay and that is allowed)
// and the pointer carries it; letting go over a placed piece digs that piece out.
class DigButtonController : public ClickableObject, public IDigButton {
public:
    // The toast when the player cannot pay the dig price; the shop says the same.
    static constexpr const char* kNotEnoughMoney = "Not enough money";
    // Hidden while the tool rests in the button.
    engine::Ref<engine::GameObject> pickaxe;
    // Price + "$"; empty in the advertisement version.
    engine::Ref<engine::Text> costText;
    // Takes the dig button's place when the dig tool is switched off.
    engine::Ref<engine::GameObject> specialFieldButton;
    // The advertisement badge.
    engine::Ref<engine::GameObject> adButtonsGO;
    // The first dig button made.
    static inline engine::WorldRef<DigButtonController> Instance;
    int cost = 0;
    engine::Vector3 initialLocalPos;
    engine::Quaternion initialRotation;
    engine::Ref<engine::Collider> contactCollider;
    // Presses are taken (not while a piece is dragged).
    bool active = true;
    engine::Ref<PlayGridController> activeGridController;
    bool isADButton = false;

    engine::GameObject* Pickaxe() const { return pickaxe.get(); }
    int Cost() const { return cost; }
    bool IsADButton() const { return isADButton; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnMouseDown() override;
    void OnMouseUp() override;

    void ActivateButton(bool flag);
    bool CanPurchase() const;
    bool OnClickedDigButton() override { return active; }
    // The pickaxe comes home after a dig attempt; it swings first when it hit a piece.
    void GetBackInSlot(bool hit);
    void GetBackOnSlot();
    void OnMoneyChanged();
    void OnActiveIslandChanged(PlayGridController* grid);

private:
    void OnFieldPlaced(FieldController* field);
    void OnFieldGone();
    void OnFieldStartedDragging();
    void TakePickaxe();
    int SwingTweenId() const;
    engine::Subscriptions subscriptions_;
    // The active island's piece events.
    engine::Subscriptions gridEvents_;
};

}  // namespace tessel
