/*
 * Fills the shop list with one buy button per plant of the areas activated on an island. Start,
 * the game start, a change of island and an area purchase all lead to UpdateShopElements, which
 * takes the existing buttons out of the list and hands them out again through NextButton, creating
 * more when they run out. lastIsland remembers the grid, so a call without one refills the list
 * for the island shown before.
 */
#include "game/upgrades/ShopController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/SnapScrollList.h"
#include "game/core/ActionManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/PrefabManager.h"
#include "game/framework/VelmoraManagers.h"
#include "game/grid/IslandSettings.h"
#include "game/grid/PlayGridController.h"
#include "game/persistence/Island.h"
#include "game/shop/FieldBuyButton.h"

namespace tessel {

void ShopController::Awake() {
    for (FieldBuyButton* button : existButtons)
        button->OnButtonCreate();
    subscriptions_ +=
        ActionManager::OnActiveIslandChanged.Subscribe<&ShopController::OnActiveIslandChanged>(
            this);
    subscriptions_ +=
        ActionManager::OnGridAreaPurchased.Subscribe<&ShopController::OnGridAreaPurchased>(this);
}

void ShopController::Start() {
    if (Velmora::VelmoraManagers* managers = Velmora::VelmoraManagers::Instance()) {
        if (prefabManager == nullptr)
            prefabManager = managers->PrefabManager();
    }
    gameManager = Velmora::GameManager::Instance();
    if (gameManager != nullptr)
        subscriptions_ += gameManager->GameStart.Subscribe<&ShopController::OnGameStart>(this);
    // The farm shows the plants of the island in view before play starts.
    UpdateShopElements(ActionManager::ActivePlayGridController.Ask());
}

void ShopController::OnGameStart() {
    UpdateShopElements(ActionManager::ActivePlayGridController.Ask());
}

void ShopController::OnActiveIslandChanged(PlayGridController* grid) {
    // Changes before the game start are ignored without loss, since OnGameStart asks for the
    // active grid itself.
    if (gameManager == nullptr || !gameManager->IsGameStarted)
        return;
    lastIsland = grid;
    UpdateShopElements(grid);
}

void ShopController::OnGridAreaPurchased(IslandType island, GridArea* /*area*/) {
    PlayGridController* grid = ActionManager::GetPlayGridController.Ask(island);
    // An area bought on an island out of view leaves the list alone. The null test matters as
    // well: UpdateShopElements takes null to mean the last island.
    if (grid != nullptr && grid == ActionManager::ActivePlayGridController.Ask())
        UpdateShopElements(grid);
}

FieldBuyButton* ShopController::NextButton() {
    // The counter is the index of the next button to hand out. With three buttons made, the fourth
    // call gets index 3, which is past the end, so a new button is created and appended at exactly
    // that index.
    std::size_t next = static_cast<std::size_t>(lastActivatedButtonIndex);
    ++lastActivatedButtonIndex;
    if (next < existButtons.size())
        return existButtons[next];
    if (prefabManager == nullptr)
        return nullptr;
    FieldBuyButton* created = prefabManager->GetFieldBuyButton(buyButtonParent.get());
    if (created == nullptr)
        return nullptr;
    created->OnButtonCreate();
    existButtons.push_back(created);
    return created;
}

void ShopController::UpdateShopElements(PlayGridController* grid) {
    if (grid != nullptr)
        lastIsland = grid;
    grid = lastIsland.get();
    lastActivatedButtonIndex = 0;
    // Everything is taken out first, so an island with fewer plants does not keep leftover buttons
    // from the previous one. Filling then starts again at index 0.
    for (FieldBuyButton* button : existButtons) {
        button->gameObject()->SetActive(false);
        button->transform()->SetParent(nullptr, false);
    }
    // Without a grid, record or settings the list simply stays empty and is still arranged below.
    Island* record = grid != nullptr ? grid->IslandData() : nullptr;
    IslandSettings* settings = grid != nullptr ? grid->GetIslandSettings() : nullptr;
    if (record != nullptr && settings != nullptr) {
        for (AreaType area : record->activatedAreas) {
            const std::vector<PlantScriptable*>* plants = settings->GetFieldPlantDatas(area);
            if (plants == nullptr)
                continue;
            for (PlantScriptable* plant : *plants) {
                FieldBuyButton* button = NextButton();
                if (button == nullptr)
                    return;
                button->gameObject()->SetActive(true);
                button->transform()->SetParent(buyButtonParent.get(), false);
                button->SetButton(grid, plant);
            }
        }
    }
    // The scroll list collects its elements after the buttons have been moved; done earlier, it
    // would work with the previous set.
    if (engine::SnapScrollList* list = magneticScrollRect.get()) {
        list->CollectElements();
        list->ArrangeElements();
    }
}

}  // namespace tessel
