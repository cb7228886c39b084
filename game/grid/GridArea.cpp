/*
 * Sells and opens one area of an island. AddInitialListeners binds the cells and subscribes to the
 * island's AreaUnlocked; InitializeGridArea then opens the area if it is authored or saved as
 * open, and later a tap goes through OnMouseUp and Unlock. Both ways end in OnPurchase, which
 * raises AreaUnlocked, and the area whose type comes next answers by going on sale. Areas must
 * therefore subscribe before the first one is restored, or the chain stops there.
 */
#include "game/grid/GridArea.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/ui/Text.h"
#include "game/core/ActionManager.h"
#include "game/framework/AudioManager.h"
#include "game/grid/GridCell.h"
#include "game/grid/IslandSettings.h"
#include "game/grid/PlayGridController.h"
#include "game/persistence/Island.h"
#include "game/persistence/PrefManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/tuning/PlantScriptable.h"

namespace tessel {

namespace {

// Matches the slowest cell in GridCell: up to 0.2 seconds of delay plus a 1 second rise, so the
// ground appears once the cells are up.
constexpr float kBoughtGroundDelay = 1.2f;
constexpr int kAreaEventOffset = 16;

AreaType NextArea(AreaType type) {
    int next = static_cast<int>(type) + 1;
    return next > static_cast<int>(AreaType::Area15) ? AreaType::None : static_cast<AreaType>(next);
}

}  // namespace

// Compares the type's number with the count of areas, so types must run from 1 without gaps: of
// six areas, the one with value 6 is last.
bool GridArea::IsLastArea() const {
    return playGridController != nullptr &&
           static_cast<int>(areaType) == static_cast<int>(playGridController->gridAreas.size());
}

// The collider doubles as the for-sale flag: OnAreaUnlocked turns it on and OnPurchase turns it
// off.
bool GridArea::IsPurchasable() const {
    engine::Collider* own = GetComponent<engine::Collider>();
    return !isPurchased && own != nullptr && own->enabled();
}

void GridArea::AddInitialListeners() {
    areaCells = gameObject()->GetComponentsInChildren<GridCell>(false);
    // Inactive objects are searched too, because ShowMarker hides the label by switching off its
    // parent.
    priceText = gameObject()->GetComponentInChildren<engine::Text>(true);
    islandSettings = playGridController != nullptr ? playGridController->islandSettings : nullptr;
    plantScriptable = nullptr;
    if (islandSettings != nullptr) {
        const std::vector<PlantScriptable*>* plants = islandSettings->GetFieldPlantDatas(areaType);
        if (plants != nullptr && !plants->empty())
            plantScriptable = plants->front();
    }
    if (playGridController != nullptr)
        subscriptions_ +=
            playGridController->AreaUnlocked.Subscribe<&GridArea::OnAreaUnlocked>(this);
    // Must come before ActivateCell, which branches on the isEmpty that OnStart works out.
    for (GridCell* cell : areaCells)
        cell->OnStart(playGridController, incomeMultiplier);
}

void GridArea::InitializeGridArea() {
    Island* record = ActionManager::GetIslandData.Ask(
        playGridController != nullptr ? playGridController->islandType : IslandType::Island1);
    // An area authored as open is added to the record once; the search keeps later loads from
    // adding it again.
    if (isPurchased) {
        if (record != nullptr) {
            auto& areas = record->activatedAreas;
            if (std::find(areas.begin(), areas.end(), areaType) == areas.end())
                areas.push_back(areaType);
        }
        OnPurchase(true);
        return;
    }
    if (record == nullptr)
        return;
    const auto& areas = record->activatedAreas;
    if (std::find(areas.begin(), areas.end(), areaType) != areas.end()) {
        OnPurchase(true);
        return;
    }
    if (engine::Text* label = priceText.get())
        label->SetText("$" + std::to_string(price));
    ShowPlantIcon();
}

void GridArea::OnMouseUp() {
    if (ActionManager::IsCameraMoved.Ask())
        return;
    // The lessons teach the price tag last; until then a tap on it does nothing.
    if (ActionManager::AreTagsLocked.Ask())
        return;
    // Also guarantees Unlock a non-null island whose record is the active one.
    if (playGridController == nullptr ||
        ActionManager::ActivePlayGridController.Ask() != playGridController)
        return;
    if (PrefManager::GetMoney() < price) {
        ActionManager::ShowToastMessage.Raise("Not enough money");
        return;
    }
    Unlock();
}

// Money goes first so that the transaction event reports the balance after the purchase;
// OnDataUpdated waits until both the money and the area list have changed.
void GridArea::Unlock() {
    PrefManager::ChangeMoney(-price);
    if (AnalyticsEvents* analytics = AnalyticsEvents::Instance()) {
        analytics->AreaUnlockedEvent(
            static_cast<EventMessageType>(static_cast<int>(areaType) + kAreaEventOffset),
            playGridController->islandType);
        analytics->MoneyTransactionEvent(-price, PrefManager::GetMoney(),
                                         EventMessageType::buy_new_field_area);
    }
    if (Island* active = ActionManager::ActiveIslandData.Ask())
        active->activatedAreas.push_back(areaType);
    ActionManager::OnDataUpdated.Raise();
    Velmora::AudioManager::Play(AudioType::AreaOpened);
    OnPurchase(false);
}

void GridArea::OnPurchase(bool initial) {
    ShowMarker(false);
    if (engine::SpriteRenderer* icon = plantIcon.get())
        icon->gameObject()->SetActive(false);
    // With the collider off, a second tap cannot buy the area again while its cells are still
    // rising.
    SetOwnCollider(false);
    engine::DelayedCall::After(this, initial ? 0.0f : kBoughtGroundDelay, [this] {
        if (engine::GameObject* ground = baseMesh.get())
            ground->SetActive(true);
    });
    isPurchased = true;
    ActivateGridCells(initial);
    if (playGridController != nullptr) {
        // Raised after this area's cells have been told to open; a restored area raises it too,
        // which puts its successor on sale after a load.
        playGridController->AreaUnlocked.Raise(areaType);
        ActionManager::OnGridAreaPurchased.Raise(playGridController->islandType, this);
    }
}

void GridArea::ActivateGridCells(bool initial) {
    for (GridCell* cell : areaCells)
        cell->ActivateCell(initial);
}

// Only the successor of the opened area acts: when Area3 opens, Area4 goes on sale.
void GridArea::OnAreaUnlocked(AreaType requestedAreaType) {
    if (NextArea(requestedAreaType) != areaType)
        return;
    if (!IsLastArea()) {
        ShowMarker(true);
        ShowPlantIcon();
        SetOwnCollider(true);
        for (GridCell* cell : areaCells)
            cell->ActivateCollider();
        return;
    }
    // The last area is not put on sale; reaching it reports the island complete, which leads
    // IslandManager to open the next one.
    for (GridCell* cell : areaCells)
        cell->ActivateCollider();
    ActionManager::OnIslandUpgradeComplete.Raise();
}

void GridArea::SetOwnCollider(bool enabled) {
    if (engine::Collider* own = GetComponent<engine::Collider>())
        own->SetEnabled(enabled);
}

void GridArea::ShowMarker(bool shown) {
    engine::Text* label = priceText.get();
    if (label == nullptr)
        return;
    engine::Transform* parent = label->transform()->parent();
    if (parent != nullptr)
        parent->gameObject()->SetActive(shown);
}

void GridArea::ShowPlantIcon() {
    engine::SpriteRenderer* icon = plantIcon.get();
    if (icon == nullptr || plantScriptable == nullptr)
        return;
    icon->SetSprite(plantScriptable->plantIcon.get());
    icon->gameObject()->SetActive(true);
}

}  // namespace tessel
