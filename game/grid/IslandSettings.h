#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/GameEnums.h"
#include "game/grid/FieldPlantData.h"

namespace engine {
class Sprite;
}

namespace tessel {

class PlantScriptable;

// One island's plant lists: for each area, the plant kinds it brings. Every query reads a working
// copy made at start (ReadPlantDatas), whose plants are copies of their own, so that prices
// changed by the remote tuning touch neither the authored plants nor another island's copies.
class IslandSettings : public engine::Object {
public:
    // As authored, one entry per area.
    std::vector<FieldPlantData> fieldPlantDatas;
    // The working copy; empty until made.
    std::vector<FieldPlantData> cloneFieldDatas;

    // Held but not read by the game: islands open for free when the previous one is complete.
    IslandType islandType = IslandType::Island1;
    PoolType defaultPlant = PoolType::Wheat;
    int islandPrice = 0;

    // Makes the working copy and applies the remote plant prices.
    void ReadPlantDatas();
    void ClonePlantDatas();

    // The plant list of the first entry for the area, or nullptr.
    const std::vector<PlantScriptable*>* GetFieldPlantDatas(AreaType fieldAreaType) const;
    // The first plant of that kind in the first entry holding it (the working copy is made
    // first if needed), or nullptr.
    PlantScriptable* GetFieldPlantData(PoolType plantType);
    // Every plant of every entry, entries in order.
    std::vector<PlantScriptable*> GetAllPlants() const;
    std::vector<engine::Sprite*> GetAllPlantIcons() const;
    // The kind that replaces `plantType` in a crop upgrade: the first kind of the next area's
    // list while that area is open, else `plantType` itself.
    PoolType GetNextPlant(PoolType plantType, AreaType lastArea) const;

private:
    std::vector<std::unique_ptr<PlantScriptable>> clones_;
};

}  // namespace tessel
