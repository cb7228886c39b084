/*
 * Builds and queries an island's private copy of its plant lists. ReadPlantDatas clones the
 * authored plants and then overwrites the clones' prices with remote ones. The const queries walk
 * the clones entry by entry and find nothing until a copy exists, while GetFieldPlantData makes
 * one on demand, with authored prices. Entries hold raw pointers to plants owned by clones_, so
 * cloning again invalidates every plant pointer handed out before.
 */
#include "game/grid/IslandSettings.h"

#include "engine/render/Sprite.h"
#include "game/tuning/PlantScriptable.h"
#include "game/tuning/RemoteManager.h"

namespace tessel {

void IslandSettings::ReadPlantDatas() {
    ClonePlantDatas();
    RemoteManager* remote = RemoteManager::Instance();
    if (remote == nullptr)
        return;
    for (PlantScriptable* plant : GetAllPlants()) {
        // A kind without remote trade data keeps its authored prices.
        if (const PlantTradeData* trade = remote->GetPlantTradeData(plant->plantType)) {
            plant->plantPurchasePrice = trade->purchasePrice;
            plant->plantSellPrice = trade->sellPrice;
        }
    }
}

void IslandSettings::ClonePlantDatas() {
    std::vector<std::unique_ptr<PlantScriptable>> clones;
    std::vector<FieldPlantData> datas;
    datas.reserve(fieldPlantDatas.size());
    for (const FieldPlantData& authored : fieldPlantDatas) {
        FieldPlantData copy;
        copy.fieldAreaType = authored.fieldAreaType;
        for (const PlantScriptable* plant : authored.fieldPlants) {
            // Empty authored slots are dropped here, which lets the queries dereference each plant
            // without a check.
            if (plant == nullptr)
                continue;
            clones.push_back(plant->Clone());
            copy.fieldPlants.push_back(clones.back().get());
        }
        datas.push_back(std::move(copy));
    }
    // The lists are replaced before their owners: assigning clones_ destroys the previous clones,
    // and by then no entry points at them.
    cloneFieldDatas = std::move(datas);
    clones_ = std::move(clones);
}

const std::vector<PlantScriptable*>* IslandSettings::GetFieldPlantDatas(
    AreaType fieldAreaType) const {
    for (const FieldPlantData& data : cloneFieldDatas) {
        if (data.fieldAreaType == fieldAreaType)
            return &data.fieldPlants;
    }
    return nullptr;
}

PlantScriptable* IslandSettings::GetFieldPlantData(PoolType plantType) {
    if (cloneFieldDatas.empty())
        ClonePlantDatas();
    for (const FieldPlantData& data : cloneFieldDatas) {
        for (PlantScriptable* plant : data.fieldPlants) {
            if (plant->plantType == plantType)
                return plant;
        }
    }
    return nullptr;
}

std::vector<PlantScriptable*> IslandSettings::GetAllPlants() const {
    std::vector<PlantScriptable*> plants;
    for (const FieldPlantData& data : cloneFieldDatas)
        plants.insert(plants.end(), data.fieldPlants.begin(), data.fieldPlants.end());
    return plants;
}

std::vector<engine::Sprite*> IslandSettings::GetAllPlantIcons() const {
    std::vector<engine::Sprite*> icons;
    for (PlantScriptable* plant : GetAllPlants())
        icons.push_back(plant->plantIcon.get());
    return icons;
}

PoolType IslandSettings::GetNextPlant(PoolType plantType, AreaType lastArea) const {
    for (const FieldPlantData& data : cloneFieldDatas) {
        bool holds = false;
        for (const PlantScriptable* plant : data.fieldPlants)
            holds = holds || plant->plantType == plantType;
        if (!holds)
            continue;
        // Areas are compared by number. With lastArea 2, a kind from area 1 becomes the first kind
        // of area 2, while a kind from area 2 stays as it is.
        if (static_cast<int>(data.fieldAreaType) >= static_cast<int>(lastArea))
            return plantType;
        auto next = static_cast<AreaType>(static_cast<int>(data.fieldAreaType) + 1);
        const std::vector<PlantScriptable*>* nextPlants = GetFieldPlantDatas(next);
        if (nextPlants == nullptr || nextPlants->empty())
            return plantType;
        return nextPlants->front()->plantType;
    }
    return plantType;
}

}  // namespace tessel
