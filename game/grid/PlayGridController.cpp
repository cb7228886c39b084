/*
 * Restores an island's grid from its saved record and answers lookups on its cells, areas and
 * plants. Init filters the record first, then lets the areas initialise from it, and rebuilds the
 * placed pieces last. OnAreaUnlocked keeps the last opened area and a count of openings; the plant
 * lookups and the next area to buy follow from the former, the collider's size from the latter.
 * Saved coordinates are floats, so they are rounded for indexing and compared with a tolerance for
 * duplicates, while CellAt reads an index built on first use.
 */
#include "game/grid/PlayGridController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/ActionManager.h"
#include "game/framework/PrefabManager.h"
#include "game/grid/GridArea.h"
#include "game/grid/GridCell.h"
#include "game/grid/IIslandMill.h"
#include "game/grid/ISavedPiece.h"
#include "game/grid/IslandSettings.h"
#include "game/grid/TriGrid.h"
#include "game/persistence/Island.h"
#include "game/tuning/PlantScriptable.h"
#include "game/tuning/RemoteManager.h"
#include "sdk/Haptics.h"

namespace tessel {

namespace {

// A squared distance: coordinates less than 0.00001 apart count as the same cell.
constexpr float kSameCellSquared = 0.0000000001f;

void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr)
        object->SetActive(active);
}

}  // namespace

void PlayGridController::Init(bool isLastIsland) {
    remoteManager = RemoteManager::Instance();
    SetActive(lockedPlantIconsGO.get(), RemoteManager::TuningOf(remoteManager).IslandPlantPreview);
    ApplyRemotePrices();
    // The size is taken before any area can report itself open, since OnAreaUnlocked computes the
    // grown collider from this base.
    if (engine::BoxCollider* box = islandCollider.get())
        defaultColliderSize = box->size();
    FillPlantPreview();

    // Subscribing comes before the areas initialise, so an AreaUnlocked raised during that step
    // already updates the last area and the count.
    subscriptions_ += AreaUnlocked.Subscribe<&PlayGridController::OnAreaUnlocked>(this);
    subscriptions_ += FieldPlaced.Subscribe<&PlayGridController::OnOwnFieldPlaced>(this);

    islandData = ActionManager::GetIslandData.Ask(islandType);
    // The record must be filtered before the areas and RebuildPlacedFields read it.
    DropMismatchedRecords();

    // Two passes, so that every area is listening before the first one initialises and may raise
    // events.
    for (GridArea* area : gridAreas)
        area->AddInitialListeners();
    for (GridArea* area : gridAreas)
        area->InitializeGridArea();

    if (isLastIsland)
        ActionManager::OnActiveIslandChanged.Raise(this);

    RebuildPlacedFields();

    // The area numbered one above the last opened: after area 2 this is area 3, or nullptr if the
    // island has none. Its purchase object stays hidden until ActivateAsPurchased shows it.
    notPurchasedArea = GetArea(static_cast<AreaType>(static_cast<int>(lastActivatedArea) + 1));
    if (notPurchasedArea != nullptr)
        SetActive(notPurchasedArea->PurchaseArea(), false);
}

