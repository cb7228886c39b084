/*
 * Writers for the active island, the camera and the list of islands turn the live grid objects
 * into JSON. For the list, IslandsInOrder fixes the order and IslandJson builds each entry,
 * calling AreaJson for its areas and, where cells are wanted, CellJson for its cells. Screen
 * positions are worked out during the call, so they hold for the camera as it stands at that
 * moment. A writer returns an empty optional when its source object is missing.
 */
#include "game/statedump/IslandStateKeys.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/camera/CameraMovement.h"
#include "game/core/ActionManager.h"
#include "game/grid/GridArea.h"
#include "game/grid/GridCell.h"
#include "game/grid/IslandManager.h"
#include "game/grid/PlayGridController.h"
#include "game/grid/TriGrid.h"
#include "game/persistence/GameDataJson.h"
#include "game/persistence/Island.h"
#include "game/statedump/ScreenRect.h"
#include "game/statedump/StateDump.h"

namespace tessel {

namespace {

using Json = StateDump::Json;

// The height of a cell's top and of an area's tap surface above the ground.
constexpr float kCellTop = 0.07f;

// Sorts by the numeric island type, so the dump's order does not depend on how the manager's list
// was filled. Without a manager the result is empty.
std::vector<PlayGridController*> IslandsInOrder() {
    auto* manager = engine::World::Current().FindObjectOfType<IslandManager>(true);
    if (manager == nullptr)
        return {};
    // This is a copy of the list, so sorting leaves the manager's own order as it was.
    std::vector<PlayGridController*> islands = manager->islands;
    std::stable_sort(islands.begin(), islands.end(),
                     [](const PlayGridController* a, const PlayGridController* b) {
                         return static_cast<int>(a->islandType) < static_cast<int>(b->islandType);
                     });
    return islands;
}

// The first test that holds decides, so the order matters: a purchased last area reads "open", and
// a last area that is not purchased reads "last" even if it could be bought.
const char* AreaState(const GridArea& area) {
    if (area.IsPurchased())
        return "open";
    if (area.IsLastArea())
        return "last";
    if (area.IsPurchasable())
        return "purchasable";
    return "closed";
}

// A point where a tap lands on the area: its "TapPoint" (the middle of its band on the side
// facing the camera, under its price tag), else its origin.
engine::Vector3 AreaTapPoint(const GridArea& area) {
    engine::Transform* point = area.transform()->Find("TapPoint");
    return point != nullptr ? point->position() : area.transform()->position();
}

Json AreaJson(const GridArea& area) {
    Json json = Json::object();
    json["type"] = static_cast<int>(area.GetAreaType());
    json["state"] = AreaState(area);
    json["price"] = area.Price();
    json["incomeMultiplier"] = JsonFloat(area.IncomeMultiplier());
    json["screen"] = StateDump::ScreenPoint(AreaTapPoint(area));
    // What the price tag covers on screen while it is shown.
    engine::Transform* tag = area.transform()->Find("PurchaseArea/Marker/Tag");
    // An area without a tag passes null, for which ScreenRectOf gives null, as it does for a
    // hidden tag.
    json["tagRect"] = ScreenRectOf(tag != nullptr ? tag->gameObject() : nullptr);
    return json;
}

Json CellJson(const GridCell& cell) {
    Json json = Json::object();
    json["coords"] =
        Json::array({static_cast<int>(cell.coords.x), static_cast<int>(cell.coords.y)});
    json["direction"] = static_cast<int>(cell.direction);
    json["start"] = cell.startGrid;
    json["open"] = cell.IsActive();
    json["empty"] = cell.IsEmpty();
    json["screen"] = StateDump::ScreenPoint(cell.transform()->position() +
                                            engine::Vector3{0.0f, kCellTop, 0.0f});
    // A piece lands one row above the finger: the finger goes to the middle of the cell below.
    TriCoord at{static_cast<int>(cell.coords.x), static_cast<int>(cell.coords.y)};
    // The step between two grid centres is added to the cell's world position, so the point goes
    // with the cell wherever its island stands. For cell (3, 5) it is the centre of (3, 4) minus
    // the centre of (3, 5).
    engine::Vector3 below = cell.transform()->position() +
                            (TriGrid::CellCentre({at.x, at.y - 1}) - TriGrid::CellCentre(at)) +
                            engine::Vector3{0.0f, kCellTop, 0.0f};
    json["targetFrom"] = StateDump::ScreenPoint(below);
    return json;
}

Json IslandJson(const PlayGridController& island, const PlayGridController* active,
                bool withCells) {
    Json json = Json::object();
    json["type"] = static_cast<int>(island.islandType);
    json["purchased"] = island.IsPurchased();
    // Compared by address; when no island is active, this is false for each island.
    json["active"] = &island == active;
    json["screen"] = StateDump::ScreenPoint(island.transform()->position());
    Json areas = Json::array();
    for (const GridArea* area : island.gridAreas)
        areas.push_back(AreaJson(*area));
    json["areas"] = std::move(areas);
    // An entry without cells has no "cells" key at all, which sets it apart from an island whose
    // cell list is empty.
    if (!withCells)
        return json;
    Json cells = Json::array();
    for (const GridCell* cell : island.cells)
        cells.push_back(CellJson(*cell));
    json["cells"] = std::move(cells);
    return json;
}

}  // namespace

void RegisterIslandStateKeys(StateDump& dump) {
    dump.SetKey("activeIsland", []() -> std::optional<Json> {
        Island* active = ActionManager::ActiveIslandData.Ask();
        if (active == nullptr)
            return std::nullopt;
        return Json(static_cast<int>(active->islandType));
    });
    dump.SetKey("camera", []() -> std::optional<Json> {
        CameraMovement* camera = CameraMovement::Instance();
        if (camera == nullptr)
            return std::nullopt;
        Json json = Json::object();
        json["position"] = StateDump::Vector(camera->transform()->position());
        json["moving"] = camera->IsMoving();
        return json;
    });
    dump.SetKey("islands", []() -> std::optional<Json> {
        std::vector<PlayGridController*> islands = IslandsInOrder();
        // With no manager or no islands the key is left out, not written as an empty array.
        if (islands.empty())
            return std::nullopt;
        PlayGridController* active = ActionManager::ActivePlayGridController.Ask();
        // The setting is read from the current world's dump at the time of writing, so it can be
        // changed after registration.
        bool activeOnly = StateDump::Get().cellsOfActiveIslandOnly();
        Json json = Json::array();
        // Every island is listed either way. With the setting on, only the active one carries its
        // cells, and none does when no island is active.
        for (const PlayGridController* island : islands)
            json.push_back(IslandJson(*island, active, !activeOnly || island == active));
        return json;
    });
}

}  // namespace tessel
