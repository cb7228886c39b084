#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Multicast.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/core/GameEnums.h"
#include "game/core/HubEvent.h"

namespace engine {
class BoxCollider;
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Velmora {
class PrefabManager;
}

namespace tessel {

class FieldController;
class GridArea;
class GridCell;
class IslandSettings;
class RemoteManager;
struct Island;

// One island's play grid: its cells grouped into areas, tied to the island's saved record. It
// prepares the areas and cells from the record at start, opens the island when it is bought,
// widens the island's collider as areas open, and carries the island's own events through which
// its pieces, cells, mill and upgrade buttons talk to each other.
class PlayGridController : public engine::Behaviour {
public:
    IslandSettings* islandSettings = nullptr;
    IslandType islandType = IslandType::Island1;
    Velmora::PrefabManager* prefabManager = nullptr;
    engine::Ref<engine::GameObject> milGO;
    // The camera trigger of the island; shown when the island opens.
    engine::Ref<engine::GameObject> activeAreaSetter;
    // Every area, inactive ones included.
    std::vector<GridArea*> gridAreas;
    int width = 1;
    int height = 1;
    std::vector<GridCell*> cells;
    engine::Ref<engine::BoxCollider> islandCollider;
    engine::Ref<engine::Transform> plantLookPoint;
    engine::Ref<engine::GameObject> lockedIslandObjectsGO;
    engine::Ref<engine::GameObject> lockedPlantIconsGO;
    std::vector<engine::SpriteRenderer*> lockedPlantIcons;
    AreaType lastActivatedArea = AreaType::None;
    RemoteManager* remoteManager = nullptr;
    Island* islandData = nullptr;
    bool isPurchased = false;
    GridArea* notPurchasedArea = nullptr;

    Event<AreaType> AreaUnlocked;
    Event<> FieldStartedDragging;
    Event<FieldController*> FieldPlaced;
    // A piece has gone: thrown in the bin or dug out, once it has shrunk away.
    Event<> FieldTrashed;
    // A carried piece has just been dropped in the bin (its slot is already empty).
    Event<> FieldDroppedInBin;
    Event<> FieldGotBackShop;
    Event<UpgradeType, int> OnUpgrade;

    engine::Vector3 defaultColliderSize;
    int activatedAreaCount = 0;

    IslandType GetIslandType() const { return islandType; }
    IslandSettings* GetIslandSettings() const { return islandSettings; }
    const std::vector<GridArea*>& GridAreas() const { return gridAreas; }
    Island* IslandData() const { return islandData; }
    AreaType LastActivatedArea() const { return lastActivatedArea; }
    bool IsPurchased() const { return isPurchased; }
    engine::Transform* PlantLookPoint() const { return plantLookPoint.get(); }

    // Prepares the island from its saved record; `isLastIsland` for the island active last.
    void Init(bool isLastIsland = false);
    // Opens the island: collider, mill, camera trigger, the next area's marker.
    void ActivateAsPurchased();
    // The open cell at origin + direction, clamped to the grid; nullptr when there is none or
    // the clamp lands back on the origin.
    GridCell* GetAdjacentCell(engine::Vector2 origin, engine::Vector2 direction) const;
    // The kind that replaces `currentType` in a crop upgrade.
    PoolType GetNextPlantType(PoolType currentType) const;
    // The first kind of the most recently opened area's list (Wheat when there is none).
    PoolType GetLastActivatedAreaPlant() const;
    // The area of that type, or nullptr.
    GridArea* GetArea(AreaType type) const;

    // The cell at grid coordinates (x, y), open or not; nullptr outside the grid.
    GridCell* CellAt(int x, int y) const;
    // The grid coordinates of the cell whose triangle holds the world point `world` (its height
    // ignored), whether or not the island has a cell there. False without cells to measure from.
    bool CoordsAt(engine::Vector3 world, int& x, int& y) const;
    // Counts every change of which cells can take a piece (a cell opened, filled or emptied), so
    // that what depends on the free cells is worked out again only when they change.
    void NoteFreeCellsChanged() { ++freeCellsVersion_; }
    unsigned FreeCellsVersion() const { return freeCellsVersion_; }

private:
    void ApplyRemotePrices();
    void FillPlantPreview();
    // Drops saved entries that do not match this island (unknown or repeated areas, filled
    // cells that are not cells of the grid or are listed twice) and says so once.
    void DropMismatchedRecords();
    void RebuildPlacedFields();
    void OnAreaUnlocked(AreaType type);
    void OnOwnFieldPlaced(FieldController* field);
    // Drops saved filled cells and pieces that stand where the island has no open land (a game
    // saved with another layout of the areas).
    void DropRecordsOffOpenLand(std::string& skipped);
    void BuildCellIndex() const;

    mutable std::vector<GridCell*> cellIndex_;
    unsigned freeCellsVersion_ = 0;
    engine::Subscriptions subscriptions_;
};

}  // namespace tessel