void PlayGridController::ApplyRemotePrices() {
    if (remoteManager == nullptr)
        return;
    std::vector<IslandExpandData> prices = remoteManager->GetIslandExpandDatas(islandType);
    for (GridArea* area : gridAreas) {
        for (const IslandExpandData& record : prices) {
            // The first record for an area wins, and an area without a record keeps the price and
            // multiplier it has.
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
    // Pairs renderers with icons by position and stops at the shorter list; surplus renderers keep
    // their sprite.
    for (std::size_t i = 0; i < lockedPlantIcons.size() && i < icons.size(); ++i) {
        if (lockedPlantIcons[i] != nullptr)
            lockedPlantIcons[i]->SetSprite(icons[i]);
    }
}

// Rewrites islandData in place, keeping the order of the surviving entries. Areas are filtered
// before cells and pieces, because the last step derives the open land from the area list. All
// notes collect in one string, so a load gives at most one warning.
void PlayGridController::DropMismatchedRecords() {
    if (islandData == nullptr)
        return;
    std::string skipped;
    auto note = [&skipped](const std::string& what) {
        skipped += skipped.empty() ? what : ", " + what;
    };

    std::vector<AreaType> areas;
    for (AreaType type : islandData->activatedAreas) {
        // The last area never opens, so a record naming it does not match either.
        bool known = GetArea(type) != nullptr &&
                     static_cast<int>(type) != static_cast<int>(gridAreas.size());
        // Only kept areas are searched, so an area that cannot open and is listed twice is noted
        // both times as unable to open.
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
        // The first entry for a cell stays and later ones within the tolerance are dropped.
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
    // Relies on activatedAreas having been filtered above, and adds to the same text before it is
    // logged.
    DropRecordsOffOpenLand(skipped);

    if (!skipped.empty()) {
        engine::Debug::LogWarning("Saved game: " + std::string(EnumName(islandType)) +
                                  " skipped what does not match the island: " + skipped);
    }
}

// Marks every cell of an open area in a flat map, then tests pieces and filled cells against it.
// Pieces go first, because the cells of a dropped piece must also leave the filled list. It needs
// islandData to be set, which DropMismatchedRecords has checked.
void PlayGridController::DropRecordsOffOpenLand(std::string& skipped) {
    auto note = [&skipped](const std::string& what) {
        skipped += skipped.empty() ? what : ", " + what;
    };
    // The land the saved areas open (the areas restore themselves only later).
    std::vector<char> open(static_cast<std::size_t>(std::max(width, 1) * std::max(height, 1)), 0);
    // Row-major index after rounding: with a width of 10, (3, 2) gives 2 * 10 + 3 = 23.
    // Coordinates outside the grid give -1, which isOpen treats as closed.
    auto indexOf = [this](engine::Vector2 coords) -> long {
        int x = static_cast<int>(std::lround(coords.x)),
            y = static_cast<int>(std::lround(coords.y));
        if (x < 0 || y < 0 || x >= width || y >= height)
            return -1;
        return static_cast<long>(y) * width + x;
    };
    const auto& saved = islandData->activatedAreas;
    for (GridArea* area : gridAreas) {
        // Either source is enough: an area already purchased counts as open even if the record
        // does not list it.
        bool opens = area->IsPurchased() ||
                     std::find(saved.begin(), saved.end(), area->GetAreaType()) != saved.end();
        if (!opens)
            continue;
        for (GridCell* cell : area->gameObject()->GetComponentsInChildren<GridCell>(false)) {
            long at = indexOf(cell->coords);
            if (at >= 0)
                open[static_cast<std::size_t>(at)] = 1;
        }
    }
    auto isOpen = [&](engine::Vector2 coords) {
        long at = indexOf(coords);
        return at >= 0 && open[static_cast<std::size_t>(at)] != 0;
    };
    auto coordsText = [](engine::Vector2 c) {
        return "(" + std::to_string(static_cast<int>(c.x)) + ", " +
               std::to_string(static_cast<int>(c.y)) + ")";
    };

    // A piece goes with its cells when any of them is not open land.
    std::vector<engine::Vector2> freed;
    std::vector<FieldData> pieces;
    for (const FieldData& piece : islandData->locatedFields) {
        // Without a known footprint only the piece's own located cell can be tested.
        const std::vector<FootprintTri>* footprint =
            prefabManager != nullptr ? prefabManager->GetFootprint(piece.shape) : nullptr;
        bool onOpenLand = true;
        if (footprint != nullptr) {
            // Offsets are added to the located cell: a piece at (4, 3) with offsets (0, 0) and (1,
            // 0) needs both (4, 3) and (5, 3) open.
            for (const FootprintTri& tri : *footprint) {
                engine::Vector2 at =
                    piece.locatedCellCoords +
                    engine::Vector2{static_cast<float>(tri.dx), static_cast<float>(tri.dy)};
                onOpenLand = onOpenLand && isOpen(at);
            }
        } else {
            onOpenLand = isOpen(piece.locatedCellCoords);
        }
        if (onOpenLand) {
            pieces.push_back(piece);
            continue;
        }
        note("piece off open land at " + coordsText(piece.locatedCellCoords));
        // Remembers the cells the dropped piece covered. A piece without a footprint frees none,
        // so its filled cells are judged by the land alone.
        if (footprint != nullptr) {
            for (const FootprintTri& tri : *footprint)
                freed.push_back(
                    piece.locatedCellCoords +
                    engine::Vector2{static_cast<float>(tri.dx), static_cast<float>(tri.dy)});
        }
    }
    islandData->locatedFields = std::move(pieces);

    std::vector<GridData> filled;
    int offLand = 0;
    for (const GridData& entry : islandData->filledGrids) {
        bool ofDroppedPiece = std::any_of(freed.begin(), freed.end(), [&](engine::Vector2 c) {
            engine::Vector2 d = c - entry.coords;
            return d.x * d.x + d.y * d.y < kSameCellSquared;
        });
        // Dropped without being counted, since the note on the piece already accounts for these
        // cells.
        if (ofDroppedPiece)
            continue;
        if (isOpen(entry.coords)) {
            filled.push_back(entry);
        } else {
            ++offLand;
        }
    }
    if (offLand > 0)
        note(std::to_string(offLand) + " filled cell(s) off open land");
    islandData->filledGrids = std::move(filled);
}

GridCell* PlayGridController::CellAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return nullptr;
    // The index is rebuilt only when its size differs from width times height. Changing cells
    // while that product stays the same leaves the old pointers in it, so such a change needs its
    // own call to BuildCellIndex.
    if (cellIndex_.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        BuildCellIndex();
    return cellIndex_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
}

void PlayGridController::BuildCellIndex() const {
    cellIndex_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), nullptr);
    for (GridCell* cell : cells) {
        int x = static_cast<int>(std::lround(cell->coords.x));
        int y = static_cast<int>(std::lround(cell->coords.y));
        if (x < 0 || y < 0 || x >= width || y >= height)
            continue;
        GridCell*& slot = cellIndex_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                     static_cast<std::size_t>(x)];
        // If two cells round to the same coordinates, the one listed first keeps the slot.
        if (slot == nullptr)
            slot = cell;
    }
}

