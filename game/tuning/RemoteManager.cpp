/*
 * Finds or creates the scene's tuning holder and looks up records in the values it holds. Instance
 * tries the remembered reference, then a search of the current world, then creation. Of these only
 * creation calls Init, so a manager found in the scene is returned with whatever it already holds.
 */
#include "game/tuning/RemoteManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/core/WorldRef.h"
#include "game/framework/ListExt.h"
#include "sdk/RemoteConfig.h"

namespace tessel {

namespace {
engine::WorldRef<RemoteManager>& Known() {
    static engine::WorldRef<RemoteManager> known;
    return known;
}
}  // namespace

RemoteManager* RemoteManager::Instance() {
    if (RemoteManager* known = Known().get())
        return known;
    engine::World* world = engine::World::CurrentOrNull();
    if (world == nullptr)
        return nullptr;
    if (RemoteManager* found = world->FindObjectOfType<RemoteManager>(true)) {
        Known() = found;
        return found;
    }
    engine::GameObject* object = engine::GameObject::Create("RemoteManager");
    object->SetHidden(true);
    RemoteManager* manager = object->AddComponent<RemoteManager>();
    Known() = manager;
    // Until this runs the manager holds the built-in defaults, put there by the RemoteValues
    // constructor.
    manager->Init();
    return manager;
}

const RemoteValues& RemoteManager::TuningOf(const RemoteManager* manager) {
    if (manager != nullptr)
        return manager->values_;
    static const RemoteValues defaults;
    return defaults;
}

void RemoteManager::Init() {
    values_ = RemoteValues::Read(sdk::RemoteConfig::Current());
}

// The pointer leads into values_, so it must not be kept across a call to Init, which replaces the
// list.
const PlantTradeData* RemoteManager::GetPlantTradeData(PoolType plantType) const {
    for (const PlantTradeData& data : values_.PlantTradeDatas) {
        if (data.plantType == plantType)
            return &data;
    }
    return nullptr;
}

std::vector<IslandExpandData> RemoteManager::GetIslandExpandDatas(IslandType island) const {
    std::vector<IslandExpandData> datas;
    for (const IslandExpandData& data : values_.IslandExpandPrices) {
        if (data.islandType == island)
            datas.push_back(data);
    }
    // Sorts the copy, so the stored list keeps its own order.
    Velmora::ListExt::Sort(datas, [](const IslandExpandData& d) { return d.areaType; });
    return datas;
}

}  // namespace tessel
