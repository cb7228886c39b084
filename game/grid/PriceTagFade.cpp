/*
 * Fades a price tag while a field is selected and restores it afterwards. Start gathers the
 * materials, texts and icons below this object once, so parts added later do not fade. LateUpdate
 * moves one shared alpha towards its target, and Apply writes it to everything gathered.
 */
#include "game/grid/PriceTagFade.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/core/ActionManager.h"

namespace tessel {

void PriceTagFade::Start() {
    for (engine::MeshRenderer* renderer : GetComponentsInChildren<engine::MeshRenderer>(true)) {
        // Boards are recognised by object name alone; renaming one takes it out of the fade.
        if (renderer->gameObject()->name() != "Board")
            continue;
        // The board's own copy of its material, which may blend.
        engine::Material* own = renderer->material();
        if (own != nullptr)
            boards_.emplace_back(own);
    }
    for (engine::Text* text : GetComponentsInChildren<engine::Text>(true))
        texts_.emplace_back(text);
    for (engine::SpriteRenderer* icon : GetComponentsInChildren<engine::SpriteRenderer>(true))
        icons_.emplace_back(icon);
}

void PriceTagFade::LateUpdate() {
    float target = ActionManager::HasAnySelectedField.Ask() != nullptr ? kCarriedAlpha : 1.0f;
    // Exact comparison works because the clamping below lands precisely on the target; after that,
    // frames cost no writes.
    if (alpha_ == target)
        return;
    // Unscaled time keeps the fade independent of the game's time scale. A 0.02 s frame moves
    // alpha by 0.02 / 0.2 * 0.8 = 0.08, so the full way from 1 to 0.2 takes ten such frames.
    float step = engine::Time::unscaledDeltaTime() / kFadeSeconds * (1.0f - kCarriedAlpha);
    alpha_ = target < alpha_ ? std::max(target, alpha_ - step) : std::min(target, alpha_ + step);
    Apply();
}

void PriceTagFade::Apply() {
    bool faded = alpha_ < 1.0f;
    for (const engine::Ref<engine::Material>& ref : boards_) {
        if (engine::Material* board = ref.get()) {
            // Blending is on only while alpha is below 1; a fully restored board is opaque again.
            board->blendMode = faded ? engine::BlendMode::Transparent : engine::BlendMode::Opaque;
            engine::Color colour = board->color();
            colour.a = alpha_;
            board->SetColor(colour);
        }
    }
    for (const engine::Ref<engine::Text>& ref : texts_) {
        if (engine::Text* text = ref.get()) {
            engine::Color colour = text->color();
            colour.a = alpha_;
            text->SetColor(colour);
        }
    }
    for (const engine::Ref<engine::SpriteRenderer>& ref : icons_) {
        if (engine::SpriteRenderer* icon = ref.get()) {
            engine::Color colour = icon->color();
            colour.a = alpha_;
            icon->SetColor(colour);
        }
    }
}

}  // namespace tessel
