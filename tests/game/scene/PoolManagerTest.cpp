/*
 * Drives an object pool through the spawn and return requests it answers, and checks its queues,
 * parenting and callbacks. The fixture registers a template whose component counts the pool's
 * calls, lists two plant kinds that use it, adds the pool component and steps one frame so that
 * start-up fills the queues. Each test then takes or returns objects and compares the shared
 * counters with the queue lengths. The prefab list has to be filled and assigned before that first
 * frame, because the pools are built from it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/ActionManager.h"
#include "game/core/IPooledObject.h"
#include "game/framework/PrefabManager.h"
#include "game/scene/PoolManager.h"
#include "tests/support/TestWorld.h"

using namespace tessel;

namespace {

// Counts the pool's calls on every object of the template "Crop".
struct Calls {
    // These are totals over both plant kinds, since both use the "Crop" template: two kinds with
    // five objects each give made == 10.
    int made = 0;
    int taken = 0;
    int returned = 0;
};

// The hooks use the calls pointer without a null check, so they may run only after the template's
// factory has set it.
class CountingCrop : public engine::Behaviour, public IPooledObject {
public:
    Calls* calls = nullptr;
    void OnObjectInstantiate() override { ++calls->made; }
    void OnObjectGetFromPool() override { ++calls->taken; }
    void OnObjectReturnToPool() override { ++calls->returned; }
};

class PoolManagerTest : public testing_support::WorldTest {
protected:
    PoolManagerTest() {
        // The factory captures the fixture and gives each crop a pointer into it, so no crop may
        // be created or called once the fixture is gone.
        world->RegisterTemplate("Crop", [this] {
            engine::GameObject* crop = engine::GameObject::Create("Crop");
            crop->AddComponent<CountingCrop>()->calls = &calls;
            return crop;
        });
        prefabs.plants.push_back({PoolType::Wheat, {}, "Crop"});
        prefabs.plants.push_back({PoolType::Tomato, {}, "Crop"});
        engine::GameObject* holder = engine::GameObject::Create("PoolManager");
        pools = holder->AddComponent<PoolManager>();
        // Assigned after the component is added but before the first frame runs, which is early
        // enough for the start-up that reads it.
        pools->prefabManager = &prefabs;
        Frames(1);
    }

    engine::GameObject* Take(PoolType type, engine::Transform* parent = nullptr) {
        return ActionManager::SpawnFromPool.Ask(type, engine::Vector3{1.0f, 2.0f, 3.0f}, parent);
    }
    // The key is the kind's name as text, such as "Wheat", not the enum value that Take uses.
    std::size_t Idle(const char* key) { return pools->poolDictionary[key].objects.size(); }

    Calls calls;
    Velmora::PrefabManager prefabs;
    PoolManager* pools = nullptr;
};

TEST_F(PoolManagerTest, StartMakesFiveIdleObjectsPerPlantKindUnderHoldersNamedAfterIt) {
    ASSERT_EQ(pools->pools.size(), 2u);
    ASSERT_EQ(pools->poolParents.size(), 2u);
    EXPECT_EQ(pools->poolParents[0]->gameObject()->name(), "Wheat");
    EXPECT_EQ(pools->poolParents[1]->gameObject()->name(), "Tomato");
    EXPECT_EQ(pools->poolParents[0]->parent(), pools->transform());
    EXPECT_EQ(calls.made, 10);
    EXPECT_EQ(Idle("Wheat"), 5u);
    for (engine::GameObject* object : pools->poolDictionary["Tomato"].objects) {
        EXPECT_FALSE(object->activeSelf());
        EXPECT_EQ(object->transform()->parent(), pools->poolParents[1].get());
    }
}

TEST_F(PoolManagerTest, ATakenObjectIsShownPlacedAndNamedAfterItsKindAndId) {
    engine::GameObject* parent = engine::GameObject::Create("Plant");
    engine::GameObject* crop = Take(PoolType::Wheat, parent->transform());
    ASSERT_NE(crop, nullptr);
    EXPECT_TRUE(crop->activeSelf());
    EXPECT_EQ(crop->transform()->parent(), parent->transform());
    EXPECT_EQ(crop->transform()->position(), (engine::Vector3{1.0f, 2.0f, 3.0f}));
    // The name is built from kind, space, colon and instance id, so an id of 42 would give "Wheat
    // :42".
    EXPECT_EQ(crop->name(), "Wheat :" + std::to_string(crop->GetInstanceID()));
    EXPECT_EQ(calls.taken, 1);
    EXPECT_EQ(Idle("Wheat"), 4u);
}

TEST_F(PoolManagerTest, ADryPoolGrowsByOneObjectWithoutParentOrHolder) {
    std::vector<engine::GameObject*> taken;
    for (int i = 0; i < 5; ++i)
        taken.push_back(Take(PoolType::Tomato));
    // Five takes only drain what start-up made, so the total is still 2 x 5 = 10. The sixth take
    // finds the queue empty and raises it to 11.
    EXPECT_EQ(calls.made, 10);
    engine::GameObject* sixth = Take(PoolType::Tomato);
    ASSERT_NE(sixth, nullptr);
    EXPECT_EQ(calls.made, 11);
    // Index 1 is Tomato because the pools keep the order of the prefab list. Its recorded size
    // goes from 5 to 6 while Wheat stays at 5.
    EXPECT_EQ(pools->pools[1].size, 6);
    EXPECT_EQ(pools->pools[0].size, 5);
    EXPECT_EQ(sixth->transform()->parent(), nullptr);
    for (engine::GameObject* other : taken)
        EXPECT_NE(other, sixth);

    // Given back, it joins the pool's holder and is handed out again after the older ones.
    ActionManager::ReturnPool.Raise(sixth, PoolType::Tomato);
    EXPECT_FALSE(sixth->activeSelf());
    EXPECT_EQ(sixth->transform()->parent(), pools->poolParents[1].get());
    EXPECT_EQ(calls.returned, 1);
    // The five earlier objects are still out, so the returned one is alone in the queue and the
    // next take has to yield it.
    EXPECT_EQ(Take(PoolType::Tomato), sixth);
}

TEST_F(PoolManagerTest, ReturningTwiceQueuesTheObjectOnce) {
    engine::GameObject* crop = Take(PoolType::Wheat);
    ActionManager::ReturnPool.Raise(crop, PoolType::Wheat);
    ActionManager::ReturnPool.Raise(crop, PoolType::Wheat);
    EXPECT_EQ(Idle("Wheat"), 5u);
    // The hook runs on both returns, although the queue grows only on the first: 4 idle after the
    // take, 5 after one return and still 5 after two.
    EXPECT_EQ(calls.returned, 2);
    // Five takes empty it again: the object is not handed out twice.
    std::vector<engine::GameObject*> taken;
    for (int i = 0; i < 5; ++i)
        taken.push_back(Take(PoolType::Wheat));
    EXPECT_EQ(std::count(taken.begin(), taken.end(), crop), 1);
    EXPECT_EQ(calls.made, 10);
}

TEST_F(PoolManagerTest, AKindWithoutAPoolIsRefusedWithAnErrorLine) {
    std::vector<std::string> errors;
    auto previous = engine::Debug::SetSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error)
            errors.emplace_back(line);
    });
    // Corn is not in the fixture's prefab list. Such a request gives null instead of creating a
    // pool on demand.
    EXPECT_EQ(Take(PoolType::Corn), nullptr);
    // The sink captures a local vector by reference, so the previous one must be back before the
    // test ends.
    engine::Debug::SetSink(previous);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Pool with tag Corndoesnt exist");
}

}  // namespace
