#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace engine

namespace tessel {

class GridID;

// A layout tool: a volume that collects the marked cells (GridID) it touches and groups them
// under a new area object.
class HexagonArea : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> triGrids;
    int radius = 1;
    engine::Rigidbody* rigidbody = nullptr;
    std::vector<GridID*> interactedCells;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Lets the volume's triggers fire.
    void ActivateInteraction();
    // Sizes the volume to (2 radius + 3.5, 10, 2 radius + 3.5).
    void SetRadius();
    // Moves every collected cell under a new, inactive object "Area<radius>" and forgets them.
    engine::GameObject* GroupCells();
    // Destroys at once every object below the volume that carries a GridID.
    void DeleteGridIDs();
};

}  // namespace tessel
