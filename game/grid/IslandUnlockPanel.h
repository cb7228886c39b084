#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Multicast.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace tessel {

class PlayGridController;

// Celebrates a newly opened island: half a second after it opens (or after the open panel closes
// or the held piece is let go) a card with confetti pops up over a dimmed farm for three seconds.
class IslandUnlockPanel : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> panelBG;
    engine::Ref<engine::GameObject> panelGO;
    engine::Ref<engine::GameObject> confettiGO;

    void Start() override;
    void ActivatePanel(bool activate = true);

private:
    void OnNewIslandActivated(PlayGridController* island);
    void Celebrate();
    void StopWaiting();
    engine::Subscriptions subscriptions_;
    // The one-shot wait for the panel to close or the piece to be let go.
    engine::Subscription wait_;
};

}  // namespace tessel
