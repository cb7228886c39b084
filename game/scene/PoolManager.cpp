/*
 * Hands out reusable objects by pool type and takes them back. Start builds the pool list, the
 * holders and the filled queues, and only then subscribes to the hub, so a request coming through
 * it finds the queues ready. Spawning takes the front of a queue or instantiates when it is empty;
 * returning appends to the back. An object in use sits in no queue, and the caller names its type
 * again on return.
 */
#include "game/scene/PoolManager.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "game/core/ActionManager.h"
#include "game/core/IPooledObject.h"
#include "game/framework/Log.h"
#include "game/framework/PrefabManager.h"

namespace tessel {

namespace {

// Start reserves four times this number, so a catalogue pool has room for 20 idle objects before
// its list must reallocate.
constexpr int kStartSize = 5;

IPooledObject* Pooled(engine::GameObject* object) {
    return object != nullptr ? object->GetComponent<IPooledObject>() : nullptr;
}

// Names a handed-out object "Wheat :12345". The name never changes for one object, so it is
// only written the first time (no new text in steady play).
void NameTaken(engine::GameObject* object, std::string_view key) {
    // At most 40 characters of key and 2 of separator leave 22 for the id, enough even for a
    // signed 64-bit number. "Wheat" with id 12345 fills 12.
    char buffer[64];
    std::size_t length = key.size() < 40 ? key.size() : 40;
    std::copy(key.begin(), key.begin() + static_cast<std::ptrdiff_t>(length), buffer);
    buffer[length++] = ' ';
    buffer[length++] = ':';
    auto result = std::to_chars(buffer + length, buffer + sizeof buffer, object->GetInstanceID());
    std::string_view name(buffer, static_cast<std::size_t>(result.ptr - buffer));
    if (object->name() != name)
        object->SetName(std::string(name));
}

}  // namespace

bool PoolQueue::Contains(const engine::GameObject* object) const {
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

engine::GameObject* PoolManager::Create(const Pool& pool, engine::Transform* parent) {
    engine::GameObject* object = engine::Instantiate(pool.prefab, parent);
    if (object == nullptr)
        return nullptr;
    if (IPooledObject* pooled = Pooled(object))
        pooled->OnObjectInstantiate();
    return object;
}

void PoolManager::Start() {
    if (prefabManager != nullptr) {
        for (const PlantPhasePrefabs& plant : prefabManager->Plants())
            pools.push_back({plant.plantType, plant.collectablePrefab, kStartSize});
    }
    // Every entry gets a holder, even one whose type repeats, so that poolParents[i] belongs to
    // pools[i] in the loop below.
    for (const Pool& pool : pools) {
        engine::GameObject* holder =
            engine::GameObject::Create(std::string(EnumName(pool.type)), transform());
        poolParents.push_back(holder->transform());
    }
    for (std::size_t i = 0; i < pools.size(); ++i) {
        Pool& pool = pools[i];
        std::string key(EnumName(pool.type));
        if (poolDictionary.count(key) != 0) {
            engine::Debug::LogError("Pool with tag " + key + " is listed twice");
            continue;
        }
        PoolQueue queue;
        for (int n = 0; n < pool.size; ++n) {
            engine::GameObject* object = engine::Instantiate(pool.prefab, poolParents[i].get());
            if (object == nullptr)
                continue;
            // Deactivated before the hook runs, so OnObjectInstantiate meets an inactive object
            // here; Create does not deactivate first.
            object->SetActive(false);
            queue.objects.push_back(object);
            if (IPooledObject* pooled = Pooled(object))
                pooled->OnObjectInstantiate();
        }
        // Room for the growth of a busy island without a new allocation per harvest.
        queue.objects.reserve(static_cast<std::size_t>(pool.size) * 4);
        poolDictionary.emplace(key, std::move(queue));
        keys_.push_back(key);
    }
    subscriptions_ += ActionManager::SpawnFromPool.Subscribe<&PoolManager::SpawnFromPool>(this);
    subscriptions_ += ActionManager::ReturnPool.Subscribe<&PoolManager::ReturnPool>(this);
}

Pool* PoolManager::PoolOfKey(std::string_view key) {
    for (std::size_t i = 0; i < keys_.size() && i < pools.size(); ++i) {
        if (keys_[i] == key)
            return &pools[i];
    }
    return nullptr;
}

engine::GameObject* PoolManager::SpawnFromPool(PoolType type, engine::Vector3 position,
                                               engine::Transform* parent) {
    std::string_view key = EnumName(type);
    // The map's transparent comparator lets the view be looked up without building a string.
    auto found = poolDictionary.find(key);
    if (found == poolDictionary.end()) {
        engine::Debug::LogError("Pool with tag " + std::string(key) + "doesnt exist");
        return nullptr;
    }
    PoolQueue& queue = found->second;
    engine::GameObject* object = nullptr;
    if (queue.objects.empty()) {
        Pool* pool = PoolOfKey(key);
        if (pool == nullptr)
            return nullptr;
        // An empty queue grows its pool by one: with all 5 objects out, the sixth request raises
        // size to 6. The new object goes straight to the caller, without entering the queue.
        ++pool->size;
        object = Create(*pool, nullptr);
    } else {
        object = queue.objects.front();
        // Erasing shifts the rest forward but keeps the capacity, so a later return can reuse the
        // slot.
        queue.objects.erase(queue.objects.begin());
    }
    if (object == nullptr)
        return nullptr;
    object->SetActive(true);
    object->transform()->SetPosition(position);
    object->transform()->SetParent(parent, true);
    // The hook comes after activation, placement and parenting, so it can rely on all three.
    if (IPooledObject* pooled = Pooled(object))
        pooled->OnObjectGetFromPool();
    NameTaken(object, key);
    return object;
}

void PoolManager::ReturnPool(engine::GameObject* poolable, PoolType type) {
    if (poolable == nullptr)
        return;
    std::string_view key = EnumName(type);
    // The hook runs before this method deactivates the object or moves it under its holder.
    if (IPooledObject* pooled = Pooled(poolable))
        pooled->OnObjectReturnToPool();
    poolable->SetActive(false);
    // Holders are found by the name Start gave them; without a match the object keeps its parent.
    for (const engine::Ref<engine::Transform>& holder : poolParents) {
        if (holder && holder->gameObject()->name() == key) {
            poolable->transform()->SetParent(holder.get(), true);
            break;
        }
    }
    auto found = poolDictionary.find(key);
    if (found == poolDictionary.end())
        return;
    // Queued twice, one object would be handed to two callers, so a repeated return is logged and
    // not added.
    if (!found->second.Contains(poolable)) {
        found->second.objects.push_back(poolable);
    } else {
        Velmora::Log::ErrorMessage("Pool Contains :" + poolable->name());
    }
}

}  // namespace tessel
