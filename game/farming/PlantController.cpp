/*
 * Runs the growth cycle of one plant, from placing to the crop that carries its value away.
 * ActivatePlant stores the settings and builds the looks, then OnPlantInteract moves the state on
 * through UpgradeGrowthState and SetActiveState. Arriving at Seed through SetActiveState triggers
 * Harvested, which hands the value and the island to a pooled crop. Showing a state therefore has
 * a side effect, and callers must not use SetActiveState at Seed merely to refresh the look.
 */
#include "game/farming/PlantController.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"
#include "game/core/ActionManager.h"
#include "game/farming/PlantCollectable.h"
#include "game/framework/AudioManager.h"
#include "game/framework/ManagerAssets.h"
#include "game/framework/PrefabManager.h"
#include "game/grid/IGridCell.h"
#include "game/persistence/PrefManager.h"

namespace tessel {

namespace {

// The step in UpgradeGrowthState wraps at this number, so it has to match the number of growth
// states.
constexpr int kGrowthStates = 3;
constexpr float kRayLength = 100.0f;

}  // namespace

// When no cell is found the multiplier keeps its earlier value. The loop stops at the first cell,
// so it relies on the hits coming nearest first.
void PlantController::SetPlantMultiplier() {
    // The nearest collider below that is a grid cell: the piece's own colliders and the plant's
    // contact volume lie between the plant and its cell.
    engine::Vector3 origin = transform()->position();
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(engine::Ray(origin, engine::Vector3::down()), kRayLength)) {
        if (hit.collider == nullptr)
            continue;
        if (auto* cell = hit.collider->GetComponent<IGridCell>()) {
            incomeMultiplier = cell->GetIncomeMultiplier();
            return;
        }
    }
}

void PlantController::ActivatePlant(PlayGridController* grid, PoolType type, int price,
                                    GrowthState state) {
    // The ray starts at the plant's present position, so the piece must already be in place when
    // the plant is activated.
    SetPlantMultiplier();
    sellPrice = price;
    connectedGridController = grid;
    currentState = state;
    plantType = type;
    if (contactCollider.get() == nullptr)
        contactCollider = GetComponent<engine::Collider>();
    if (engine::Collider* contact = contactCollider.get())
        contact->SetEnabled(true);

    // Activation can happen again on the same plant, so the looks of the earlier kind are
    // destroyed before new ones are made.
    for (const auto& look : states) {
        if (engine::GameObject* old = look.get())
            engine::Object::Destroy(old);
    }
    states.clear();
    if (auto* prefabs = Velmora::FindManager<Velmora::PrefabManager>()) {
        engine::Transform* parent = statesParent.get() ? statesParent.get() : transform();
        // The order of the returned looks matters: SetActiveState uses the state's value as the
        // index into this list.
        for (engine::GameObject* look : prefabs->GetPlantPhases(type, parent)) {
            look->transform()->SetLocalPosition(engine::Vector3::zero());
            states.emplace_back(look);
        }
    }
    // SetActiveState at Seed would count as a harvest, so a freshly placed plant would throw out a
    // crop at once. Only later states are shown from here.
    if (state != GrowthState::Seed)
        SetActiveState(true);
}

void PlantController::OnPlantInteract(GrowthState millState) {
    // One sweep moves the plant at most one step: after a match the state has changed, so a second
    // touch with the same millState does nothing.
    if (millState == currentState)
        UpgradeGrowthState();
}

void PlantController::UpgradeGrowthState() {
    // With three states the values run 0, 1, 2 and then (2 + 1) % 3 = 0, which starts the cycle
    // again.
    currentState = static_cast<GrowthState>((static_cast<int>(currentState) + 1) % kGrowthStates);
    SetActiveState(false);
}

void PlantController::SetActiveState(bool fieldChanged) {
    for (const auto& look : states) {
        if (engine::GameObject* go = look.get())
            go->SetActive(false);
    }
    // If there are fewer looks than states, nothing is shown, but the Seed check below still runs.
    auto index = static_cast<std::size_t>(currentState);
    if (index < states.size()) {
        if (engine::GameObject* look = states[index].get()) {
            engine::Transform* t = look->transform();
            // A tween left on this look from an earlier showing would fight over the scale with
            // the new one.
            engine::Tweens::KillTarget(t);
            t->SetLocalScale({0.1f, 0.1f, 0.1f});
            look->SetActive(true);
            engine::Tweens::Scale(t, engine::Vector3::one(),
                                  fieldChanged ? kChangedGrowSeconds : kGrowSeconds)
                .SetEase(engine::Ease::InOutElastic, 1.0f);
        }
    }
    if (currentState == GrowthState::Seed)
        Harvested();
}

void PlantController::Harvested() {
    engine::GameObject* crop =
        ActionManager::SpawnFromPool.Ask(plantType, engine::Vector3::zero(), nullptr);
    if (crop == nullptr)
        return;
    engine::Vector3 here = transform()->position();
    crop->transform()->SetPosition(here);
    float dx = engine::Random::Range(-1.0f, 1.0f);
    float dz = engine::Random::Range(-1.0f, 1.0f);
    auto* collectable = crop->GetComponent<PlantCollectable>();
    if (collectable != nullptr) {
        // The value is fixed at harvest time: a multiplier of 1.5 and a price of 10 hand over 15.
        collectable->pendingValue = PrefManager::MoneyOf(static_cast<double>(incomeMultiplier) *
                                                         static_cast<double>(sellPrice));
        collectable->pendingIsland = connectedGridController;
    }
    Velmora::AudioManager::Play(AudioType::HarvestPop);
    // The hop dies with the crop, so the crop itself carries what it hands over on landing.
    engine::Tween hop = engine::Tweens::Jump(crop->transform(),
                                             here + engine::Vector3(dx, 0.2f, dz), 1.0f, 1, 0.3f);
    if (collectable != nullptr)
        hop.OnComplete([collectable] { collectable->Land(); });
}

}  // namespace tessel
