#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "game/grid/IIslandInteract.h"

namespace tessel {

class PlayGridController;

// The island's camera trigger: tells the camera which island it is over.
class ActiveAreaSetter : public engine::Behaviour, public IIslandInteract {
public:
    void Awake() override;
    void OnIslandInteract(const std::function<void(PlayGridController*)>& callback) override;

    PlayGridController* island() const { return playGridController_; }

private:
    PlayGridController* playGridController_ = nullptr;
};

}  // namespace tessel
