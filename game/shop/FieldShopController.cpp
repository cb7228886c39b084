/*
 * Sells pieces into the slots and switches the shop's parts on and off. Start gathers the slots,
 * cuts tutorialFieldShapes down to the shapes still to be handed out, fills the slots on a first
 * run and only then subscribes to the purchase events. That list is a queue shared with BuyField:
 * while it holds anything, a purchase takes its front shape instead of the one asked for. The
 * remaining methods pass touch, drag and visibility settings on to the slots and buttons.
 */
#include "game/shop/FieldShopController.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "game/fields/DigButtonController.h"
#include "game/framework/OrrinEnum.h"
#include "game/persistence/Island.h"
#include "game/persistence/PrefManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/shop/BuySpecificFieldButton.h"
#include "game/shop/FieldButtonController.h"
#include "game/tuning/RemoteManager.h"

namespace tessel {

namespace {

// The tutorial piece meant for the discard lesson.
constexpr std::size_t kDiscardLessonShape = 3;

}  // namespace

void FieldShopController::Awake() {
    // Slots are gathered here so that the shop answers as soon as anything asks.
    buttons = gameObject()->GetComponentsInChildren<FieldButtonController>(true);
}

void FieldShopController::Start() {
    buttons = gameObject()->GetComponentsInChildren<FieldButtonController>(true);
    ENGINE_ASSERT(!buttons.empty(), "the shop holds its slots as its children");
    analyticsEvents = AnalyticsEvents::Instance();
    // The dig button stands on the shop.
    if (digButton.get() == nullptr)
        digButton = gameObject()->GetComponentInChildren<DigButtonController>(true);
    ENGINE_ASSERT(digButton.get() != nullptr, "the shop holds the dig button");

    RemoteManager* remote = RemoteManager::Instance();
    bool discardButton = RemoteManager::TuningOf(remote).DiscardButtonStatus;
    // This must come before the handed-out pieces are dropped, because the saved count refers to
    // the shortened list. Shapes A B C D E become A B C E, and a count of 2 then leaves C E.
    if (!discardButton && tutorialFieldShapes.size() > kDiscardLessonShape)
        tutorialFieldShapes.erase(tutorialFieldShapes.begin() + kDiscardLessonShape);

    if (PrefManager::IsTutorialActive()) {
        int given = PrefManager::TutorialPiecesGiven();
        if (given > 0) {
            // A restart during the lessons: the slots keep the pieces not placed yet, and the
            // pieces already handed out are not handed out again.
            auto handedOut = std::min(static_cast<std::size_t>(given), tutorialFieldShapes.size());
            // The count is capped at the list's size, as erasing past the end is undefined.
            tutorialFieldShapes.erase(
                tutorialFieldShapes.begin(),
                tutorialFieldShapes.begin() + static_cast<std::ptrdiff_t>(handedOut));
        } else {
            for (FieldButtonController* slot : buttons) {
                if (tutorialFieldShapes.empty())
                    break;
                slot->GenerateField(initialPlantType, tutorialFieldShapes.front());
                tutorialFieldShapes.erase(tutorialFieldShapes.begin());
                // Saved after each piece, so a restart resumes from the right shape. With five
                // shapes and three slots the count reaches 3 and two shapes wait for purchases.
                PrefManager::SetTutorialPiecesGiven(++given);
            }
        }
    } else {
        tutorialFieldShapes.clear();
    }

    // Subscribed last, so that no purchase arrives while the slots and the lesson queue are still
    // being prepared.
    subscriptions_ +=
        ActionManager::BuyButtonPressed.Subscribe<&FieldShopController::OnBuyButtonPressed>(this);
    subscriptions_ +=
        ActionManager::HasEmptySlot.Subscribe<&FieldShopController::HasEmptySlot>(this);
    subscriptions_ +=
        ActionManager::SetUpgradePanel.Subscribe<&FieldShopController::SetUpgradePanel>(this);
}

void FieldShopController::OnBuyButtonPressed(PoolType plant, int cost,
                                             const MessageHandler& notSuccess, FieldShape shape,
                                             const FieldHandler& success) {
    BuyField(plant, cost, notSuccess, shape, success);
}

void FieldShopController::BuyField(PoolType plant, int cost, const MessageHandler& notSuccess,
                                   FieldShape shape, const FieldHandler& success) {
    // A cost equal to the balance passes, and so does cost 0 with an empty purse, as for a piece
    // earned by an advertisement.
    if (PrefManager::GetMoney() < cost) {
        if (notSuccess)
            notSuccess(kNotEnoughMoney);
        return;
    }
    FieldButtonController* slot = nullptr;
    for (FieldButtonController* each : buttons) {
        if (each->IsEmpty()) {
            slot = each;
            break;
        }
    }
    if (slot == nullptr) {
        if (notSuccess)
            notSuccess(kStorageIsFull);
        return;
    }
    bool lessonPiece = !tutorialFieldShapes.empty();
    if (lessonPiece)
        shape = tutorialFieldShapes.front();
    // The piece is made before the money goes, so that money is only ever taken for a piece
    // that is in a slot.
    FieldController* field = slot->GenerateField(plant, shape);
    // Nothing has been charged yet, and a lesson shape is still at the front of the queue, so the
    // next purchase tries it again.
    if (field == nullptr) {
        if (notSuccess)
            notSuccess(kStorageIsFull);
        return;
    }
    if (lessonPiece) {
        tutorialFieldShapes.erase(tutorialFieldShapes.begin());
        if (PrefManager::IsTutorialActive())
            PrefManager::SetTutorialPiecesGiven(PrefManager::TutorialPiecesGiven() + 1);
    }
    slot->PlayArrival();
    PrefManager::ChangeMoney(-cost);
    if (analyticsEvents != nullptr) {
        EventMessageType source = Velmora::OrrinEnum::GetPlantEventMessageType(plant);
        // The balance is read after the charge: buying for 50 out of 120 reports -50 and 70.
        analyticsEvents->MoneyTransactionEvent(-cost, PrefManager::GetMoney(), source);
        Island* island = ActionManager::ActiveIslandData.Ask();
        analyticsEvents->FieldBuyEvent(
            source, island != nullptr ? island->islandType : IslandType::Island1);
    }
    if (success)
        success(field);
}

// Uses the same test as BuyField, so a button can ask before it shows an advertisement. A slot
// turning its piece counts as full.
bool FieldShopController::HasEmptySlot() const {
    for (const FieldButtonController* slot : buttons) {
        if (slot->IsEmpty())
            return true;
    }
    return false;
}

FieldButtonController* FieldShopController::SlotWithIndex(int slotIndex) const {
    for (FieldButtonController* slot : buttons) {
        if (slot->Index() == slotIndex)
            return slot;
    }
    return nullptr;
}

// Switches whole objects rather than colliders, so the touch settings made by the Activate methods
// are not rewritten here.
void FieldShopController::SetUpgradePanel(bool open) {
    for (FieldButtonController* slot : buttons)
        slot->gameObject()->SetActive(!open);
    if (engine::GameObject* table = tableSprite.get())
        table->SetActive(!open);
    // The dig button stands on the table and leaves with it.
    if (DigButtonController* dig = digButton.get())
        dig->gameObject()->SetActive(!open);
}

void FieldShopController::ActivateButtons() {
    for (FieldButtonController* slot : buttons)
        slot->ActivateCollider(slot->Index() == 0);
}

void FieldShopController::ActivateAllButtons() {
    for (FieldButtonController* slot : buttons)
        slot->ActivateCollider(true);
    ActivateSpecificButton(true);
    ActivateDigButton(true);
}

void FieldShopController::DeactivateAllButtons() {
    for (FieldButtonController* slot : buttons)
        slot->ActivateCollider(false);
    ActivateDigButton(false);
}

// The position counts places in the list and may differ from a slot's Index. A value outside the
// list, such as -1, turns every slot off.
void FieldShopController::ActivateButton(int position) {
    for (std::size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->ActivateCollider(static_cast<int>(i) == position);
}

void FieldShopController::ActivateDragging(bool canDrag) {
    for (FieldButtonController* slot : buttons)
        slot->SetCanDrag(canDrag);
}

// Does nothing while digButton is unset; Start looks the button up if none was assigned.
void FieldShopController::ActivateDigButton(bool active) {
    if (DigButtonController* button = digButton.get())
        button->ActivateButton(active);
}

void FieldShopController::ActivateSpecificButton(bool active) {
    if (BuySpecificFieldButton* button = buySpecificButton.get())
        button->ActivateButton(active);
}

void FieldShopController::ActivateFirstSlotDiscard(bool active) {
    if (FieldButtonController* slot = SlotWithIndex(0))
        slot->ActivateDiscard(active);
}

// Goes by Index, not by list order: with slots 2 and 1 filled, slot 1 is chosen. Asking also
// changes state, as the chosen slot starts to take touches.
engine::Vector3 FieldShopController::GetAnyFilledSlotPosition() {
    FieldButtonController* filled = nullptr;
    for (FieldButtonController* slot : buttons) {
        if (!slot->IsEmpty() && (filled == nullptr || slot->Index() < filled->Index()))
            filled = slot;
    }
    if (filled == nullptr)
        return engine::Vector3::zero();
    filled->ActivateCollider(true);
    return filled->transform()->position();
}

}  // namespace tessel
