#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Multicast.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/core/GameEnums.h"
#include "game/core/Pool.h"

namespace Velmora {
class PrefabManager;
}

namespace tessel {

// The idle objects of one pool, first out first; a plain list so that taking and giving back
// in steady play allocates nothing.
struct PoolQueue {
    std::vector<engine::GameObject*> objects;
    bool Contains(const engine::GameObject* object) const;
};

// Keeps the plants' collectables alive between harvests: five per plant kind made when the
// scene starts, one more whenever a pool runs dry. Reached through the hub's SpawnFromPool and
// ReturnPool.
class PoolManager : public engine::Behaviour {
public:
    Velmora::PrefabManager* prefabManager = nullptr;
    // The idle objects of each pool, by the plant kind's name ("Wheat").
    std::map<std::string, PoolQueue, std::less<>> poolDictionary;
    // One holder object per pool, in the order of `pools`.
    std::vector<engine::Ref<engine::Transform>> poolParents;
    // Authored pools first, then one per plant kind of the catalogue.
    std::vector<Pool> pools;

    void Start() override;

    // An idle collectable of `type` at `position` under `parent` (none: the scene root), named
    // after its kind and instance id; nullptr when there is no such pool.
    engine::GameObject* SpawnFromPool(PoolType type, engine::Vector3 position,
                                      engine::Transform* parent);
    // Puts a collectable back into the pool of `type`.
    void ReturnPool(engine::GameObject* poolable, PoolType type);

private:
    Pool* PoolOfKey(std::string_view key);
    engine::GameObject* Create(const Pool& pool, engine::Transform* parent);

    // Pool keys in the order they were registered.
    std::vector<std::string> keys_;
    engine::Subscriptions subscriptions_;
};

}  // namespace tessel
