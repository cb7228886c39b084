#include "game/statedump/FarmingStateKeys.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "game/core/ActionManager.h"
#include "game/farming/MillController.h"
#include "game/grid/GridCell.h"
#include "game/grid/PlayGridController.h"
#include "game/persistence/GameDataJson.h"
#include "game/statedump/ScreenRect.h"
#include "game/statedump/StateDump.h"

namespace tessel {

namespace {

using Json = StateDump::Json;

// How far past the arm's reach a plant's contact volume still meets it.
constexpr float kPlantReach = 0.22f;

int ReachCells(const PlayGridController& island, const MillController& mill) {
    engine::Vector3 centre = mill.transform()->position();
    float reach = mill.Reach() + kPlantReach;
    int count = 0;
    for (const GridCell* cell : island.cells) {
        if (!cell->IsActive())
            continue;
        engine::Vector3 d = cell->transform()->position() - centre;
        if (std::sqrt(d.x * d.x + d.z * d.z) <= reach)
            ++count;
    }
    return count;
}

}  // namespace

void RegisterFarmingStateKeys(StateDump& dump) {
    dump.SetIslandKey("mill", [](IslandType type) -> std::optional<Json> {
        PlayGridController* island = ActionManager::GetPlayGridController.Ask(type);
        if (island == nullptr)
            return std::nullopt;
        // An island not bought yet has no mill: every island has the key, null there.
        auto* mill = island->milGO.get() != nullptr
                         ? island->milGO.get()->GetComponent<MillController>()
                         : nullptr;
        if (mill == nullptr)
            return Json();
        Json json = Json::object();
        json["state"] = static_cast<int>(mill->millState);
        json["speedLevel"] = mill->speedLevel;
        json["lengthLevel"] = mill->lengthLevel;
        json["lapSeconds"] = JsonFloat(mill->LapTime());
        json["reachCells"] = ReachCells(*island, *mill);
        // What the tower covers on screen (the arm is not part of it).
        engine::Transform* tower = mill->transform()->Find("Tower");
        json["towerRect"] = ScreenRectOf(tower != nullptr ? tower->gameObject() : nullptr);
        return json;
    });
}

}  // namespace tessel
