#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Multicast.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/core/ActionManager.h"
#include "game/core/GameEnums.h"
#include "game/fields/DigButtonController.h"
#include "game/fields/IFieldShop.h"

namespace engine {
class GameObject;
}

namespace tessel {

class AnalyticsEvents;
class BuySpecificFieldButton;
class DigButtonController;
class FieldButtonController;

// The row of slots along the bottom of the island view where new pieces wait, and the one place
// where a piece is bought: every button or offer that hands out a piece asks here, and the shop
// checks the money, finds the first free slot, takes the money and fills the slot. During the
// first-run lessons it hands out fixed pieces and lets the lessons switch slots and tools on and
// off. Its object carries the shop marker the pointer recognises.
class FieldShopController : public engine::Behaviour, public IFieldShop {
public:
    static constexpr const char* kNotEnoughMoney = DigButtonController::kNotEnoughMoney;
    static constexpr const char* kStorageIsFull = "Storage is full";

    PoolType initialPlantType = PoolType::Wheat;
    // The fixed shapes of the lessons: one per slot, then those of the lesson purchases.
    std::vector<FieldShape> tutorialFieldShapes;
    engine::Ref<engine::GameObject> tableSprite;
    std::vector<FieldButtonController*> buttons;
    engine::Ref<DigButtonController> digButton;
    engine::Ref<BuySpecificFieldButton> buySpecificButton;
    AnalyticsEvents* analyticsEvents = nullptr;

    void Awake() override;
    void Start() override;

    // Buys one piece; see the class comment. `notSuccess` hears why nothing was bought.
    void BuyField(PoolType plant, int cost, const MessageHandler& notSuccess,
                  FieldShape shape = FieldShape::None, const FieldHandler& success = nullptr);

    // Only the slot whose Index is 0 takes touches.
    void ActivateButtons();
    // Every slot, the triangle tile button and the dig button take touches.
    void ActivateAllButtons();
    // No slot and not the dig button take touches (the triangle tile button keeps its state).
    void DeactivateAllButtons();
    // Only the slot at `position` of `buttons` takes touches.
    void ActivateButton(int position);
    void ActivateDragging(bool canDrag);
    void ActivateDigButton(bool active);
    void ActivateSpecificButton(bool active);
    void ActivateFirstSlotDiscard(bool active);
    // Makes the filled slot of the lowest index touchable and gives its world position; the
    // zero vector when every slot is empty.
    engine::Vector3 GetAnyFilledSlotPosition();

    bool HasEmptySlot() const;

private:
    FieldButtonController* SlotWithIndex(int slotIndex) const;
    void SetUpgradePanel(bool open);
    void OnBuyButtonPressed(PoolType plant, int cost, const MessageHandler& notSuccess,
                            FieldShape shape, const FieldHandler& success);
    engine::Subscriptions subscriptions_;
};

}  // namespace tessel
