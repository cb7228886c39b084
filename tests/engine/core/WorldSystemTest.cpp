/*
 * Tests when a module created in the middle of a phase starts to run, and that two worlds in one
 * process stay independent. Update counters show the frame in which each module joined. The second
 * test switches the current world between random draws and clock steps, since the static calls act
 * on whichever world is current.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

struct Late : WorldSystem {
    int updates = 0;
    SystemOrder Order() const override { return SystemOrder::Input; }  // before the maker
    void OnPhase(FramePhase phase) override { updates += phase == FramePhase::Update ? 1 : 0; }
};

struct Maker : WorldSystem {
    int updates = 0;
    void OnPhase(FramePhase phase) override {
        if (phase != FramePhase::Update)
            return;
        ++updates;
        // The first request creates the module and later ones find it. Late sorts ahead of Maker,
        // so putting it into the running list at once could shift Maker along and run it twice.
        World::Current().System<Late>();
    }
};

class WorldSystemTest : public testing_support::WorldTest {};

TEST_F(WorldSystemTest, ModuleMadeDuringAPhaseJoinsAfterItAndNothingRunsTwice) {
    Maker& maker = world->System<Maker>();
    Frames(1);
    EXPECT_EQ(maker.updates, 1);
    ASSERT_NE(world->FindSystem<Late>(), nullptr);
    EXPECT_EQ(world->FindSystem<Late>()->updates, 0);
    Frames(1);
    EXPECT_EQ(maker.updates, 2);
    EXPECT_EQ(world->FindSystem<Late>()->updates, 1);
}

// Two worlds side by side: each steps with its own clock and draws from its own random stream,
// so interleaving them changes neither.
TEST_F(WorldSystemTest, WorldsSideBySideKeepTheirOwnRandomStreamsAndClocks) {
    auto draws = [](int count) {
        std::vector<int> out;
        for (int i = 0; i < count; ++i)
            out.push_back(Random::Range(0, 1000000));
        return out;
    };
    Random::InitState(42);
    const std::vector<int> alone = draws(6);

    Random::InitState(42);
    World other;
    // The new world is current by now, so this seeds its stream and leaves the fixture's as seeded
    // above.
    Random::InitState(42);
    std::vector<int> first, second;
    // Each round takes two draws from one world and one from the other, so three rounds must give
    // the first six and the first three numbers of the same sequence.
    for (int i = 0; i < 3; ++i) {
        world->MakeCurrent();
        for (int v : draws(2))
            first.push_back(v);
        other.MakeCurrent();
        second.push_back(draws(1)[0]);
    }
    EXPECT_EQ(first, alone);
    EXPECT_EQ(second, std::vector<int>(alone.begin(), alone.begin() + 3));

    other.Step(0.5f);
    EXPECT_EQ(&World::Current(), &other);
    world->Step(0.25f);
    EXPECT_EQ(&World::Current(), &other) << "stepping makes a world current only while it steps";
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.5f);
    world->MakeCurrent();
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.25f);
}

}  // namespace
