/*
 * Runs one island: its areas, cells, collider and placed pieces. Init applies remote prices,
 * strips unusable entries from the saved record, initialises the areas and then rebuilds the
 * pieces. ActivateAsPurchased comes after it and uses the record and the next area that Init
 * found. Unlock events update the last activated area and the count, which decide the plant
 * answers and the collider's size.
 */
#include "game/grid/PlayGridController.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/ActionManager.h"
#include "game/core/PrefabManager.h"
#include "game/farming/MillController.h"
#include "game/farming/PlantScriptable.h"
#include "game/fields/FieldController.h"
#include "game/grid/GridArea.h"
#include "game/grid/GridCell.h"
#include "game/grid/IslandSettings.h"
#include "game/persistence/Island.h"
#include "game/tuning/RemoteManager.h"
#include "sdk/Haptics.h"

namespace tessel {

namespace {

constexpr float kSameCellSquared = 0.0000000001f;

void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr)
        object->SetActive(active);
}

}  // namespace

void PlayGridController::Init(bool isLastIsland) {
    remoteManager = RemoteManager::Instance();
    SetActive(lockedPlantIconsGO.get(),
              remoteManager != nullptr && remoteManager->IslandPlantPreview());
    // Prices go in before the areas are initialised, so the areas start with the tuned values.
    ApplyRemotePrices();
    // The size before any growth; OnAreaUnlocked computes each new size from it.
    if (engine::BoxCollider* box = islandCollider.get())
        defaultColliderSize = box->size();
    FillPlantPreview();

    // Subscribed before the areas are initialised, so an unlock raised during that step is
    // counted.
    AreaUnlocked.Subscribe<&PlayGridController::OnAreaUnlocked>(this);
    FieldPlaced.Subscribe<&PlayGridController::OnOwnFieldPlaced>(this);

    islandData = ActionManager::GetIslandData.Ask(islandType);
    // Has to run before the areas and pieces read the record.
    DropMismatchedRecords();

    // Two passes: every area is listening before the first one is initialised, so none misses what
    // another raises.
    for (GridArea* area : gridAreas)
        area->AddInitialListeners();
    for (GridArea* area : gridAreas)
        area->InitializeGridArea();

    // Raised once the areas are initialised, so listeners do not see a half-prepared island.
    if (isLastIsland)
        ActionManager::OnActiveIslandChanged.Raise(this);

    RebuildPlacedFields();

    // Read after the areas had their chance to unlock: with area 2 as the last activated, this is
    // area 3. It is null when no such area exists. Its purchase object stays hidden until
    // ActivateAsPurchased shows it.
    notPurchasedArea = GetArea(static_cast<AreaType>(static_cast<int>(lastActivatedArea) + 1));
    if (notPurchasedArea != nullptr)
        SetActive(notPurchasedArea->PurchaseArea(), false);
}

void PlayGridController::ApplyRemotePrices() {
    if (remoteManager == nullptr)
        return;
    // For each area the first record of its type wins; an area without one keeps its authored
    // price and multiplier.
    std::vector<IslandExpandData> prices = remoteManager->GetIslandExpandDatas(islandType);
    for (GridArea* area : gridAreas) {
        for (const IslandExpandData& record : prices) {
            if (record.areaType != area->GetAreaType())
                continue;
            area->SetIncomeMultiplier(record.areaIncomeMultiplier);
            area->SetPrice(record.expandPrice);
            break;
        }
    }
}

void PlayGridController::FillPlantPreview() {
    if (islandSettings == nullptr)
        return;
    std::vector<engine::Sprite*> icons = islandSettings->GetAllPlantIcons();
    // Stops at the shorter list, so surplus renderers keep their sprite and surplus icons are
    // ignored.
    for (std::size_t i = 0; i < lockedPlantIcons.size() && i < icons.size(); ++i) {
        if (lockedPlantIcons[i] != nullptr)
            lockedPlantIcons[i]->SetSprite(icons[i]);
    }
}

// Rewrites the two lists inside the record that islandData points to, keeping the first of any
// repeated entries in their saved order. What is dropped is gathered into a single warning.
void PlayGridController::DropMismatchedRecords() {
    if (islandData == nullptr)
        return;
    std::string skipped;
    auto note = [&skipped](const std::string& what) {
        skipped += skipped.empty() ? what : ", " + what;
    };

    // With seven areas, type 7 is refused even though GetArea finds it, and a second entry for
    // type 2 is refused as repeated.
    std::vector<AreaType> areas;
    for (AreaType type : islandData->activatedAreas) {
        // The last area never opens, so a record naming it does not match either.
        bool known = GetArea(type) != nullptr &&
                     static_cast<int>(type) != static_cast<int>(gridAreas.size());
        bool repeated = std::find(areas.begin(), areas.end(), type) != areas.end();
        if (known && !repeated) {
            areas.push_back(type);
        } else {
            note((repeated ? "repeated area " : "area that cannot open ") +
                 std::to_string(static_cast<int>(type)));
        }
    }
    islandData->activatedAreas = std::move(areas);

    std::vector<GridData> filled;
    for (const GridData& entry : islandData->filledGrids) {
        bool onGrid = std::any_of(cells.begin(), cells.end(),
                                  [&](const GridCell* c) { return c->coords == entry.coords; });
        // Compares squared distances, which needs no square root: the limit of 1e-10 stands for a
        // distance of 0.00001.
        bool repeated = std::any_of(filled.begin(), filled.end(), [&](const GridData& kept) {
            engine::Vector2 d = kept.coords - entry.coords;
            return d.x * d.x + d.y * d.y < kSameCellSquared;
        });
        if (onGrid && !repeated) {
            filled.push_back(entry);
        } else {
            note(std::string(repeated ? "repeated" : "unknown") + " filled cell (" +
                 std::to_string(entry.coords.x) + ", " + std::to_string(entry.coords.y) + ")");
        }
    }
    islandData->filledGrids = std::move(filled);

    if (!skipped.empty()) {
        engine::Debug::LogWarning("Saved game: " + std::string(EnumName(islandType)) +
                                  " skipped what does not match the island: " + skipped);
    }
}

