/*
 * Answers a press on the discard button by raising the slot's OnDiscardHoldingField, and leaves
 * the removal of the piece to the slot. Start sets the visibility from the tuning, and OnMouseDown
 * ignores presses while the button is not visible.
 */
#include "game/shop/DiscardButton.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/ActionManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/shop/FieldButtonController.h"
#include "game/tuning/RemoteManager.h"

namespace tessel {

void DiscardButton::Start() {
    analyticsEvents = AnalyticsEvents::Instance();
    RemoteManager* remote = RemoteManager::Instance();
    bool shown = RemoteManager::TuningOf(remote).DiscardButtonStatus;
    if (engine::GameObject* visible = discardGO.get())
        visible->SetActive(shown);
}

void DiscardButton::OnMouseDown() {
    engine::GameObject* visible = discardGO.get();
    if (visible == nullptr || !visible->activeInHierarchy())
        return;
    OnClick();
}

void DiscardButton::OnClick() {
    // While any field is selected, a click does nothing.
    if (ActionManager::HasAnySelectedField.Ask() != nullptr)
        return;
    FieldButtonController* slot = buttonController.get();
    if (slot == nullptr)
        return;
    // Read before the event is raised, because the discard empties the slot and the analytics
    // event is wanted only when a piece was there.
    bool held = slot->HoldingField() != nullptr;
    slot->OnDiscardHoldingField.Raise();
    if (held && analyticsEvents != nullptr)
        analyticsEvents->DiscardButtonEvent(EventMessageType::discard_button);
    if (engine::GameObject* visible = discardGO.get()) {
        engine::Tweens::Kill(GetInstanceID(), true);
        engine::Tweens::Scale(visible->transform(), visible->transform()->localScale() * 0.85f,
                              0.07f)
            .SetLoops(2, engine::LoopType::Yoyo)
            .SetId(GetInstanceID());
    }
    ActionManager::OnDiscardDuringTutorial.Raise();
}

}  // namespace tessel
