#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Multicast.h"
#include "engine/core/Ref.h"
#include "game/core/GameEnums.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Text;
}  // namespace engine

namespace tessel {

class GridCell;
class IslandSettings;
class PlantScriptable;
class PlayGridController;

// A group of an island's cells with its own price, income multiplier and plant kinds. Areas open
// one after the other: the one after the most recently opened can be bought by a tap. Opening
// lifts its cells into play and makes the next one purchasable; the island's last area never
// opens, and reaching it completes the island.
class GridArea : public engine::Behaviour {
public:
    AreaType areaType = AreaType::Area1;
    int price = 0;
    float incomeMultiplier = 1.0f;
    engine::Ref<engine::Text> priceText;
    // The area's ground, shown once it is open.
    engine::Ref<engine::GameObject> baseMesh;
    // Open in every new game when set here.
    bool isPurchased = false;
    PlayGridController* playGridController = nullptr;
    engine::Ref<engine::SpriteRenderer> plantIcon;
    // An optional marker that the island shows while the area is the next one for sale.
    engine::Ref<engine::GameObject> purchaseArea;
    std::vector<GridCell*> areaCells;
    IslandSettings* islandSettings = nullptr;
    PlantScriptable* plantScriptable = nullptr;

    AreaType GetAreaType() const { return areaType; }
    void SetAreaType(AreaType type) { areaType = type; }
    int Price() const { return price; }
    void SetPrice(int value) { price = value; }
    float IncomeMultiplier() const { return incomeMultiplier; }
    void SetIncomeMultiplier(float value) { incomeMultiplier = value; }
    engine::GameObject* PurchaseArea() const { return purchaseArea.get(); }
    bool IsPurchased() const { return isPurchased; }
    // The island's last area: it never opens.
    bool IsLastArea() const;
    // The next one for sale: its price and collider are up.
    bool IsPurchasable() const;

    // Collects the cells and plants and binds the cells; before any area is restored.
    void AddInitialListeners();
    // Opens the area when the saved game (or the authored start) says so.
    void InitializeGridArea();

    // A tap on the area: buys it when it is the active island's and the money is there.
    void OnMouseUp() override;

private:
    void Unlock();
    void OnPurchase(bool initial);
    void ActivateGridCells(bool initial);
    void OnAreaUnlocked(AreaType requestedAreaType);
    void SetOwnCollider(bool enabled);
    void ShowMarker(bool shown);
    void ShowPlantIcon();
    engine::Subscriptions subscriptions_;
};

}  // namespace tessel
