#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Collider;
}

namespace Velmora {
class GameManager;
}

namespace tessel {

class PlayGridController;

// The camera's trigger: while playing, the open island whose volume it enters becomes the active
// one (hub queries, the stored "last active island", and the change announced).
class CameraInteractController : public engine::Behaviour {
public:
    PlayGridController* lastActiveIsland = nullptr;
    Velmora::GameManager* gameManager = nullptr;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void MakeActive(PlayGridController* island);
};

}  // namespace tessel