void PlayGridController::RebuildPlacedFields() {
    if (islandData == nullptr || prefabManager == nullptr)
        return;
    // A copy: rebuilding a piece must not disturb the walk through the records.
    std::vector<FieldData> records = islandData->locatedFields;
    for (const FieldData& record : records) {
        engine::GameObject* piece = prefabManager->GetField(record.shape, nullptr);
        if (piece == nullptr)
            continue;
        // The piece is placed before Init, so Init already finds it at its saved position.
        piece->transform()->SetPosition(record.position);
        auto* field = piece->GetComponent<FieldController>();
        if (field == nullptr)
            continue;
        field->Init(nullptr, record.plantType, this, record.locatedCellCoords);
        ActionManager::OnFieldLocated.Raise(field);
    }
}

// Opens the island for play, both for a restored purchase and for a new one. Creating the mill is
// guarded by milGO, so a repeated call does not add a second mill.
void PlayGridController::ActivateAsPurchased() {
    isPurchased = true;
    if (engine::BoxCollider* box = islandCollider.get())
        box->SetEnabled(true);
    SetActive(lockedPlantIconsGO.get(), false);
    if (prefabManager != nullptr && milGO.get() == nullptr) {
        if (MillController* mill = prefabManager->CreateFarmMil(transform(), islandData))
            milGO = mill->gameObject();
    }
    SetActive(activeAreaSetter.get(), true);
    SetActive(lockedIslandObjectsGO.get(), false);
    if (notPurchasedArea != nullptr)
        SetActive(notPurchasedArea->PurchaseArea(), true);
}

void PlayGridController::OnAreaUnlocked(AreaType type) {
    lastActivatedArea = type;
    activatedAreaCount += 1;
    if (engine::BoxCollider* box = islandCollider.get()) {
        // Grows by 2 per activated area along x and z. After three areas a default of (4, 1, 4)
        // becomes (10, 1, 10). Starting from the default each time keeps the growth from adding up
        // twice.
        float grow = 2.0f * static_cast<float>(activatedAreaCount);
        box->SetSize(defaultColliderSize + engine::Vector3{grow, 0.0f, grow});
    }
}

// Passes the island's own placement event on as the global one, which carries no field.
void PlayGridController::OnOwnFieldPlaced(FieldController*) {
    sdk::Haptics::Current().SoftImpact();
    ActionManager::OnFieldPlaced.Raise();
}

// Returns the open cell one step from origin, or null when there is none; a closed cell counts as
// missing.
GridCell* PlayGridController::GetAdjacentCell(engine::Vector2 origin,
                                              engine::Vector2 direction) const {
    engine::Vector2 next = origin + direction;
    // Clamping keeps the target on the grid. With width 5, a step of (1, 0) from (4, 1) ends where
    // it began and gives null, while (1, 1) slides along the edge to (4, 2) if the height allows.
    next.x = std::clamp(next.x, 0.0f, static_cast<float>(width - 1));
    next.y = std::clamp(next.y, 0.0f, static_cast<float>(height - 1));
    engine::Vector2 d = next - origin;
    // A tolerance instead of an exact test, since the coordinates are floats.
    if (d.x * d.x + d.y * d.y < kSameCellSquared)
        return nullptr;
    for (GridCell* cell : cells) {
        if (cell->coords == next && cell->IsActive())
            return cell;
    }
    return nullptr;
}

PoolType PlayGridController::GetNextPlantType(PoolType currentType) const {
    // Without settings there is no upgrade path, so the plant stays the same.
    if (islandSettings == nullptr)
        return currentType;
    return islandSettings->GetNextPlant(currentType, lastActivatedArea);
}

// Gives the first plant of the newest open area, with wheat as the fallback when settings, list or
// plants are absent.
PoolType PlayGridController::GetLastActivatedAreaPlant() const {
    if (islandSettings == nullptr)
        return PoolType::Wheat;
    const std::vector<PlantScriptable*>* plants =
        islandSettings->GetFieldPlantDatas(lastActivatedArea);
    if (plants == nullptr || plants->empty())
        return PoolType::Wheat;
    return plants->front()->plantType;
}

// Null for a type without an area; Init relies on this when it looks one past the last activated
// area.
GridArea* PlayGridController::GetArea(AreaType type) const {
    for (GridArea* area : gridAreas) {
        if (area->GetAreaType() == type)
            return area;
    }
    return nullptr;
}

}  // namespace tessel
