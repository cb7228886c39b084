/*
 * Hides the panels at start, then answers a win or a fail by asking for an advertisement and
 * showing the matching panel afterwards. The PanelType value is the index into panels, so the
 * array must hold the win panel first and the fail panel second.
 */
#include "game/ui/GameEndPanel.h"

#include "engine/core/GameObject.h"
#include "game/framework/GameManager.h"
#include "game/services/AdvertisementController.h"

namespace tessel {

void GameEndPanel::Start() {
    for (const auto& panel : panels) {
        if (engine::GameObject* shown = panel.get())
            shown->SetActive(false);
    }
    Velmora::GameManager* game = Velmora::GameManager::Instance();
    subscriptions_ += game->GameWin.Subscribe<&GameEndPanel::OnGameWin>(this);
    subscriptions_ += game->GameFail.Subscribe<&GameEndPanel::OnGameFail>(this);
}

void GameEndPanel::OpenPanel(PanelType type) {
    // An interstitial may come first: the panel opens when it closes, or at once without one.
    engine::Ref<GameEndPanel> self = this;
    // The first callback acts only when nothing was shown and leaves the other case to the second.
    // Either may run after this object is gone, so both hold a Ref and test it.
    AdvertisementController::ShowInter(
        EventMessageType::none, EventMessageType::none,
        [self, type](bool shown) {
            if (!shown && self)
                self->Show(type);
        },
        [self, type] {
            if (self)
                self->Show(type);
        });
}

void GameEndPanel::Show(PanelType type) {
    if (engine::GameObject* panel = panels[static_cast<std::size_t>(type)].get())
        panel->SetActive(true);
}

}  // namespace tessel
