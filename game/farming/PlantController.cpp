#include "game/farming/PlantController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "game/core/ManagerAssets.h"
#include "game/core/PrefabManager.h"
#include "game/grid/IGridCell.h"

namespace tessel {

namespace {

constexpr float kRayLength = 100.0f;

}  // namespace

void PlantController::ActivatePlant(PlayGridController* grid, PoolType type, int price,
                                    GrowthState state) {
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(transform()->position(), engine::Vector3::down(), hit,
                                 kRayLength)) {
        if (auto* cell = hit.collider->gameObject()->GetComponent<IGridCell>())
            incomeMultiplier = cell->GetIncomeMultiplier();
    }
    sellPrice = price;
    connectedGridController = grid;
    currentState = state;
    plantType = type;
    if (engine::Collider* contact = contactCollider.get())
        contact->SetEnabled(true);

    engine::Transform* parent = statesParent.get() != nullptr ? statesParent.get() : transform();
    if (states.empty()) {
        if (auto* prefabs = Velmora::FindManager<Velmora::PrefabManager>())
            states = prefabs->GetPlantPhases(plantType, parent);
    }
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i] != nullptr)
            states[i]->SetActive(static_cast<int>(i) == static_cast<int>(currentState));
    }
}

}  // namespace tessel
