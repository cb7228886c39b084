#pragma once

#include <vector>

#include "engine/core/Multicast.h"
#include "engine/core/Ref.h"
#include "game/core/GameEnums.h"
#include "game/framework/Singleton.h"

namespace engine {
class SnapScrollList;
class Transform;
}  // namespace engine

namespace Velmora {
class GameManager;
class PrefabManager;
}  // namespace Velmora

namespace tessel {

class FieldBuyButton;
class GridArea;
class PlayGridController;

// The plant panel: one plant button for every plant kind of the areas open on the island in
// view, in the order the areas opened. Buttons are made as needed and reused, never destroyed.
class ShopController : public Velmora::Singleton<ShopController> {
public:
    Velmora::PrefabManager* prefabManager = nullptr;
    engine::Ref<engine::SnapScrollList> magneticScrollRect;
    engine::Ref<engine::Transform> buyButtonParent;
    // Every plant button made so far; the first one is authored.
    std::vector<FieldBuyButton*> existButtons;
    int lastActivatedButtonIndex = -1;
    engine::Ref<PlayGridController> lastIsland;
    Velmora::GameManager* gameManager = nullptr;

    const std::vector<FieldBuyButton*>& ExistButtons() const { return existButtons; }

    void Awake() override;
    void Start() override;

    // Refills the list for `grid` (none: the island it was last filled for).
    void UpdateShopElements(PlayGridController* grid = nullptr);

private:
    FieldBuyButton* NextButton();
    void OnGameStart();
    void OnActiveIslandChanged(PlayGridController* grid);
    void OnGridAreaPurchased(IslandType island, GridArea* area);
    engine::Subscriptions subscriptions_;
};

}  // namespace tessel
