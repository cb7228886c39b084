/*
 * Wires the button on the same object to the game manager, so that a click goes to the next level
 * for NextButton and restarts the level otherwise.
 */
#include "game/ui/GameEndButtonController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/framework/GameManager.h"

namespace tessel {

void GameEndButtonController::Start() {
    auto* button = gameObject()->GetComponent<engine::Button>();
    if (button == nullptr)
        return;
    // The listener keeps this copy, so changing type after Start has no effect.
    ButtonType kind = type;
    button->onClick.AddListener(
        [kind] {
            Velmora::GameManager* game = Velmora::GameManager::Instance();
            if (kind == ButtonType::NextButton)
                game->NextLevel();
            else
                game->RestartLevel();
        },
        this);
}

}  // namespace tessel