bool PlayGridController::CoordsAt(engine::Vector3 world, int& x, int& y) const {
    if (cells.empty())
        return false;
    // The lattice's origin in the world, measured from one cell (islands are neither turned nor
    // scaled).
    const GridCell* reference = cells.front();
    TriCoord referenceCoords{static_cast<int>(std::lround(reference->coords.x)),
                             static_cast<int>(std::lround(reference->coords.y))};
    engine::Vector3 origin =
        reference->transform()->position() - TriGrid::CellCentre(referenceCoords);
    // The result is not limited to the grid and may be negative; CellAt answers nullptr for such
    // coordinates.
    TriCoord at = TriGrid::CellAt(world - origin);
    x = at.x;
    y = at.y;
    return true;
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
        // The piece is moved to its saved position first, so that Restore runs with it already in
        // place.
        piece->transform()->SetPosition(record.position);
        auto* field = piece->GetComponent<ISavedPiece>();
        if (field == nullptr)
            continue;
        field->Restore(record.plantType, this, record.locatedCellCoords);
    }
}

void PlayGridController::ActivateAsPurchased() {
    isPurchased = true;
    if (engine::BoxCollider* box = islandCollider.get())
        box->SetEnabled(true);
    SetActive(lockedPlantIconsGO.get(), false);
    // The check on milGO keeps a repeated call from creating a second mill.
    if (prefabManager != nullptr && milGO.get() == nullptr) {
        // The game object is reached by casting from the interface to engine::Component, so a mill
        // class must derive from both.
        if (IIslandMill* mill = prefabManager->CreateFarmMil<IIslandMill>(transform(), islandData))
            milGO = dynamic_cast<engine::Component*>(mill)->gameObject();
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
        // Growth is worked out from the default size and the total count, so it does not compound:
        // after three areas the box is 6 units larger than the default along x and z, with its
        // height unchanged.
        float grow = 2.0f * static_cast<float>(activatedAreaCount);
        box->SetSize(defaultColliderSize + engine::Vector3{grow, 0.0f, grow});
    }
}

// Passes the island's own event on to the game-wide one, with a light haptic tap.
void PlayGridController::OnOwnFieldPlaced(FieldController*) {
    sdk::Haptics::Current().SoftImpact();
    ActionManager::OnFieldPlaced.Raise();
}

GridCell* PlayGridController::GetAdjacentCell(engine::Vector2 origin,
                                              engine::Vector2 direction) const {
    engine::Vector2 next = origin + direction;
    // Each axis is clamped separately. From (0, 2), direction (-1, 0) lands back on (0, 2) and
    // yields nullptr, but (-1, 1) slides along the edge to (0, 3). Width and height must be at
    // least 1, as std::clamp needs a lower bound no greater than the upper.
    next.x = std::clamp(next.x, 0.0f, static_cast<float>(width - 1));
    next.y = std::clamp(next.y, 0.0f, static_cast<float>(height - 1));
    engine::Vector2 d = next - origin;
    if (d.x * d.x + d.y * d.y < kSameCellSquared)
        return nullptr;
    GridCell* cell = CellAt(static_cast<int>(next.x), static_cast<int>(next.y));
    // The casts above truncate, so the coordinates are compared again: a target of (2.5, 1) would
    // look up cell (2, 1) and be rejected here.
    return cell != nullptr && cell->coords == next && cell->IsActive() ? cell : nullptr;
}

PoolType PlayGridController::GetNextPlantType(PoolType currentType) const {
    if (islandSettings == nullptr)
        return currentType;
    // The last opened area is the limit of the upgrade, so a plant never turns into a kind whose
    // area number lies beyond it.
    return islandSettings->GetNextPlant(currentType, lastActivatedArea);
}

PoolType PlayGridController::GetLastActivatedAreaPlant() const {
    if (islandSettings == nullptr)
        return PoolType::Wheat;
    const std::vector<PlantScriptable*>* plants =
        islandSettings->GetFieldPlantDatas(lastActivatedArea);
    if (plants == nullptr || plants->empty())
        return PoolType::Wheat;
    return plants->front()->plantType;
}

GridArea* PlayGridController::GetArea(AreaType type) const {
    for (GridArea* area : gridAreas) {
        if (area->GetAreaType() == type)
            return area;
    }
    return nullptr;
}

}  // namespace tessel
