#pragma once

#include <functional>

namespace tessel {

class PlayGridController;

// Something the camera's trigger can touch to learn which island it is over.
class IIslandInteract {
public:
    virtual ~IIslandInteract() = default;
    // Calls `callback` with the island, when a callback is given.
    virtual void OnIslandInteract(const std::function<void(PlayGridController*)>& callback) = 0;
};

}  // namespace tessel
