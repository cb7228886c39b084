/*
 * Tracks a button's pressed state, runs its click listeners and tints its graphic to match.
 * Pointer events and enabling change the state, and ApplyTint derives the colour from it afresh.
 * Press is the one route to onClick.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

namespace engine {

Graphic* Button::targetGraphic() const {
    Graphic* g = target_.get();
    return g != nullptr ? g : GetComponent<Graphic>();
}

void Button::SetInteractable(bool value) {
    interactable_ = value;
    // Otherwise the button would look pressed again once made interactable.
    if (!value)
        pressed_ = false;
    ApplyTint();
}

bool Button::IsInteractable() const {
    if (!interactable_)
        return false;
    // Starts at the button's own object and climbs to the root; one enabled, non-interactable
    // group is enough to block.
    for (Transform* t = transform(); t != nullptr; t = t->parent())
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable)
                return false;
    return true;
}

void Button::Press() {
    if (isActiveAndEnabled() && IsInteractable())
        onClick.Invoke();
}

void Button::OnPointerDown(PointerEventData&) {
    if (!IsInteractable())
        return;
    pressed_ = true;
    ApplyTint();
}

void Button::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::OnEnable() {
    ApplyTint();
}

void Button::OnDisable() {
    pressed_ = false;
    ApplyTint();
}

void Button::LateUpdate() {
    // A group above or a public colour can change without notice, so the tint is refreshed each
    // frame.
    ApplyTint();
}

void Button::ApplyTint() {
    Graphic* g = targetGraphic();
    if (g == nullptr)
        return;
    Color tint = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
    g->SetStateTint(tint);
}

}  // namespace engine
