/*
 * Follows the camera from island to island and publishes the active one through ActionManager.
 * Start takes over the current island and announces it; after that, entering a trigger leads
 * through the island's callback to MakeActive, which ignores repeats by comparing with
 * lastActiveIsland.
 */
#include "game/camera/CameraInteractController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/ActionManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/Log.h"
#include "game/grid/IIslandInteract.h"
#include "game/grid/PlayGridController.h"
#include "game/persistence/PrefManager.h"

namespace tessel {

namespace {

const HandlerKey kAnswerKey{1};

}  // namespace

void CameraInteractController::Start() {
    gameManager = Velmora::GameManager::Instance();
    lastActiveIsland = ActionManager::ActivePlayGridController.Ask();
    // Raised though nothing has changed yet, so listeners already registered learn the starting
    // island.
    ActionManager::OnActiveIslandChanged.Raise(lastActiveIsland);
}

void CameraInteractController::OnTriggerEnter(engine::Collider& other) {
    auto* trigger = other.GetComponent<IIslandInteract>();
    if (trigger == nullptr)
        return;
    // The callback holds a bare `this`, so it must not be run after this component is gone.
    trigger->OnIslandInteract([this](PlayGridController* island) { MakeActive(island); });
}

void CameraInteractController::MakeActive(PlayGridController* island) {
    if (island == nullptr || gameManager == nullptr || !gameManager->IsGameStarted ||
        island == lastActiveIsland)
        return;
    lastActiveIsland = island;
    Velmora::Log::Message("Island changed => " + std::string(EnumName(island->islandType)),
                          Velmora::Log::Colors::aqua);
    // Both answers are replaced before the event is raised, so a listener that asks for the island
    // or its data gets the new one.
    ActionManager::ActivePlayGridController.Assign(this, kAnswerKey, [island] { return island; });
    PrefManager::SetLastActiveIsland(static_cast<int>(island->islandType));
    // Looked up once per change; the answer keeps returning this same pointer until the next one.
    Island* record = ActionManager::GetIslandData.Ask(island->islandType);
    ActionManager::ActiveIslandData.Assign(this, kAnswerKey, [record] { return record; });
    ActionManager::OnActiveIslandChanged.Raise(island);
}

}  // namespace tessel
